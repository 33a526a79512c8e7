// A tmpfs mounted for one test and unmounted when it ends, and the pieces
// the fault tests share: the status line as the program draws it.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/statbar.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/testdir.h"

using screen_test::Region;

class Tmpfs {
 public:
  // Mounts a tmpfs on dir (options as for mount -o, e.g. "size=64k"); on
  // failure error() says why and nothing is mounted.
  Tmpfs(const std::string& dir, const std::string& options) : dir_(dir) {
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      error_ = std::strerror(errno);
  }
  ~Tmpfs() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  // Makes the file system read-only; false when refused.
  bool ReadOnly() {
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
  std::string error_;
};

// Takes every free block, so the next file written finds no room (an empty
// file can still be made).
inline void FillUp(const std::string& dir) {
  int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::vector<char> block(4096, 0);
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

// Skips the test where this machine does not let us mount (not root, or a
// container without the right).
#define MOUNT_OR_SKIP(fs)                                                               \
  do {                                                                                  \
    if (!(fs).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << (fs).error(); \
  } while (0)

using screen_test::AreaOf;
using screen_test::HelpFieldOf;
using screen_test::HelpFieldShowing;
