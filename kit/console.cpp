// The console services of the dialog boxes, sharing the key queue with
// fg_intkey, and the millisecond delay.
#include "kit/console.h"

#include <ctime>

#include "kit/internal.h"
#include "kit/record.h"

// A key already queued is answered without the poll's wait.
int kbhit() {
  kit::begin_read();
  kit::poll_point(false, !kit::key_waiting());
  kit::end_read();
  return kit::key_waiting() ? 1 : 0;
}

// However long it waits, one read.
int getch() {
  int code = kit::pop_code();
  if (code >= 0) return code;
  kit::begin_read();
  do kit::poll_point(false);
  while ((code = kit::pop_code()) < 0);
  kit::end_read();
  return code;
}

int kbchar() {
  if (!kbhit()) return 0;
  int code = getch();
  if (code == 0) getch();  // the scan code of the extended key
  return code;
}

// Its loops poll the mouse first, and that poll has waited already.
int kbtake(int code) {
  kit::begin_read();
  kit::poll_point(false, false);
  kit::end_read();
  return kit::take_key(static_cast<unsigned char>(code)) ? 1 : 0;
}

int closeasked() { return kit::close_waiting() ? 1 : 0; }

void delay(unsigned ms) {
  kit::Backend& b = kit::backend();
  if (b.headless()) {
    b.sleep_ms(ms);  // the headless clock moves; no wait
    return;
  }
  kit::poll_until(b.now_ms() + ms);
}

unsigned long seconds_now() {
  if (kit::replaying()) return kit::replay_seed();
  const unsigned long now = static_cast<unsigned long>(std::time(nullptr));
  if (kit::recording()) kit::record_seed(now);
  return now;
}

namespace {
unsigned long RandomState = 1;
}

void seed_random(unsigned seed) { RandomState = seed; }

int next_random() {
  RandomState = (RandomState * 1103515245u + 12345u) & 0xFFFFFFFFu;
  return static_cast<int>((RandomState / 65536) % 32768);
}
