// What the kit finds changed since the last frame: only pixels whose value
// differs, in few rectangles that cover them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "kit/damage.h"
#include "kit/internal.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

namespace {

using kit::Rect;

constexpr int W = kit::ScreenWidth, H = kit::ScreenHeight;

// The kit's screen with a copy as the last frame showed it, marks forgotten.
struct Shown {
  std::vector<uint8_t> copy;
  Shown() {
    fg_setmode(26);
    fg_setclip(0, W - 1, 0, H - 1);
    fg_setcolor(255);
    fg_rect(0, W - 1, 0, H - 1);
    // The copy is taken once the screen is white, and the marks are dropped after that, so the
    // first Collect reports only what a test itself draws.
    copy.assign(kit::state().screen, kit::state().screen + W * H);
    kit::state().damage.forget();
  }
  // Collecting also brings the copy up to the screen, so a second call with no drawing in between
  // returns nothing.
  std::vector<Rect> Collect() {
    std::vector<Rect> rects;
    kit::state().damage.collect(kit::state().screen, copy.data(), rects);
    return rects;
  }
};

// Right and bottom edges are exclusive: x = 5 with w = 1 holds only column 5.
bool Inside(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Overlapping rectangles count twice, so an exact total also catches overlap.
long Area(const std::vector<Rect>& rects) {
  long a = 0;
  for (const Rect& r : rects) a += long(r.w) * r.h;
  return a;
}

struct NoChange {
  const char* what;
  std::function<void()> draw;
};

TEST(Damage, DrawingThatLeavesEveryPixelAsItWasMakesNoRectangle) {
  const NoChange cases[] = {
      {"a point over itself",
       [] {
         fg_setcolor(255);
         fg_point(300, 200);
       }},
      {"a rectangle over itself",
       [] {
         fg_setcolor(255);
         fg_rect(100, 700, 100, 500);
       }},
      {"an exclusive-or box drawn and erased",
       [] {
         fg_setcolor(9);
         fg_boxx(AreaLeft, AreaRight, AreaTop, AreaBottom);
         // The second exclusive-or with the same colour undoes the first: v ^ 9 ^ 9 is v.
         fg_boxx(AreaLeft, AreaRight, AreaTop, AreaBottom);
       }},
      {"an exclusive-or line drawn and erased",
       [] {
         fg_setcolor(9);
         for (int i = 0; i < 2; ++i) {
           fg_move(80, 60);
           fg_drawx(700, 500);
         }
       }},
      {"text over the same text",
       [] {
         fg_setcolor(3);
         for (int i = 0; i < 2; ++i) {
           // Printing moves the position 8 pixels a character, so without this move the second
           // copy would start at x = 74.
           fg_move(10, 30);
           fg_print("pcxpaint", 8);
         }
       }},
  };
  for (const NoChange& c : cases) {
    Shown shown;
    fg_setcolor(3);  // the text case prints over its own first copy
    fg_move(10, 30);
    fg_print("pcxpaint", 8);
    // Takes the text into the copy; otherwise it would be reported after every case's own drawing.
    shown.Collect();
    c.draw();
    EXPECT_TRUE(shown.Collect().empty()) << c.what;
  }
}

TEST(Damage, AFullAreaRubberBandGivesFewThinRectanglesCoveringIt) {
  Shown shown;
  fg_setcolor(9);
  fg_boxx(AreaLeft, AreaRight, AreaTop, AreaBottom);
  std::vector<Rect> rects = shown.Collect();
  // The limits are the drawing area's edges written as numbers, so all four sides of the outline
  // are checked pixel by pixel.
  for (int x = 71; x <= 796; ++x) {
    ASSERT_TRUE(Inside(rects, x, 46) && Inside(rects, x, 519)) << x;
  }
  for (int y = 46; y <= 519; ++y) ASSERT_TRUE(Inside(rects, 71, y) && Inside(rects, 796, y)) << y;
  EXPECT_LE(rects.size(), 6u);
  // The outline is 2400 pixels; its tiles would be 30 times that.
  EXPECT_LE(Area(rects), 20000);
  EXPECT_EQ(std::memcmp(shown.copy.data(), kit::state().screen, W * H), 0)
      << "the copy holds what the frame shows";
  EXPECT_TRUE(shown.Collect().empty()) << "collected once";
}

TEST(Damage, RectanglesHoldExactlyTheChangedPixelsOfEachTile) {
  Shown shown;
  fg_setcolor(1);
  fg_point(5, 5);
  fg_point(799, 599);
  // Both pixels lie in the tile column 288 to 303, so they make one rectangle of area 2; with the
  // two single points that gives three rectangles and an area of 4.
  fg_rect(300, 301, 200, 200);
  std::vector<Rect> rects = shown.Collect();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(Area(rects), 4);
  EXPECT_TRUE(Inside(rects, 5, 5) && Inside(rects, 799, 599) && Inside(rects, 301, 200));
}

// A changed run inside one tile row is found to the byte wherever it lies:
// in the row's first eight pixels, its last eight, or across both.
TEST(Damage, AChangedRunIsFoundToThePixelInEitherHalfOfATileRow) {
  const struct {
    int first, last;
  } runs[] = {{0, 0}, {3, 12}, {7, 8}, {8, 9}, {15, 15}, {0, 15}, {9, 14}};
  for (const auto& run : runs) {
    Shown shown;
    fg_setcolor(3);
    // 160 is a multiple of the 16-pixel tile width, so first and last are offsets within one tile
    // row: {3, 12} must give x = 163 and w = 10.
    fg_rect(160 + run.first, 160 + run.last, 37, 37);
    const std::vector<Rect> rects = shown.Collect();
    ASSERT_EQ(rects.size(), 1u) << run.first << ".." << run.last;
    EXPECT_EQ(rects[0].x, 160 + run.first);
    EXPECT_EQ(rects[0].w, run.last - run.first + 1);
    EXPECT_EQ(rects[0].y, 37);
    EXPECT_EQ(std::memcmp(shown.copy.data(), kit::state().screen, W * H), 0);
  }
}

TEST(Damage, AFloodAndAPictureAreFoundWhereTheyWent) {
  Shown shown;
  fg_setcolor(0);
  fg_box(100, 200, 100, 150);
  // The outline is collected first, so the next collection holds the flood alone.
  shown.Collect();
  fg_setcolor(4);
  fg_flood(150, 120);
  std::vector<Rect> rects = shown.Collect();
  for (int y = 101; y <= 149; ++y)
    for (int x = 101; x <= 199; ++x) ASSERT_TRUE(Inside(rects, x, y)) << x << "," << y;
  // The clip is the whole screen, so a flood that leaked through the outline would reach this
  // point.
  EXPECT_FALSE(Inside(rects, 300, 300));
}

}  // namespace
