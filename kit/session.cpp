// The folder lock and the orderly end on a signal or a lost display.
#include "kit/session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "kit/internal.h"
#include "kit/record.h"

namespace {

const char LockName[] = "pcxpaint.lock";
int LockFd = -1;

volatile std::sig_atomic_t Signalled = 0;
void (*Ending)(int status) = nullptr;

// The pipe a signal writes a byte into, so a poll waiting for input wakes.
int WakePipe[2] = {-1, -1};

void Note(int signal) {
  Signalled = signal;
  if (WakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(WakePipe[1], &byte, 1);  // full: a wake is there already
  }
}

// The lock is ours only while the file we locked is still the one of that
// name: a copy ending in between removes the name it held.
bool StillNamed(int fd) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(LockName, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

bool kit_lock_folder() {
  for (;;) {
    // A link of that name planted in the folder is not followed, which
    // would make the lock create a file wherever it points: it goes.
    int fd = open(LockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP && unlink(LockName) == 0) continue;
    if (fd < 0) return true;  // a folder we cannot write in is shared with no one
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      return false;
    }
    if (StillNamed(fd)) {
      LockFd = fd;
      return true;
    }
    close(fd);
  }
}

void kit_unlock_folder() {
  if (LockFd < 0) return;
  unlink(LockName);  // while still holding it, so no one locks the old file
  close(LockFd);
  LockFd = -1;
}

void kit_on_end(void (*ending)(int status)) {
  Ending = ending;
  if (WakePipe[0] < 0 && pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    WakePipe[0] = WakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

namespace kit {

int signal_wake_fd() { return WakePipe[0]; }

void end_if_signalled() {
  if (Signalled == 0 || Ending == nullptr) return;
  int signal = Signalled;
  Signalled = 0;
  record_signal(signal);
  Ending(128 + signal);
}

void raise_signal(int signal) { Signalled = signal; }

[[noreturn]] void display_gone() {
  if (Ending != nullptr) Ending(1);
  std::exit(1);
}

}  // namespace kit
