// The undo and redo history: rings of 24 snapshots of the drawing area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "canvas/funhnd.h"
#include "tests/support/gesture.h"

using namespace gesture_test;

namespace {

bool Exists(const std::string& name) { return std::filesystem::exists(name); }

// Picture k: the drawing area in colour 10 + k with a dot whose place
// depends on k, so a restore of the wrong state or a partial one shows.
void Paint(int k) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(10 + k);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(200);
  fg_point(100 + 20 * k, 300);
}

// Which picture is shown; -1 when the area is none of them.
int Shown() {
  int k = Pixel(AreaLeft, AreaTop) - 10;
  if (k < 0 || k > 40) return -1;
  for (Point p :
       {Point{AreaRight, AreaBottom}, {AreaRight, AreaTop}, {AreaLeft, AreaBottom}, {400, 60}})
    if (Pixel(p.first, p.second) != 10 + k) return -1;
  if (Pixel(100 + 20 * k, 300) != 200) return -1;
  return InColour(200, AreaLeft, AreaRight, AreaTop, AreaBottom).size() == 1 ? k : -1;
}

class History : public testing::Test {
 protected:
  void SetUp() override { Paint(0); }
  // A snapshot before every change, as the dispatcher takes it.
  void Act(int k) {
    h.Add();
    Paint(k);
  }
  std::vector<int> Counters() { return {h.Ut, h.Un, h.Rt, h.Rn}; }
  UnDo h;
};

TEST_F(History, KeepsTwentyFourStates) {
  for (int k = 1; k <= 25; k++) Act(k);
  ASSERT_EQ(Shown(), 25);
  for (int i = 1; i <= 24; i++) {
    h.undo();
    ASSERT_EQ(Shown(), 25 - i) << "after undo " << i;
  }
  h.undo();
  EXPECT_EQ(Shown(), 1) << "the oldest state is gone";
  EXPECT_EQ(h.Un, 0);
  for (int i = 1; i <= 24; i++) {
    h.redo();
    ASSERT_EQ(Shown(), 1 + i) << "after redo " << i;
  }
  h.redo();
  EXPECT_EQ(Shown(), 25);
  EXPECT_EQ(h.Rn, 0);
}

TEST_F(History, NewActionForgetsTheRedoStates) {
  for (int k = 1; k <= 3; k++) Act(k);
  h.undo();
  h.undo();
  EXPECT_EQ(Shown(), 1);
  h.redo();
  EXPECT_EQ(Shown(), 2);
  Act(4);
  h.redo();
  EXPECT_EQ(Shown(), 4) << "nothing to redo";
  h.undo();
  EXPECT_EQ(Shown(), 2);
  h.undo();
  EXPECT_EQ(Shown(), 1);
  h.undo();
  EXPECT_EQ(Shown(), 0);
}

// The file commands take the selection frame off for a moment this way.
TEST_F(History, UndoThenRedoLeavesEverythingAsItWas) {
  for (int k = 1; k <= 3; k++) Act(k);
  h.undo();
  std::vector<int> counters = Counters();
  h.undo();
  h.redo();
  EXPECT_EQ(Counters(), counters);
  EXPECT_EQ(Shown(), 2);
  h.redo();
  h.undo();
  EXPECT_EQ(Counters(), counters);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(History, NothingToUndoOrRedoWritesNothing) {
  h.undo();
  h.redo();
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(Exists("Redo0.pcx"));
  EXPECT_FALSE(Exists("Undo0.pcx"));
  EXPECT_EQ(Counters(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(History, RefreshForgetsButKeepsTheFiles) {
  Act(1);
  Act(2);
  h.undo();
  h.Refresh();
  EXPECT_EQ(Counters(), (std::vector<int>{0, 0, 0, 0}));
  h.undo();
  h.redo();
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(Exists("Undo0.pcx"));
  EXPECT_TRUE(Exists("Undo1.pcx"));
  EXPECT_TRUE(Exists("Redo0.pcx"));
  Act(3);
  h.undo();
  EXPECT_EQ(Shown(), 1);
}

TEST_F(History, SlotsKeepTheirNames) {
  for (int k = 1; k <= 25; k++) Act(k);
  for (int i = 0; i < 24; i++) EXPECT_TRUE(Exists("Undo" + std::to_string(i) + ".pcx")) << i;
  EXPECT_FALSE(Exists("Undo24.pcx"));
  for (int i = 0; i < 3; i++) h.undo();
  for (int i = 0; i < 3; i++) EXPECT_TRUE(Exists("Redo" + std::to_string(i) + ".pcx")) << i;
  EXPECT_FALSE(Exists("Redo3.pcx"));
}

TEST_F(History, OnlyTheDrawingAreaIsKept) {
  Act(1);
  fg_setcolor(8);  // the frame around the area, changed after the snapshot
  fg_box(70, 797, 45, 520);
  h.undo();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(InColour(8, AreaLeft - 1, AreaRight + 1, AreaTop - 1, AreaBottom + 1).size(),
            2u * (AreaWidth + 2) + 2u * AreaHeight)
      << "the frame redrawn";
}

TEST(HistoryLifetime, DestructionDeletesEverySnapshot) {
  {
    UnDo h;
    for (int k = 0; k < 3; k++) h.Add();
    h.undo();
    ASSERT_TRUE(Exists("Undo2.pcx"));
    ASSERT_TRUE(Exists("Redo0.pcx"));
  }
  for (const char* name : {"Undo0.pcx", "Undo1.pcx", "Undo2.pcx", "Redo0.pcx"})
    EXPECT_FALSE(Exists(name)) << name;
}

}  // namespace
