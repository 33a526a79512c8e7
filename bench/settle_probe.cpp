// Start-up to the settled frame: watches the whole X screen (the bench's own
// Xvfb, nothing else on it) from before a program starts until it has not
// changed for QUIET seconds, and prints the steady clock's time of the last
// change, in seconds, as "settled|TIME|CHANGES" ("settled|-|0" when nothing
// changed before TIMEOUT seconds). The steady clock is CLOCK_MONOTONIC, the
// clock of Python's time.monotonic, so the caller subtracts its start time.
// The screen is read through shared memory where the server offers it: a
// plain XGetImage of a 1280 x 1024 screen takes about 8 ms, which would both
// blur the time by as much and keep the server from the program it serves;
// through shared memory a reading takes well under a millisecond.
// Usage: settle_probe TIMEOUT QUIET.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the whole root window, into shared memory when it can.
class ScreenReader {
 public:
  ScreenReader(Display* d, Window root, const XWindowAttributes& a)
      : d_(d), root_(root), w_(a.width), h_(a.height) {
    if (!XShmQueryExtension(d)) return;
    image_ = XShmCreateImage(d, a.visual, a.depth, ZPixmap, nullptr, &shm_, w_, h_);
    if (image_ == nullptr) return;
    shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * image_->height,
                        IPC_CREAT | 0600);
    if (shm_.shmid >= 0)
      shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    if (shm_.shmid < 0 || shm_.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(d, &shm_)) {
      Release();
      return;
    }
    XSync(d, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  ~ScreenReader() { Release(); }

  // Reads the screen; true when it differs from last, which then holds it.
  // A reading that fails counts as no change.
  bool Changed(std::vector<char>& last) {
    if (image_ != nullptr)
      return XShmGetImage(d_, root_, image_, 0, 0, AllPlanes) && Keep(image_, last);
    XImage* image = XGetImage(d_, root_, 0, 0, w_, h_, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const bool changed = Keep(image, last);
    XDestroyImage(image);
    return changed;
  }

 private:
  static bool Keep(const XImage* image, std::vector<char>& last) {
    const size_t size = size_t(image->bytes_per_line) * image->height;
    if (last.size() == size && std::memcmp(last.data(), image->data, size) == 0) return false;
    last.assign(image->data, image->data + size);
    return true;
  }

  void Release() {
    if (image_ == nullptr) return;
    if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) {
      XShmDetach(d_, &shm_);
      shmdt(shm_.shmaddr);
    }
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
  }

  Display* d_;
  Window root_;
  int w_, h_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: settle_probe TIMEOUT QUIET\n");
    return 2;
  }
  const auto timeout = std::chrono::duration<double>(std::atof(argv[1]));
  const auto quiet = std::chrono::duration<double>(std::atof(argv[2]));
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "settle_probe: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  Clock::time_point changed{};
  int changes = 0;
  {
    ScreenReader reader(d, root, a);
    std::vector<char> last;
    reader.Changed(last);
    std::printf("ready\n");
    std::fflush(stdout);
    const auto start = Clock::now();
    for (;;) {
      const bool differs = reader.Changed(last);
      const auto t = Clock::now();
      if (differs) {
        changed = t;
        ++changes;
      }
      if (changes > 0 && t - changed >= quiet) break;
      if (t - start >= timeout) break;
    }
  }  // the reader lets go of the display before it closes
  XCloseDisplay(d);
  if (changes == 0)
    std::printf("settled|-|0\n");
  else
    std::printf("settled|%.6f|%d\n", Seconds(changed), changes);
  return 0;
}
