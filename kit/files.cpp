// DOS-style file names mapped to this system's paths, and the file services
// the program needs.
#include "kit/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "kit/record.h"

namespace {

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// The program's pictures and texts beside the program itself, wherever it
// was put: share/pcxpaint beside the bin/ folder of an installation, run/
// beside the program in its build folder.
const std::vector<std::string>& beside_program() {
  static const std::vector<std::string> dirs = [] {
    std::vector<std::string> found;
    std::error_code failed;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return found;
    found.push_back((exe.parent_path().parent_path() / "share" / "pcxpaint").string());
    found.push_back((exe.parent_path() / "run").string());
    return found;
  }();
  return dirs;
}

// Where the program's own files may be besides the current directory: the
// folder PCXPAINT_DATA names, then beside the program.
std::vector<std::string> data_folders() {
  std::vector<std::string> folders;
  const char* data = std::getenv("PCXPAINT_DATA");
  if (data != nullptr && data[0] != '\0') folders.push_back(data);
  for (const std::string& dir : beside_program()) folders.push_back(dir);
  return folders;
}

// Once for each file: the program goes on without it, but the user should
// know why the screen lacks its pictures or texts.
void report_missing(const std::string& path, const std::vector<std::string>& searched) {
  static std::set<std::string> reported;
  if (!reported.insert(path).second) return;
  std::error_code ignored;
  std::string where = std::filesystem::current_path(ignored).string();
  for (const std::string& dir : searched) where += ", " + dir;
  std::fprintf(stderr, "pcxpaint: %s is missing; looked in %s\n", path.c_str(), where.c_str());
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
  if (!program_file(path)) {
    kit::note_reading(path);  // what the run started from, for a recording
    return kit::replay_path(path);
  }
  if (exists(path)) return path;
  const std::vector<std::string> folders = data_folders();
  for (const std::string& dir : folders) {
    std::string candidate = dir + "/" + path;
    if (exists(candidate)) return candidate;
  }
  report_missing(path, folders);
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

bool dos_read_small(const char* name, std::string& text, size_t limit) {
  text.clear();
  const int fd = ::open(dos_path(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= limit;
  char chunk[256];
  ssize_t n;
  while (ok && (n = ::read(fd, chunk, sizeof chunk)) > 0 && text.size() <= limit)
    text.append(chunk, size_t(n));
  ok = ok && text.size() <= limit;
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}
