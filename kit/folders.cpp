#include "kit/folders.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string home() {
  const char* h = std::getenv("HOME");
  return h != nullptr ? h : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" as user-dirs.dirs holds it; empty when
// the file or the line is not there.
std::string pictures_from_user_dirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs = (config != nullptr && config[0] == '/' ? std::string(config)
                                                                  : home() + "/.config") +
                           "/user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
    return value[0] == '/' ? value : "";
  }
  return "";
}

}  // namespace

std::string desktop_folder() {
  if (home().empty()) return "";
  std::string pictures = pictures_from_user_dirs();
  // The launcher's rule: a pictures folder that is the home itself is none.
  if (pictures.empty() || pictures == home() || pictures == home() + "/")
    pictures = home() + "/Pictures";
  return pictures + "/pcxpaint";
}

bool folder_writable(const std::string& dir, std::string* reason) {
  const std::string probe = dir + "/.pcxpaint-probe" + std::to_string(::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string current_folder() {
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  return failed ? "." : here.string();
}

// getcwd tells a removed folder by ENOENT (a folder's link count would too,
// but not every file system, the page's among them, counts its links).
bool current_folder_gone() {
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) == nullptr && errno == ENOENT;
}

bool work_in(const std::string& dir, std::string* reason) {
  std::error_code failed;
  std::filesystem::create_directories(dir + "/Pics", failed);
  if (failed || ::chdir(dir.c_str()) != 0) {
    if (reason) *reason = failed ? failed.message() : std::strerror(errno);
    return false;
  }
  return true;
}
