// Modes, the palette, the state routines.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "shell/graphics.h"
#include "tests/support/screen.h"

namespace {

TEST(Screen, TheStartUpSequenceSetsTheMode) {
  // Either answer is right here, since the mode depends on whether the screen has been opened
  // before this test.
  int mode = fg_getmode();
  EXPECT_TRUE(mode == 3 || mode == 26);
  fg_setmode(26);
  EXPECT_TRUE(kit::mode_set());
  EXPECT_EQ(fg_getmode(), 26);
  EXPECT_EQ(fg_mouseini(), 2);
  EXPECT_EQ(fg_svgainit(1), 1);
}

TEST(Screen, OtherModesCloseTheScreenAnd26OpensAFreshOne) {
  fg_setcolor(5);
  fg_rect(0, 10, 0, 10);
  // The rectangle and the narrow clip are there to be lost: after mode 26 neither may remain.
  fg_setclip(5, 6, 7, 8);
  fg_setmode(3);
  EXPECT_FALSE(kit::mode_set());
  EXPECT_EQ(fg_getmode(), 3);
  fg_setmode(26);
  EXPECT_TRUE(kit::mode_set());
  EXPECT_EQ(fg_getpixel(0, 0), 0);
  EXPECT_TRUE(screen_test::ClipIsWholeScreen());
  fg_reset();
  EXPECT_FALSE(kit::mode_set());
  // Opens the screen again after fg_reset closed it.
  fg_setmode(26);
}

TEST(Screen, TheDefaultPaletteIsVgaLike) {
  fg_setmode(26);
  const unsigned char* p = kit::palette();
  // Entry i takes three bytes from 3 * i, red, green, blue; a sum of 0 means that all three are 0.
  EXPECT_EQ(p[0] + p[1] + p[2], 0);  // 0 black
  EXPECT_EQ(p[3 * 15], 255);         // 15 white
  EXPECT_EQ(p[3 * 255 + 1], 255);    // 255 white
  EXPECT_EQ(p[3 * 1 + 2], 170);      // 1 blue
  EXPECT_EQ(p[3 * 4], 170);          // 4 red
}

TEST(Screen, FadeoutTurnsThePaletteBlackAtOnceHeadless) {
  fg_setmode(26);
  fg_setcolor(15);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_fadeout(0);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(kit::palette()[i], 0);
  EXPECT_EQ(fg_getpixel(5, 5), 15);  // the picture stays
  // Brings the default palette back after the fade.
  fg_setmode(26);
}

TEST(Screen, ColourAndPosition) {
  fg_setcolor(243);
  EXPECT_EQ(fg_getcolor(), 243);
  fg_setcolor(0);
  EXPECT_EQ(fg_getcolor(), 0);
  fg_move(10, 20);
  fg_setcolor(1);
  // A line that ends where it starts must still set its one pixel.
  fg_draw(10, 20);
  EXPECT_EQ(fg_getpixel(10, 20), 1);
}

TEST(Screen, AMinimumAboveTheMaximumDrawsNothing) {
  fg_setmode(26);
  fg_setcolor(3);
  // Swapped limits are not put in order: each call has either its columns or its rows reversed,
  // and each must leave the screen at 0.
  fg_rect(20, 10, 0, 5);
  fg_rect(0, 5, 20, 10);
  fg_box(20, 10, 0, 5);
  fg_boxx(0, 5, 20, 10);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(kit::screen()[i], 0);
}

}  // namespace
