// fg_print and the font: every printable character has pixels, only the
// glyphs' own pixels are drawn, all inside the 8 x 16 cell whose lower-left
// corner is the graphics position, and the position moves 8 a character.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "shell/graphics.h"
#include "tests/support/screen.h"

namespace {

using screen_test::Fill;

// The pixels that differ from the background colour.
std::vector<std::pair<int, int>> Changed(int background) {
  std::vector<std::pair<int, int>> out;
  const unsigned char* s = kit::screen();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (s[y * 800 + x] != background) out.push_back({x, y});
  return out;
}

// A character's pixels, relative to the cell's lower-left corner.
std::set<std::pair<int, int>> Glyph(char c) {
  Fill(17);
  fg_setcolor(200);
  fg_move(100, 100);
  fg_print(&c, 1);
  std::set<std::pair<int, int>> out;
  for (auto p : Changed(17)) out.insert({p.first - 100, p.second - 100});
  return out;
}

TEST(Font, EveryPrintableCharacterHasPixelsInsideItsCell) {
  for (int c = 33; c <= 126; ++c) {
    auto g = Glyph(static_cast<char>(c));
    EXPECT_FALSE(g.empty()) << "character " << c;
    for (auto p : g) {
      EXPECT_GE(p.first, 0) << c;
      EXPECT_LE(p.first, 7) << c;
      EXPECT_GE(p.second, -15) << c;  // at most 16 rows, the lowest on the position's row
      EXPECT_LE(p.second, 0) << c;
    }
  }
  EXPECT_TRUE(Glyph(' ').empty());
}

TEST(Font, GlyphsAreDistinct) {
  std::set<std::set<std::pair<int, int>>> seen;
  for (int c = 32; c <= 126; ++c) EXPECT_TRUE(seen.insert(Glyph(static_cast<char>(c))).second) << c;
}

TEST(Font, OnlyTheGlyphsPixelsAreDrawnInTheCurrentColour) {
  // Printing over a pattern leaves every other pixel as it was.
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int y = 80; y < 120; ++y)
    for (int x = 90; x < 200; ++x) {
      fg_setcolor((x * 7 + y * 3) % 250);
      fg_point(x, y);
    }
  std::vector<unsigned char> before(kit::screen(), kit::screen() + 800 * 600);
  const char* text = "Hello, World_|";
  fg_setcolor(251);
  fg_move(100, 110);
  fg_print(text, static_cast<int>(std::strlen(text)));
  std::set<std::pair<int, int>> want;
  for (size_t i = 0; i < std::strlen(text); ++i)
    for (auto p : Glyph(text[i]))
      want.insert({100 + 8 * static_cast<int>(i) + p.first, 110 + p.second});
  // Redraw the pattern and the text, then compare pixel by pixel.
  std::memcpy(const_cast<unsigned char*>(kit::screen()), before.data(), before.size());
  fg_setcolor(251);
  fg_move(100, 110);
  fg_print(text, static_cast<int>(std::strlen(text)));
  const unsigned char* s = kit::screen();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      int i = y * 800 + x;
      if (want.count({x, y}))
        ASSERT_EQ(s[i], 251) << x << "," << y;
      else
        ASSERT_EQ(s[i], before[i]) << x << "," << y;
    }
}

TEST(Font, SpacesLeaveTheTextBeneathVisible) {
  Fill(255);
  fg_setcolor(0);
  fg_move(287, 315);
  fg_print("name.pcx", 8);
  std::vector<unsigned char> text(kit::screen(), kit::screen() + 800 * 600);
  std::string blank(32, ' ');
  blank[3] = '_';
  fg_move(287, 315);
  fg_print(blank.c_str(), 32);
  auto underscore = Glyph('_');
  // Redo: text, then the cursor line; only the underscore's pixels change.
  Fill(255);
  fg_setcolor(0);
  fg_move(287, 315);
  fg_print("name.pcx", 8);
  fg_move(287, 315);
  fg_print(blank.c_str(), 32);
  const unsigned char* s = kit::screen();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      bool under = underscore.count({x - 287 - 24, y - 315}) > 0;
      ASSERT_EQ(s[y * 800 + x], under ? 0 : text[y * 800 + x]) << x << "," << y;
    }
}

TEST(Font, ThePositionMovesEightPixelsACharacter) {
  Fill(0);
  fg_setcolor(1);
  fg_move(10, 50);
  fg_print("abc", 3);
  fg_print("d", 1);
  // "d" lands where a fourth character of one print would.
  auto after = Changed(0);
  Fill(0);
  fg_setcolor(1);
  fg_move(10, 50);
  fg_print("abcd", 4);
  EXPECT_EQ(after, Changed(0));
  // Only n characters are printed.
  Fill(0);
  fg_setcolor(1);
  fg_move(10, 50);
  fg_print("abcdef", 2);
  for (auto p : Changed(0)) EXPECT_LT(p.first, 26);
}

TEST(Font, PrintRespectsTheClip) {
  Fill(0);
  fg_setclip(104, 110, 90, 96);
  fg_setcolor(1);
  fg_move(100, 100);
  fg_print("MW", 2);
  auto changed = Changed(0);
  EXPECT_FALSE(changed.empty());
  for (auto p : changed) {
    EXPECT_GE(p.first, 104);
    EXPECT_LE(p.first, 110);
    EXPECT_GE(p.second, 90);
    EXPECT_LE(p.second, 96);
  }
  // Text that runs off the screen is cut there.
  Fill(0);
  fg_setcolor(1);
  fg_move(790, 5);
  fg_print("WWWW", 4);
  for (auto p : Changed(0)) EXPECT_GE(p.first, 790);
}

}  // namespace
