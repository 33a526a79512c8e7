// The console services of the dialog boxes, sharing the key queue with
// fg_intkey, and the millisecond delay.
#include "kit/console.h"

#include "kit/internal.h"

// A key already queued is answered without the poll's wait.
int kbhit() {
  kit::poll_point(false, !kit::key_waiting());
  return kit::key_waiting() ? 1 : 0;
}

int getch() {
  for (;;) {
    int code = kit::pop_code();
    if (code >= 0) return code;
    kit::poll_point(false);
  }
}

int kbchar() {
  if (!kbhit()) return 0;
  int code = getch();
  if (code == 0) getch();  // the scan code of the extended key
  return code;
}

// Its loops poll the mouse first, and that poll has waited already.
int kbtake(int code) {
  kit::poll_point(false, false);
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
