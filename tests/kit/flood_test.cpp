// fg_flood: open and closed regions, the clip, the seed's colour, and a
// long serpentine corridor filled on a thread with a small stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

namespace {

int Count(int color, int minx = 0, int maxx = ScreenRight, int miny = 0, int maxy = ScreenBottom) {
  int n = 0;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) n += fg_getpixel(x, y) == color;
  return n;
}

void Clear(int color = 0) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(color);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

TEST(Flood, FillsAClosedRegionOnly) {
  Clear(255);
  fg_setcolor(0);
  fg_box(100, 200, 100, 150);
  fg_setcolor(4);
  fg_flood(150, 120);
  EXPECT_EQ(Count(4), 99 * 49);
  EXPECT_EQ(Count(4, 101, 199, 101, 149), 99 * 49);
  EXPECT_EQ(Count(0), 2 * 101 + 2 * 49);
}

TEST(Flood, FillsAnOpenRegionUpToTheClip) {
  Clear(255);
  fg_setcolor(0);
  fg_box(100, 200, 100, 150);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(4);
  fg_flood(80, 80);
  // Everything white inside the clip but the box's inside.
  EXPECT_EQ(Count(4), AreaWidth * AreaHeight - 101 * 51);
  EXPECT_EQ(Count(255), ScreenWidth * ScreenHeight - AreaWidth * AreaHeight + 99 * 49);
  EXPECT_EQ(fg_getpixel(70, 80), 255);
  EXPECT_EQ(fg_getpixel(797, 80), 255);
  EXPECT_EQ(fg_getpixel(80, 45), 255);
  EXPECT_EQ(fg_getpixel(80, 520), 255);
}

TEST(Flood, IsFourConnected) {
  Clear(255);
  fg_setcolor(0);
  // A diagonal wall: 4-connected fill cannot pass it, 8-connected could.
  fg_move(100, 100);
  fg_draw(200, 200);
  fg_setclip(100, 200, 100, 200);
  fg_setcolor(4);
  fg_flood(200, 100);
  EXPECT_EQ(fg_getpixel(100, 200), 255);
  EXPECT_EQ(fg_getpixel(199, 100), 4);
  EXPECT_EQ(Count(4), 101 * 100 / 2);
}

TEST(Flood, NothingWhenTheSeedHasTheCurrentColourOrLiesOutsideTheClip) {
  Clear(7);
  fg_setcolor(7);
  fg_flood(10, 10);
  EXPECT_EQ(Count(7), 800 * 600);
  fg_setclip(100, 200, 100, 200);
  fg_setcolor(3);
  fg_flood(50, 50);
  fg_flood(-1, 150);
  fg_flood(900, 150);
  EXPECT_EQ(Count(7), 800 * 600);
  fg_flood(150, 150);
  EXPECT_EQ(Count(3), 101 * 101);
}

TEST(Flood, FillsOnlyTheSeedsColour) {
  Clear(0);
  fg_setcolor(9);
  fg_rect(10, 20, 10, 20);
  fg_setcolor(8);
  fg_rect(21, 30, 10, 20);
  fg_setcolor(5);
  fg_flood(15, 15);
  EXPECT_EQ(Count(5), 121);
  EXPECT_EQ(Count(8), 110);
}

// A serpentine corridor filling the drawing area: walls of colour 0 every
// other row, with one gap at alternating ends, so the corridor is one path
// of about 726 x 237 pixels.
void DrawMaze() {
  Clear(255);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(0);
  bool gap_right = true;
  for (int y = 47; y < AreaBottom; y += 2) {
    if (gap_right) {
      fg_move(AreaLeft, y);
      fg_draw(795, y);
    } else {
      fg_move(72, y);
      fg_draw(AreaRight, y);
    }
    gap_right = !gap_right;
  }
}

void* FillMaze(void*) {
  fg_setcolor(4);
  fg_flood(AreaLeft, AreaTop);
  return nullptr;
}

TEST(Flood, FillsAMazeOnASmallStackWithoutRecursion) {
  DrawMaze();
  int white = Count(255, AreaLeft, AreaRight, AreaTop, AreaBottom);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, FillMaze, nullptr), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(Count(4, AreaLeft, AreaRight, AreaTop, AreaBottom), white);
  EXPECT_EQ(Count(255, AreaLeft, AreaRight, AreaTop, AreaBottom), 0);
  EXPECT_EQ(Count(4), white);  // nothing outside the clip
}

}  // namespace
