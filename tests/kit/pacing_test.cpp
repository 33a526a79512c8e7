// When the window gets frames and how long polls wait, through a stand-in
// window with a clock of its own: frames at most once a display frame while
// the pointer moves or a button is held, but the first frame after a key, a
// click or a stretch of work at once; a poll with input waiting returns at
// once, and one with nothing pending waits for input alone.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "kit/console.h"
#include "kit/internal.h"
#include "shell/graphics.h"

namespace {

class FakeWindow : public kit::Backend {
 public:
  bool open(std::string*) override { return true; }
  void close() override {}
  void poll(std::vector<kit::InputEvent>& events, double wait_ms) override {
    waits.push_back(wait_ms);
    if (!arriving.empty()) {
      events.push_back(arriving.front());
      arriving.pop_front();
      return;
    }
    clock += wait_ms < 0 ? UntilInput : wait_ms;
  }
  void present(const kit::Frame&) override { frames.push_back(clock); }
  void warp(int, int) override {}
  double now_ms() override { return clock; }
  void sleep_ms(double ms) override { clock += ms; }
  bool headless() const override { return false; }

  static constexpr double UntilInput = 1000;  // how long a wait for input lasts here
  double clock = 1000;
  std::deque<kit::InputEvent> arriving;
  std::vector<double> waits, frames;
};

FakeWindow& Window() {
  static FakeWindow* w = [] {
    auto* fake = new FakeWindow;
    delete kit::state().backend;  // the one the program's start chose, if any
    kit::state().backend = fake;
    fg_setmode(26);
    fg_mousevis(1);
    return fake;
  }();
  return *w;
}

kit::InputEvent Move(int x, int y) { return kit::InputEvent::moved(x, y); }
kit::InputEvent Buttons(int b) { return kit::InputEvent::pressed(b); }
kit::InputEvent Key(unsigned char key, unsigned char aux) {
  return kit::InputEvent::typed(key, aux);
}

void Polls(int n) {
  int x, y, b;
  for (int i = 0; i < n; ++i) fg_mousepos(&x, &y, &b);
}

// Lets every frame out and the idle pace begin.
void Settle(FakeWindow& w) {
  w.clock += 1000;
  Polls(3);
  w.frames.clear();
  w.waits.clear();
}

TEST(Pacing, ADragGetsAtMostOneFrameADisplayFrame) {
  FakeWindow& w = Window();
  Settle(w);
  w.arriving.push_back(Buttons(1));
  Polls(20);  // the press held
  for (int i = 0; i < 200; ++i) {
    w.arriving.push_back(Move(100 + i % 50, 100 + i % 40));
    Polls(1);
    w.clock += 1;  // a move each millisecond
  }
  ASSERT_GE(w.frames.size(), 5u);
  for (size_t i = 1; i < w.frames.size(); ++i)
    EXPECT_GE(w.frames[i] - w.frames[i - 1], 1000.0 / 60 - 1e-9) << "frame " << i;
  w.arriving.push_back(Buttons(0));
  Polls(20);
}

TEST(Pacing, TheFrameAfterWorkOrAKeyIsShownAtOnce) {
  FakeWindow& w = Window();
  Settle(w);
  // A box closed with Enter: its screen comes back, a frame; the command's
  // work draws its result 3 ms later, the next frame at the next poll.
  w.arriving.push_back(Key(13, 0));  // Enter
  fg_setcolor(4);
  fg_rect(300, 400, 300, 400);
  Polls(1);
  ASSERT_EQ(w.frames.size(), 1u);
  w.clock += 3;
  fg_setcolor(5);
  fg_rect(300, 400, 300, 400);
  Polls(1);
  ASSERT_EQ(w.frames.size(), 2u);
  EXPECT_DOUBLE_EQ(w.frames[1] - w.frames[0], 3) << "not held back for the rest of a display frame";
  // A click right after the frame is shown at once too.
  w.arriving.push_back(Buttons(1));
  Polls(1);
  fg_setcolor(6);
  fg_rect(300, 400, 300, 400);
  Polls(1);
  EXPECT_EQ(w.frames.size(), 3u);
  w.arriving.push_back(Buttons(0));
  Polls(20);
}

TEST(Pacing, APollWaitsOnlyWhileNoInputCanApply) {
  FakeWindow& w = Window();
  Settle(w);
  Polls(3);
  for (double wait : w.waits) EXPECT_LT(wait, 0) << "idle polls wait for input alone";
  // A press and its release together: the release waits for the press's
  // hold (5 ms and 10 polls), and the polls between wait no longer than the
  // hold needs, so the release comes 5 ms after the press, not 10 polls of
  // a millisecond each.
  w.arriving.push_back(Buttons(1));
  w.arriving.push_back(Buttons(0));
  double pressed = -1, released = -1;
  for (int i = 0; i < 40 && released < 0; ++i) {
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    if (b == 1 && pressed < 0) pressed = w.clock;
    if (b == 0 && pressed >= 0) released = w.clock;
  }
  ASSERT_GE(pressed, 0);
  ASSERT_GE(released, 0);
  EXPECT_LE(released - pressed, 6.0);
  EXPECT_GE(released - pressed, 5.0);
  EXPECT_EQ(w.frames.size(), 0u) << "nothing on the screen changed";
}

// A button held: polls keep the short pace only while something new is
// drawn between them (a spray's dots); holding still, or drawing the same
// pixels over themselves again (a pencil held still), they wait for input.
TEST(Pacing, HeldPollsWaitForInputUnlessSomethingNewIsDrawn) {
  FakeWindow& w = Window();
  Settle(w);
  w.arriving.push_back(Buttons(1));
  Polls(40);  // the press held
  w.waits.clear();
  Polls(10);
  for (double wait : w.waits) EXPECT_LT(wait, 0) << "held still";
  fg_setcolor(7);
  fg_point(500, 500);
  Polls(1);
  fg_point(500, 500);
  Polls(1);
  w.waits.clear();
  for (int i = 0; i < 10; ++i) {
    fg_point(500, 500);  // what the pencil does between polls, held still
    Polls(1);
  }
  for (double wait : w.waits) EXPECT_LT(wait, 0) << "the same pixel over itself";
  w.waits.clear();
  for (int i = 0; i < 10; ++i) {
    fg_point(501 + i % 3, 500);  // a spray's dots, on dots or not
    Polls(1);
  }
  for (double wait : w.waits) EXPECT_LE(wait, 1.0) << "dots in other places";
  for (double wait : w.waits) EXPECT_GE(wait, 0) << "dots in other places";
  w.arriving.push_back(Buttons(0));
  Polls(20);
}

// A delay waits for input no longer than until its end, and ends on time.
TEST(Pacing, ADelayWaitsNoLongerThanItsEnd) {
  FakeWindow& w = Window();
  Settle(w);
  const double start = w.clock;
  delay(150);
  EXPECT_GE(w.clock - start, 150.0);
  EXPECT_LE(w.clock - start, 152.0);
  for (double wait : w.waits) EXPECT_GE(wait, 0) << "a wait without limit in a delay";
}

// A key taken by the main loop may be acted on at the end of its pass (the
// exit question after Alt+X): no poll of that pass waits for input.
TEST(Pacing, APassThatTookAKeyIsNotHeldUp) {
  FakeWindow& w = Window();
  Settle(w);
  w.arriving.push_back(Key(0, 45));  // Alt+X
  Polls(kit::HoldPolls + 2);         // the key arrives, and its pass's polls go by
  w.waits.clear();
  unsigned char key, aux;
  fg_intkey(&key, &aux);
  ASSERT_EQ(aux, 45);
  Polls(kit::HoldPolls - 1);
  for (double wait : w.waits) EXPECT_EQ(wait, 0) << "a poll of the pass that took the key";
}

// Work done between two polls at rest goes out before the next poll waits;
// the start's pointer, arriving right after the first frame, is not held
// back by it, nor the answer to it by the waits of the polls that follow;
// a key already queued is answered without a wait.
TEST(Pacing, NothingReadyWaitsForInput) {
  FakeWindow& w = Window();
  Settle(w);
  fg_setcolor(9);
  fg_rect(100, 200, 100, 200);
  const double drawn = w.clock;
  Polls(1);
  ASSERT_EQ(w.frames.size(), 1u);
  EXPECT_DOUBLE_EQ(w.frames[0], drawn) << "shown before the poll's wait, not after it";
  w.clock += 2;
  w.arriving.push_back(Move(321, 123));
  Polls(1);
  // The handlers after the one that took the move draw their answer (the
  // position on the status line) with no poll of the pass waiting.
  w.waits.clear();
  fg_setcolor(10);
  fg_rect(561, 677, 581, 599);
  Polls(kit::HoldPolls);
  for (double wait : w.waits) EXPECT_EQ(wait, 0) << "a poll of the pass after the move";
  ASSERT_EQ(w.frames.size(), 3u) << "the move after a frame at rest, then the answer";
  EXPECT_LE(w.frames[2] - w.frames[0], 3.0);
  w.waits.clear();
  Polls(2);
  for (double wait : w.waits) EXPECT_LT(wait, 0) << "after the pass, a wait for input";
  kit::queue_key('a', 0);
  w.waits.clear();
  EXPECT_EQ(kbchar(), 'a');
  for (double wait : w.waits) EXPECT_EQ(wait, 0) << "a key was in hand";
}

}  // namespace
