// Input delivery through the headless script: holds, coalesced motion, the
// key codes of the script's names, the shared key queue.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/console.h"
#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

namespace {

// Each test starts from a settled state: no script, no key, the last button
// change held long enough (tests may share a process when run by hand).
class Input : public testing::Test {
 protected:
  void SetUp() override {
    kit::script_clear();
    int x, y, b;
    for (int i = 0; i < kit::HoldPolls; ++i) fg_mousepos(&x, &y, &b);
  }
};

struct Poll {
  int x, y, b;
};

Poll MousePoll() {
  Poll p;
  fg_mousepos(&p.x, &p.y, &p.b);
  return p;
}

std::vector<Poll> Polls(int n) {
  std::vector<Poll> out;
  for (int i = 0; i < n; ++i) out.push_back(MousePoll());
  return out;
}

// The button states seen, one per change.
std::vector<int> Changes(const std::vector<Poll>& polls, int start = 0) {
  std::vector<int> out;
  int last = start;
  for (const Poll& p : polls)
    if (p.b != last) out.push_back(last = p.b);
  return out;
}

TEST_F(Input, PressAndReleaseArrivingTogetherAreSeenByAWholePass) {
  kit::script_clear();
  kit::script("move 100 120\nburst 1 0\n");
  // One main-loop pass stands for five fg_mousepos calls.
  auto pass1 = Polls(5);
  for (const Poll& p : pass1) {
    EXPECT_EQ(p.b, 1);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 120);
  }
  auto rest = Polls(kit::HoldPolls - 5);
  for (const Poll& p : rest) EXPECT_EQ(p.b, 1);
  auto pass2 = Polls(5);
  for (const Poll& p : pass2) EXPECT_EQ(p.b, 0);
}

TEST_F(Input, EachChangeIsHeldForHoldPolls) {
  kit::script_clear();
  kit::script("burst 1 0 2 0 3 0\n");
  auto polls = Polls(6 * kit::HoldPolls + 5);
  const int want[] = {1, 0, 2, 0, 3, 0};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < kit::HoldPolls; ++j) EXPECT_EQ(polls[i * kit::HoldPolls + j].b, want[i]);
}

TEST_F(Input, TwoQuickClicksStayTwo) {
  kit::script_clear();
  kit::script("burst 1 0 1 0\n");
  auto polls = Polls(5 * kit::HoldPolls);
  EXPECT_EQ(Changes(polls), (std::vector<int>{1, 0, 1, 0}));
  kit::script_clear();
  kit::script("click 10 10\nclick 10 10\n");
  polls = Polls(5 * kit::HoldPolls);
  EXPECT_EQ(Changes(polls), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(Input, MotionIsCoalescedBetweenButtonChanges) {
  kit::script_clear();
  kit::script("move 1 1\nmove 2 2\nmove 3 3\nmove 4 5\n");
  Poll p = MousePoll();
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 5);
  // A move after a press waits for it: the press is seen where it happened.
  kit::script_clear();
  kit::script("down 50 60\nmove 70 80\nup\n");
  p = MousePoll();
  EXPECT_EQ(p.b, 1);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  auto polls = Polls(kit::HoldPolls - 1);
  for (const Poll& q : polls) EXPECT_EQ(q.x, 50);
  // Then the move and the release, which no longer waits.
  p = MousePoll();
  EXPECT_EQ(p.b, 0);
  EXPECT_EQ(p.x, 70);
  EXPECT_EQ(p.y, 80);
}

TEST_F(Input, DragShowsEachMoveToOnePoll) {
  kit::script_clear();
  kit::script("drag 100 100 200 150 10\n");
  auto polls = Polls(kit::HoldPolls);
  for (const Poll& p : polls) EXPECT_TRUE(p.b == 1 && p.x == 100 && p.y == 100);
  for (int i = 1; i <= 10; ++i) {
    Poll p = MousePoll();
    EXPECT_EQ(p.b, 1);
    EXPECT_EQ(p.x, 100 + 10 * i);
    EXPECT_EQ(p.y, 100 + 5 * i);
  }
  Poll p = MousePoll();
  EXPECT_EQ(p.b, 0);
  EXPECT_EQ(p.x, 200);
  EXPECT_EQ(p.y, 150);
}

TEST_F(Input, WaitHoldsTheScriptForNPolls) {
  kit::script_clear();
  kit::script("move 5 5\nwait 7\nmove 6 6\n");
  Poll p = MousePoll();
  EXPECT_EQ(p.x, 5);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(MousePoll().x, 5);
  EXPECT_EQ(MousePoll().x, 6);
}

TEST_F(Input, PointerIsClampedToTheScreen) {
  kit::script_clear();
  kit::script("move -20 900\n");
  Poll p = MousePoll();
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, ScreenBottom);
  fg_mousemov(1000, -3);
  p = MousePoll();
  EXPECT_EQ(p.x, ScreenRight);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(kit::pointer_x(), ScreenRight);
}

TEST_F(Input, RightButtonAndBoth) {
  kit::script_clear();
  kit::script("rdown 3 4\nbuttons 3\nup\nrclick 5 5\n");
  auto polls = Polls(6 * kit::HoldPolls);
  EXPECT_EQ(Changes(polls), (std::vector<int>{2, 3, 0, 2, 0}));
}

std::pair<int, int> IntKey() {
  unsigned char k, a;
  fg_intkey(&k, &a);
  return {k, a};
}

// The (key, aux) pair the script's key NAME gives to fg_intkey.
std::pair<int, int> KeyOf(const std::string& name) {
  kit::script_clear();
  kit::script("key " + name + "\n");
  auto first = IntKey();
  auto none = IntKey();
  EXPECT_EQ(none, std::make_pair(0, 0)) << name;
  return first;
}

TEST_F(Input, KeyNamesGiveTheirDosCodes) {
  struct Case {
    const char* name;
    int key, aux;
  };
  // Numbers, not the names of kit/keys.h, so a wrong name shows here.
  const Case cases[] = {
      {"a", 'a', 0},       {"Z", 'Z', 0},     {"5", '5', 0},         {".", '.', 0},
      {"space", 32, 0},    {"enter", 13, 0},  {"ctrl+enter", 10, 0}, {"esc", 27, 0},
      {"backspace", 8, 0}, {"tab", 9, 0},     {"f1", 0, 59},         {"f2", 0, 60},
      {"f3", 0, 61},       {"f9", 0, 67},     {"f10", 0, 68},        {"alt+x", 0, 45},
      {"alt+f", 0, 33},    {"alt+e", 0, 18},  {"alt+t", 0, 20},      {"alt+h", 0, 35},
      {"alt+a", 0, 30},    {"alt+q", 0, 16},  {"alt+z", 0, 44},      {"alt+m", 0, 50},
      {"ctrl+a", 1, 0},    {"ctrl+c", 3, 0},  {"ctrl+o", 15, 0},     {"ctrl+s", 19, 0},
      {"ctrl+v", 22, 0},   {"ctrl+x", 24, 0}, {"ctrl+y", 25, 0},     {"ctrl+z", 26, 0},
      {"up", 0, 72},       {"down", 0, 80},   {"left", 0, 75},       {"right", 0, 77},
      {"home", 0, 71},     {"end", 0, 79},    {"del", 0, 83},        {"0 45", 0, 45},
      {"13 0", 13, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyOf(c.name), std::make_pair(c.key, c.aux)) << c.name;
}

TEST_F(Input, TextTypesEachCharacter) {
  kit::script_clear();
  kit::script("text Hi there!\n");
  std::string got;
  for (;;) {
    auto k = IntKey();
    if (k.first == 0) break;
    got += static_cast<char>(k.first);
  }
  EXPECT_EQ(got, "Hi there!");
}

TEST_F(Input, GetchGivesZeroThenTheScanCode) {
  kit::script_clear();
  kit::script("key f1\nkey a\nkey alt+x\n");
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 59);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 45);
  EXPECT_EQ(kbhit(), 0);
}

// The close is no key of the console's: a box sees it only as closeasked.
// The main loop's key poll takes it as Alt+X, once, after the keys before it.
TEST_F(Input, CloseWaitsForTheMainLoopsKeyPollAsAltX) {
  kit::script_clear();
  kit::script("key a\nclose\n");
  EXPECT_EQ(kbchar(), 'a');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(closeasked(), 1);
  EXPECT_EQ(IntKey(), std::make_pair(0, 45));
  EXPECT_EQ(closeasked(), 0);
  EXPECT_EQ(IntKey(), std::make_pair(0, 0));

  kit::script("text b\nclose\n");
  EXPECT_EQ(IntKey(), std::make_pair(int('b'), 0));
  EXPECT_EQ(IntKey(), std::make_pair(0, 45));
}

TEST_F(Input, KbcharTakesAnExtendedKeyWhole) {
  kit::script_clear();
  kit::script("key left\nkey alt+x\nkey f10\nkey a\n");
  EXPECT_EQ(kbchar(), 0);
  EXPECT_EQ(kbchar(), 0);
  EXPECT_EQ(kbchar(), 0);
  EXPECT_EQ(kbchar(), 'a');
  EXPECT_EQ(kbhit(), 0);
}

TEST_F(Input, KeysAndMouseKeepTheScriptsOrder) {
  kit::script_clear();
  kit::script("key a\nclick 10 10\nkey b\n");
  // The click is not read while the key waits.
  Poll p = MousePoll();
  EXPECT_EQ(p.b, 0);
  EXPECT_EQ(IntKey(), std::make_pair(int('a'), 0));
  EXPECT_EQ(MousePoll().b, 1);
  EXPECT_EQ(IntKey(), std::make_pair(0, 0));
  Polls(2 * kit::HoldPolls);
  EXPECT_EQ(IntKey(), std::make_pair(int('b'), 0));
}

TEST_F(Input, DelayReturnsAtOnceHeadless) {
  long before = kit::mouse_polls();
  delay(100000);
  EXPECT_EQ(kit::mouse_polls(), before);
}

TEST_F(Input, MousevisIsAFlag) {
  fg_mousevis(1);
  fg_mousevis(1);
  fg_mousevis(0);
  EXPECT_FALSE(kit::pointer_shown());
  fg_mousevis(0);
  fg_mousevis(1);
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(InputDeathTest, ARunOutScriptEndsTheProgramWithCode3) {
  EXPECT_EXIT(
      {
        kit::script_clear();
        kit::script("move 1 1\n");
        for (;;) MousePoll();
      },
      testing::ExitedWithCode(3), "the input script ran out");
}

}  // namespace
