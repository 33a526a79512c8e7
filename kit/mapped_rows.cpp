#include "kit/mapped_rows.h"

#include <array>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <signal.h>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kit {
namespace {

// Fewer pixels than this are mapped faster than a thread is woken.
constexpr int64_t kWorthAWorker = int64_t(1) << 16;
// Rows handed to the worker at once: a wake-up per row would cost more than
// the row.
constexpr int kRowsAtATime = 8;
// In ready_: no more rows will come. Below it, the rows put so far.
constexpr int kEnded = 1 << 30;

std::atomic<bool> worker_wanted{true};

// The page is built without threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// The cells a picture's rows have built are kept for the next picture: they
// depend on the palette only, which stays the same all through a session.
// One table, used by one picture at a time. The program's thread reaches it
// only while the worker is idle, and the worker only in the job that
// prepares it: the two never meet in it.
class KeptTable {
 public:
  std::unique_ptr<NearestColour> take(const uint8_t* palette) {
    if (table_ && table_->for_palette(palette)) return std::move(table_);
    return std::make_unique<NearestColour>(palette);
  }
  void give_back(std::unique_ptr<NearestColour> table) { table_ = std::move(table); }
  // The table of palette, kept here while it is built (where a fork's
  // child, which has no worker, still finds it).
  NearestColour& of(const uint8_t* palette) {
    if (!table_ || !table_->for_palette(palette)) table_ = std::make_unique<NearestColour>(palette);
    return *table_;
  }
  void forget() { table_.reset(); }

 private:
  std::unique_ptr<NearestColour> table_;
};

KeptTable& kept_table() {
  static KeptTable* kept = new KeptTable;  // never destroyed: the worker lives to the end
  return *kept;
}

// Whether this process may run on more than one processor.
bool processor_to_spare() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
#endif
  return std::thread::hardware_concurrency() > 1;
}

// The thread that maps, started at its first job and kept: starting one
// for each picture would cost a tenth of its time. Between jobs it sleeps
// in a futex wait, woken by nothing but the next. Jobs are handed over by
// the program's thread, one at a time.
class Worker {
 public:
  // Has the worker do job, once it is done with the one before; false
  // when it cannot be started.
  bool start(std::function<void()> job) {
    wait();
    if (!started_) {
      try {
        std::thread([this] { serve(); }).detach();
        started_ = true;
        static const bool forked = pthread_atfork(nullptr, nullptr, after_fork) == 0;
        (void)forked;
      } catch (const std::system_error&) {
        return false;
      }
    }
    job_ = std::move(job);
    done_ = false;
    jobs_.fetch_add(1);
    jobs_.notify_one();
    return true;
  }
  // Returns once the worker is done with its job.
  void wait() { done_.wait(false); }
  // A fork's child has no worker (a test's death test forks): its job, and
  // a table it was building, are dropped, and the next job starts another.
  static void after_fork();

 private:
  void serve() {
    // Signals are the program's thread's to take.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (unsigned seen = 0;; ++seen) {
      jobs_.wait(seen);
      job_();
      done_ = true;
      done_.notify_one();
    }
  }

  bool started_ = false;
  std::atomic<unsigned> jobs_{0};  // counts the jobs handed over
  std::function<void()> job_;
  std::atomic<bool> done_{true};
};

Worker& worker() {
  static Worker* kept = new Worker;  // never destroyed: its thread lives to the end
  return *kept;
}

void Worker::after_fork() {
  Worker& w = worker();
  if (!w.done_) kept_table().forget();
  w.started_ = false;
  w.jobs_ = 0;
  w.done_ = true;
}

}  // namespace

void map_beside_decoder(bool wanted) { worker_wanted = wanted; }

void prepare_nearest_table(const uint8_t* palette) {
  if (!kThreads || !worker_wanted || !processor_to_spare()) return;
  std::array<uint8_t, 768> colours;
  std::memcpy(colours.data(), palette, colours.size());
  static std::array<uint8_t, 768> prepared;  // once for each palette set
  static bool any = false;
  if (any && colours == prepared) return;
  prepared = colours, any = true;
  worker().start([colours] { kept_table().of(colours.data()).build_all(); });
}

void forget_nearest_tables() {
  worker().wait();
  kept_table().forget();
}

MappedRows::MappedRows(const uint8_t* target, uint8_t* pixels, int width, int rows)
    : pixels_(pixels), width_(width), rows_(rows) {
  worker().wait();  // a table being prepared is ready first
  nearest_ = kept_table().take(target);
  if (kThreads && worker_wanted && int64_t(width) * rows >= kWorthAWorker && processor_to_spare()) {
    channels_.resize(size_t(rows) * 3 * width);
    working_ = worker().start([this] { work(); });
  }
}

MappedRows::~MappedRows() {
  finish();
  kept_table().give_back(std::move(nearest_));
}

void MappedRows::put(int y, const uint8_t* red, size_t plane) {
  if (!working_) {
    nearest_->map_row(red, red + plane, red + 2 * plane, pixels_ + size_t(y) * width_, width_);
    return;
  }
  uint8_t* row = &channels_[size_t(y) * 3 * width_];
  for (int c = 0; c < 3; ++c) std::memcpy(row + size_t(c) * width_, red + c * plane, width_);
  put_ = y + 1;
  if (put_ % kRowsAtATime != 0 && put_ != rows_) return;
  ready_.store(put_);
  if (sleeping_.load()) ready_.notify_one();
}

void MappedRows::finish() {
  if (!working_) return;
  ready_.store(put_ | kEnded);  // with the rows not handed over yet
  ready_.notify_one();
  worker().wait();
  working_ = false;
}

void MappedRows::work() {
  for (int y = 0; y < rows_; ++y) {
    // Any change of ready_ (rows, or the end) wakes the wait: none is missed.
    for (int seen = ready_.load(); (seen & ~kEnded) <= y; seen = ready_.load()) {
      if ((seen & kEnded) != 0) return;
      // Said before looking again, so that the decoder either sees it
      // sleeping or it sees the decoder's rows.
      sleeping_ = true;
      if (ready_.load() == seen) ready_.wait(seen);
      sleeping_ = false;
    }
    const uint8_t* row = &channels_[size_t(y) * 3 * width_];
    nearest_->map_row(row, row + width_, row + 2 * width_, pixels_ + size_t(y) * width_, width_);
  }
}

}  // namespace kit
