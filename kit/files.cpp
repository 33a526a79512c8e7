// DOS-style file names mapped to this system's paths, and the file services
// the program needs.
#include "kit/files.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef PCXPAINT_DATADIR
#define PCXPAINT_DATADIR ""
#endif

namespace {

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::string dos_path(const char* name) {
  std::string path = name == nullptr ? "" : name;
  for (char& c : path)
    if (c == '\\') c = '/';
  // ".\Icons\x" and "./Icons/x" both name Icons/x in the current directory.
  while (path.size() > 2 && path[0] == '.' && path[1] == '/') path.erase(0, 2);
  return path;
}

std::string dos_read_path(const char* name) {
  std::string path = dos_path(name);
  if (path.empty() || exists(path) || path[0] == '/') return path;
  const char* data = std::getenv("PCXPAINT_DATA");
  if (data != nullptr && data[0] != '\0') {
    std::string candidate = std::string(data) + "/" + path;
    if (exists(candidate)) return candidate;
  }
  if (PCXPAINT_DATADIR[0] != '\0') {
    std::string candidate = std::string(PCXPAINT_DATADIR) + "/" + path;
    if (exists(candidate)) return candidate;
  }
  return path;
}

FILE* dos_fopen(const char* name, const char* mode) {
  bool reading = mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
  std::string path = reading ? dos_read_path(name) : dos_path(name);
  return std::fopen(path.c_str(), mode);
}

int dos_remove(const char* name) { return std::remove(dos_path(name).c_str()) == 0 ? 0 : -1; }
