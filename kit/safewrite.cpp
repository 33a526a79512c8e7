// Writing a file so that a failure never leaves a broken one where a good
// one stood: a temporary file beside it, then a rename. The user's pictures
// are also flushed to the disk; the working files are not, as they do not
// outlive the run and are written at every stroke.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/internal.h"
#include "kit/pcx.h"
#include "kit/record.h"

namespace kit {
namespace {

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

const char TemporaryMark[] = ".tmp";

// A name beside the target that no other writer of this process or another
// one picks at the same time: the target's, ".tmp", the writer's pid, "-"
// and a count.
std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + TemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The writer's pid of a temporary file's name of our own pattern; 0 for any
// other name.
long writer_of(const std::string& name) {
  const size_t mark = name.rfind(TemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + sizeof TemporaryMark - 1);
  const size_t dash = rest.find('-');
  if (dash == std::string::npos || !all_digits(rest.substr(0, dash)) ||
      !all_digits(rest.substr(dash + 1)) || dash > 9)
    return 0;
  return std::stol(rest.substr(0, dash));
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name stands for: a symbolic link followed to its target, hop by
// hop (a dangling link names the file it would point to). Empty when the
// links go round in a circle.
std::string link_target(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
    if (n <= 0) return path;
    link[n] = '\0';
    path = link[0] == '/' ? std::string(link) : folder_of(path) + "/" + link;
  }
  return "";
}

bool fail(std::string* reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

bool fail_errno(std::string* reason) { return fail(reason, std::strerror(errno)); }

// What the new file takes over from the one it replaces.
struct Replaced {
  int mode = -1;  // -1: none is replaced, the file is made as a new one is
  uid_t owner = 0;
  gid_t group = 0;
};

// Writes the temporary file, in the mode and, where we may (as root), the
// owner of the file it replaces; with durable, flushed before it is closed.
bool write_temporary(const std::string& temp, const std::vector<uint8_t>& bytes,
                     const Replaced& old, bool durable, std::string* reason) {
  const int mode = old.mode;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        mode < 0 ? 0666 : 0600);
  if (fd < 0) return fail_errno(reason);
  bool ok = write_all(fd, bytes) || fail_errno(reason);
  // Before the mode: a change of owner clears the set-id bits. Refused to
  // others than root, and then the file is simply the user's.
  if (ok && mode >= 0) (void)!::fchown(fd, old.owner, old.group);
  ok = ok && (mode < 0 || ::fchmod(fd, mode_t(mode)) == 0 || fail_errno(reason));
  ok = ok && (!durable || ::fsync(fd) == 0 || fail_errno(reason));
  ok = (::close(fd) == 0 || fail_errno(reason)) && ok;
  return ok;
}

bool replace(const std::string& path, const std::vector<uint8_t>& bytes, const Replaced& old,
             bool durable, std::string* reason) {
  const std::string temp = temporary_name(path);
  bool ok = write_temporary(temp, bytes, old, durable, reason);
  ok = ok && (std::rename(temp.c_str(), path.c_str()) == 0 || fail_errno(reason));
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!durable) return true;
  // The rename is only as safe as the folder's entry that records it.
  const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return fail_errno(reason);
  ok = ::fsync(folder) == 0 || fail_errno(reason);
  ::close(folder);
  return ok;
}

}  // namespace

void remove_stale_temporaries(const std::string& dir) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const long pid = writer_of(entry->d_name);
    // A writer still alive may be finishing its file; kill(pid, 0) fails
    // with ESRCH only when there is no such process.
    if (pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = dir + "/" + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(folder);
}

bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!replace(path, bytes, Replaced(), false, nullptr)) return false;
  note_written(path, bytes);
  return true;
}

bool read_only_file(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A read-only file system is no property of the file: its save fails
  // with that reason, as a save of any other name there would.
  return (st.st_mode & 0222) == 0 ||
         (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

bool write_file_durable(const std::string& path, const std::vector<uint8_t>& bytes,
                        std::string* reason) {
  const std::string target = link_target(path);
  if (target.empty()) return fail(reason, "too many levels of symbolic links");
  struct stat st;
  Replaced old;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail(reason, "not a regular file");
    if (read_only_file(target)) return fail(reason, "read-only");
    old = {int(st.st_mode & 07777), st.st_uid, st.st_gid};
  }
  if (!replace(target, bytes, old, true, reason) || !backend().keep(target, reason)) return false;
  note_written(path, bytes);
  return true;
}

}  // namespace kit
