// DOS-style file names mapped to this system's paths, and the file services
// the program needs.
#include "kit/files.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// An installed program keeps its pictures and texts in share/pcxpaint beside
// its bin/ folder, wherever the installation was put.
std::string installed_data_dir() {
  std::error_code failed;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return "";
  return (exe.parent_path().parent_path() / "share" / "pcxpaint").string();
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

// Only the program's own pictures and texts may come from elsewhere; the
// user's pictures and the working files are always those of the current
// directory.
static bool program_file(const std::string& path) {
  return path.rfind("Icons/", 0) == 0 || path.rfind("Txt/", 0) == 0 || path == "fscr8x6.pcx";
}

std::string dos_read_path(const char* name) {
  std::string path = dos_path(name);
  if (!program_file(path) || exists(path)) return path;
  const char* data = std::getenv("PCXPAINT_DATA");
  if (data != nullptr && data[0] != '\0') {
    std::string candidate = std::string(data) + "/" + path;
    if (exists(candidate)) return candidate;
  }
  static const std::string installed = installed_data_dir();
  if (!installed.empty()) {
    std::string candidate = installed + "/" + path;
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

void dos_makedir(const char* name) {
  std::error_code ignored;
  std::filesystem::create_directory(dos_path(name), ignored);
}
