// Input delivery, shared by both backends: the mouse state the program sees,
// the key queue, and the polling points where new input is taken and the
// screen is shown.
//
// No click is lost: button changes are applied in the order they happened,
// each one held for at least HoldPolls mouse polls (and, in the window,
// HoldMs milliseconds) before the next one applies, so that every handler of
// one main-loop pass sees it, even when a press and its release arrived in
// the same batch. Motion between two button changes is coalesced: a poll
// sees the newest position. Keys go to the key queue as soon as they arrive.
//
// A poll that finds nothing new waits, and at rest it waits for input alone:
// no clock ticks while nothing happens. It waits no longer than something
// pending needs: a hold not yet over (its polls are not waited between), a
// frame the throttle keeps back, a delay's end, or the next burst of a
// program that draws anew at every poll (a held spray).
#include <algorithm>
#include <deque>
#include <vector>

#include "kit/internal.h"
#include "kit/keys.h"
#include "kit/record.h"
#include "shell/graphics.h"

namespace kit {
namespace {

constexpr double HoldMs = 5;  // the window's minimum hold of a button change
// A poll after which the program drew something new (a held spray) comes
// this long after the one before, so the spray keeps its pace.
constexpr double PollPaceMs = 1;
// A poll whose button change still waits for a mouse poll (a box reading
// keys only) keeps this pace, rather than spinning or waiting for input.
constexpr double QuietPaceMs = 4;
constexpr double FrameMs = 1000.0 / 60;
[[maybe_unused]] constexpr double NoLimit = -1;  // a wait that only input (or a display event) ends

struct Input {
  std::deque<InputEvent> pending;  // arrived, not yet applied
  std::vector<InputEvent> arrived;
  int buttons = 0;
  long polls_since_change = 1L << 30;
  double change_ms = -1e9;
  long mouse_polls = 0;
  bool in_mouse_poll = false;
  bool moved_this_poll = false;  // a move was applied in the current poll
  double last_poll_ms = -1e9;
  // Where the program drew between the last two polls, and between the two
  // before: the same places again (a pencil held still) need no pace.
  uint64_t drew = 0, drew_before = 0;
  // Since input came, a change applied or the program took a key: the
  // polls of the pass that acts on it do not wait.
  long polls_since_input = 1L << 30;
  // The last frame shown for input (a move, a held button, a click, a key);
  // a frame shown at rest (a command's work, the start) does not hold back
  // the move after it.
  double last_input_frame_ms = -1e9;
  // Since the last frame: the pointer moved; a button changed or a key came.
  bool moved_since_frame = false;
  bool news_since_frame = false;
  std::deque<KeyCode> keys;
  int pending_aux = -1;        // getch gave the 0 of an extended key; its code comes next
  bool close_waiting = false;  // the window's close, not yet taken by the main loop
  long reads = 0;              // the program's reads of its input (kit/record.h)
  bool in_read = false;
};

Input& input() {
  static Input* in = new Input;
  return *in;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void move_pointer(int x, int y) {
  State& s = state();
  x = clamp(x, 0, ScreenWidth - 1);
  y = clamp(y, 0, ScreenHeight - 1);
  if (x == s.pointer_x && y == s.pointer_y) return;
  s.pointer_x = x;
  s.pointer_y = y;
  input().moved_since_frame = true;
}

// Applies what may apply now; true when anything changed.
//
// A button change is seen where it happened: the moves that came after it
// wait until it has been held, and in the window a change waits for a poll
// of its own after the moves that came before it, so a press arriving with
// a drag starts at the press point and a release does not cut off the
// stroke's last stretch. (A headless "down X Y" means the move and the
// press at once.)
bool apply(Backend& b) {
  Input& in = input();
  const bool held = in.polls_since_change >= HoldPolls &&
                    (b.headless() || b.now_ms() - in.change_ms >= HoldMs);
  bool changed = false;
  while (!in.pending.empty()) {
    InputEvent& e = in.pending.front();
    if (e.type == InputEvent::Motion) {
      if (!held) break;
      move_pointer(e.x, e.y);
      in.moved_this_poll = changed = true;
    } else if (e.type == InputEvent::Buttons && e.buttons != in.buttons) {
      // A change applies only in a mouse poll, once the last one was held.
      if (!in.in_mouse_poll || !held || (in.moved_this_poll && !b.headless())) break;
      in.buttons = e.buttons;
      in.news_since_frame = true;
      in.polls_since_change = 0;
      in.change_ms = b.now_ms();
      in.pending.pop_front();
      return true;
    }
    in.pending.pop_front();
  }
  return changed;
}

void take(Backend& b, double wait_ms) {
  Input& in = input();
  in.arrived.clear();
  b.poll(in.arrived, wait_ms);
  for (InputEvent& e : in.arrived) {
    record_event(e);
    if (e.type == InputEvent::Key) {
      queue_key(e.key, e.aux);
      in.news_since_frame = true;
    } else if (e.type == InputEvent::Close) {
      in.close_waiting = true;
      in.news_since_frame = true;
    } else if (e.type == InputEvent::Drop) {
      queue_drop(e.path);
    } else {
      in.pending.push_back(e);
    }
  }
}

// True when the program drew somewhere else since the last poll than the
// time before: a spray's dots move, a pencil held still redraws its point.
bool drawing_anew() {
  const Input& in = input();
  return in.drew != 0 && in.drew != in.drew_before;
}

// How long a poll that applied nothing may wait for input (NoLimit: until
// input comes): at rest without limit, never past the frame the throttle
// holds back, nor past the end of a button change's hold when input waits
// behind it, nor past limit_ms when that is not NoLimit.
double wait_ms(Backend& b, double limit_ms) {
  Input& in = input();
  // The polls of the pass that follows new input do not wait, nor those
  // that a button change is held for: every handler of the pass sees it at
  // once, and what they draw in answer goes out at once.
  if (in.polls_since_input < HoldPolls) return 0;
  const double now = b.now_ms();
  double wait = limit_ms;
  const auto cap = [&wait](double ms) { wait = wait < 0 ? ms : std::min(wait, ms); };
  if (drawing_anew()) cap(std::max(0.0, PollPaceMs - (now - in.last_poll_ms)));
  const double held_back = FrameMs -
                           (now - in.last_input_frame_ms);  // of a frame the throttle keeps
  if ((state().damage.any() || in.moved_since_frame) && held_back > 0) cap(held_back);
  if (!in.pending.empty()) {
    cap(std::max(0.0, HoldMs - (now - in.change_ms)));
    if (!in.in_mouse_poll) cap(QuietPaceMs);
  }
  // A backend whose wait for input cannot last (the page) paces itself.
  if (b.idle_pace_ms() > 0) cap(b.idle_pace_ms());
  return wait;
}

// Frames come at most once a display frame while the pointer moves or a
// button is held (a drag, a held spray). The first frame after a click or a
// key, and every frame while the pointer rests with no button down (what a
// box or a menu leaves, a command's result), is shown at once; a frame at
// rest does not count in the pace either, so the move after it shows at once.
bool for_input() {
  const Input& in = input();
  return in.buttons != 0 || in.moved_since_frame || in.news_since_frame;
}

bool throttled(double now) {
  const Input& in = input();
  return for_input() && !in.news_since_frame && now - in.last_input_frame_ms < FrameMs;
}

void show(Backend& b) {
  Input& in = input();
  const double now = b.now_ms();
  if (!state().open || throttled(now)) return;
  const bool counts = for_input();
  if (!show_changes(b)) return;
  if (counts) in.last_input_frame_ms = now;
  in.moved_since_frame = in.news_since_frame = false;
}

// The program took a key (or the close): what it does with it may come at
// the end of the main loop's pass, which its polls must not hold up.
void took_input() { input().polls_since_input = 0; }

}  // namespace

bool polling_mouse() { return input().in_mouse_poll; }
long mouse_polls() { return input().mouse_polls; }

void begin_read() {
  ++input().reads;
  input().in_read = true;
}

void end_read() {
  input().in_read = false;
  record_read();
}

long reads() { return input().reads; }
bool in_read() { return input().in_read; }
int observed_buttons() { return input().buttons; }
void set_pointer(int x, int y) { move_pointer(x, y); }
void set_buttons(int buttons) {
  input().buttons = buttons;
  input().news_since_frame = true;
}

void poll_point(bool mouse_poll, bool may_wait, double limit_ms) {
  Backend& b = backend();
  Input& in = input();
  // A recording counts the program's reads only: what comes while the
  // program is not reading (in a delay) waits for its next read, as it
  // does in the replay.
  if (recording() && !in.in_read) {
    if (state().open) b.headless() ? void(show_changes(b)) : show(b);
    if (!b.headless()) b.sleep_ms(1);
    return;
  }
  end_if_signalled();
  in.in_mouse_poll = mouse_poll;
  in.moved_this_poll = false;
  if (mouse_poll) {
    ++in.mouse_polls;
    ++in.polls_since_change;
  }
  if (b.headless()) {
    take(b, 0);
    apply(b);
    if (state().open) show_changes(b);
  } else {
    bool applied = apply(b);
    in.drew_before = in.drew;
    in.drew = state().damage.take_pattern();
    // What the program drew since the last poll goes out before the wait:
    // waiting first would hold a command's result back by the poll's pace.
    show(b);
    take(b, applied || !may_wait ? 0 : wait_ms(b, limit_ms));
    ++in.polls_since_input;
    applied = apply(b) || applied;
    if (!in.arrived.empty() || applied) in.polls_since_input = 0;
    show(b);
    in.last_poll_ms = b.now_ms();
  }
  follow_document();
  in.in_mouse_poll = false;
  end_if_signalled();  // one that came while the poll waited (or that a replay gives)
}

void poll_until(double until_ms) {
  Backend& b = backend();
  double now = b.now_ms();
  do {
    poll_point(false, true, std::max(0.0, until_ms - now));
    now = b.now_ms();
  } while (now < until_ms);
}

void queue_key(unsigned char key, unsigned char aux) { input().keys.push_back({key, aux}); }
bool take_key(unsigned char key) {
  if (key == 0) return false;  // extended keys are not taken by character
  Input& in = input();
  for (auto k = in.keys.begin(); k != in.keys.end(); ++k) {
    if (k->key == key) {
      in.keys.erase(k);
      took_input();
      return true;
    }
  }
  return false;
}

bool close_waiting() { return input().close_waiting; }
bool key_waiting() { return input().pending_aux >= 0 || !input().keys.empty(); }
size_t keys_queued() { return input().keys.size() + (input().pending_aux >= 0 ? 1 : 0); }
void clear_keys() {
  input().keys.clear();
  input().pending_aux = -1;
  input().close_waiting = false;
}

bool pop_key(unsigned char& key, unsigned char& aux) {
  Input& in = input();
  key = aux = 0;
  if (in.pending_aux >= 0) {
    aux = static_cast<unsigned char>(in.pending_aux);
    in.pending_aux = -1;
    return true;
  }
  if (in.keys.empty()) return false;
  took_input();
  key = in.keys.front().key;
  aux = key == 0 ? in.keys.front().aux : 0;
  in.keys.pop_front();
  return true;
}

int pop_code() {
  Input& in = input();
  if (in.pending_aux >= 0) {
    int code = in.pending_aux;
    in.pending_aux = -1;
    return code;
  }
  if (in.keys.empty()) return -1;
  took_input();
  KeyCode c = in.keys.front();
  in.keys.pop_front();
  if (c.key == 0) in.pending_aux = c.aux;
  return c.key;
}

}  // namespace kit

// --- mouse ----------------------------------------------------------------

int fg_mouseini() {
  kit::backend();
  return 2;
}

void fg_mousefin() {}

void fg_mousevis(int state) { kit::state().pointer_shown = state != 0; }

void fg_mousepos(int* x, int* y, int* buttons) {
  kit::begin_read();
  kit::poll_point(true);
  kit::end_read();
  const kit::State& s = kit::state();
  if (x != nullptr) *x = s.pointer_x;
  if (y != nullptr) *y = s.pointer_y;
  if (buttons != nullptr) *buttons = kit::input().buttons;
}

void fg_mousemov(int x, int y) {
  kit::move_pointer(x, y);
  kit::record_pointer_set();
  kit::backend().warp(kit::state().pointer_x, kit::state().pointer_y);
}

// --- keyboard -----------------------------------------------------------------

void fg_intkey(unsigned char* key, unsigned char* aux) {
  kit::begin_read();
  kit::poll_point(false, !kit::key_waiting() && !kit::close_waiting());
  kit::end_read();
  unsigned char k = 0, a = 0;
  kit::Input& in = kit::input();
  // The main loop takes the window's close, once the keys before it, as the
  // program's own way out: Alt+X. A box or a menu never reads it as a key.
  if (!kit::pop_key(k, a) && in.close_waiting) {
    in.close_waiting = false;
    kit::took_input();
    a = ScanX;  // Alt+X
  }
  if (key != nullptr) *key = k;
  if (aux != nullptr) *aux = a;
}
