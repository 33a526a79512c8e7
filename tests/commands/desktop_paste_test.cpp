// Copy, Cut and Paste beside the desktop's clipboard (the headless
// backend's, which tests fill as another program would): the selection
// offered in its true colours; another program's newer picture pasted under
// the pointer in the palette's nearest colours, cut to the drawing area,
// the status line saying what was done, our own clipboard left as it was;
// text ignored; an owner that fails leaves our own copy to paste, and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/menufun.h"
#include "kit/headless.h"
#include "kit/nearest.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "toolbar/colorhnd.h"

using namespace picture;
using namespace screen_test;

namespace {

// The screen above the status line's fields is as expected (they are
// checked on their own).
::testing::AssertionResult SameAboveStatus(std::vector<unsigned char> expected) {
  const unsigned char* now = kit::screen();
  std::copy(now + StatusFieldTop * kit::ScreenWidth, now + kit::ScreenWidth * kit::ScreenHeight,
            expected.begin() + StatusFieldTop * kit::ScreenWidth);
  return SameScreen(expected);
}

// The status line's help field as the screen shows it now.
Picture HelpField() {
  return Region(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
}

constexpr int L = 200, T = 150, R = 260, B = 190;  // the selection copied: 61 x 41

// A picture of w x h in colours of its own: few of them are the palette's.
kit::RgbPicture Photo(int w, int h) {
  kit::RgbPicture p;
  p.width = w, p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int v : {x * 3 + 1, y * 5 + 2, (x * y) & 255}) p.rgb.push_back(uint8_t(v));
  return p;
}

class DesktopPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWith(5, 17);
    kit::desktop_clipboard_clear();
    CutCopyBuf.Copied = 0;
  }
  void TearDown() override { kit::script_clear(); }

  static void CopyThenBlank() { picture::CopyThenBlank(L, T, R, B, 17); }

  // Pastes with the pointer brought to (x, y) and a click there.
  static void PasteAt(int x, int y) {
    kit::script("move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nclick " +
                std::to_string(x) + " " + std::to_string(y) + "\n");
    FPaste();
  }

  // None of the screen differs from under but picture, mapped, at (x1, y1).
  static ::testing::AssertionResult ShowsMapped(const std::vector<unsigned char>& under,
                                                const kit::RgbPicture& picture, int x1, int y1,
                                                int w, int h) {
    std::vector<unsigned char> expected = under;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* c = &picture.rgb[(size_t(y) * picture.width + x) * 3];
        expected[(y1 + y) * kit::ScreenWidth + x1 + x] = uint8_t(
            kit::nearest_color(kit::palette(), c[0], c[1], c[2]));
      }
    return SameAboveStatus(expected);
  }
};

TEST_F(DesktopPasteTest, CopyAndCutOfferTheSelectionInItsTrueColours) {
  const std::vector<unsigned char> picture = Screen();
  for (void (*command)() : {FCopy, FCut}) {
    kit::desktop_clipboard_clear();
    Select(L, T, R, B);
    command();
    const kit::RgbPicture* offered = kit::desktop_clipboard_offered();
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->width, R - L + 1);
    ASSERT_EQ(offered->height, B - T + 1);
    long differ = 0;
    for (int y = T; y <= B; ++y)
      for (int x = L; x <= R; ++x) {
        const unsigned char* c = kit::palette() + 3 * At(picture, x, y);
        const uint8_t* got = &offered->rgb[(size_t(y - T) * offered->width + x - L) * 3];
        differ += got[0] != c[0] || got[1] != c[1] || got[2] != c[2];
      }
    EXPECT_EQ(differ, 0) << "the offer is the selection without its frame, before a Cut";
    FUndo();
  }
}

TEST_F(DesktopPasteTest, ANewerPictureOfAnotherProgramIsPastedMappedUnderThePointer) {
  CopyThenBlank();
  const std::vector<unsigned char> blank = Screen();
  const std::vector<unsigned char> own = ReadPcx("CopyBuf.pcx").pixels;
  int l, r, t, b;
  CutCopyBuf.buf.GetPos(l, r, t, b);
  const kit::RgbPicture photo = Photo(40, 30);
  kit::desktop_clipboard_copy(photo);
  PasteAt(400, 300);
  // The pointer at the middle, as for our own: w = 39, h = 29.
  EXPECT_TRUE(ShowsMapped(blank, photo, 400 - 19, 300 - 14, 40, 30));
  EXPECT_TRUE(HelpFieldShowing("Pasted picture: colours mapped to the palette") == HelpField());
  EXPECT_EQ(ReadPcx("CopyBuf.pcx").pixels, own) << "our own clipboard stays as it was";
  int l2, r2, t2, b2;
  CutCopyBuf.buf.GetPos(l2, r2, t2, b2);
  EXPECT_EQ(std::vector<int>({l, r, t, b}), std::vector<int>({l2, r2, t2, b2}));
  EXPECT_FALSE(FileExists("PasteTmp.pcx"));
  FUndo();
  EXPECT_TRUE(SameAboveStatus(blank));
  // Our Copy is newer again: Paste shows ours.
  Select(L, T, R, B);
  FCopy();
  EXPECT_NE(kit::desktop_clipboard_offered(), nullptr);
}

TEST_F(DesktopPasteTest, ALargerPictureIsCutToTheAreaAndSaysSo) {
  const std::vector<unsigned char> before = Screen();
  const kit::RgbPicture photo = Photo(900, 500);
  kit::desktop_clipboard_copy(photo);  // without any Copy of ours
  PasteAt(300, 300);
  EXPECT_TRUE(ShowsMapped(before, photo, AreaLeft, AreaTop, AreaWidth, AreaHeight));
  const std::string told = "Pasted picture: cut to 726 x 474, colours mapped to the palette";
  EXPECT_TRUE(HelpFieldShowing(told) == HelpField());
}

TEST_F(DesktopPasteTest, APictureInThePalettesOwnColoursIsNotMapped) {
  kit::RgbPicture exact;
  exact.width = 3, exact.height = 2;
  for (int i : {0, 255, 75, 243, 0, 255})
    exact.rgb.insert(exact.rgb.end(), kit::palette() + 3 * i, kit::palette() + 3 * i + 3);
  kit::desktop_clipboard_copy(exact);
  // A button held from the start: dropped at once, under the pointer.
  kit::script("down 400 300\nwait 3\nup\n");
  const std::vector<unsigned char> before = Screen();
  FPaste();
  EXPECT_TRUE(ShowsMapped(before, exact, 399, 300, 3, 2));
  EXPECT_TRUE(HelpFieldShowing("Pasted the desktop clipboard's picture") == HelpField());
}

TEST_F(DesktopPasteTest, TextIsIgnoredAndAFailingOwnerLeavesOurOwnCopy) {
  struct Case {
    const char* what;
    bool copied;
    const char* told;  // nullptr: the status line stays as it was
  };
  const Case cases[] = {
      {"text", true, nullptr},
      {"silent", true, "Desktop clipboard: it did not answer; pasting our own copy"},
      {"silent", false, "Desktop clipboard: it did not answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.copied ? ", with our copy" : ", without"));
    StartWith(5, 17);
    kit::desktop_clipboard_clear();
    CutCopyBuf.Copied = 0;
    if (c.copied) CopyThenBlank();
    const std::vector<unsigned char> before = Screen();
    if (std::string(c.what) == "text")
      kit::desktop_clipboard_text();
    else
      kit::desktop_clipboard_fail("it did not answer");
    StatBar.PostMessage("before");
    const Picture unchanged = HelpField();
    if (c.copied) {
      PasteAt(400, 300);
      // Ours: 61 x 41 with the pointer at its middle (w = 60, h = 40).
      const std::vector<unsigned char> own = ReadPcx("CopyBuf.pcx").pixels;
      std::vector<unsigned char> expected = before;
      for (int y = 0; y <= B - T; ++y)
        for (int x = 0; x <= R - L; ++x)
          expected[(280 + y) * kit::ScreenWidth + 370 + x] = own[size_t(y) * (R - L + 1) + x];
      EXPECT_TRUE(SameAboveStatus(expected));
    } else {
      FPaste();
      EXPECT_TRUE(SameAboveStatus(before));
    }
    const Picture shown = HelpField();
    EXPECT_TRUE(shown == (c.told == nullptr ? unchanged : HelpFieldShowing(c.told)));
  }
}

}  // namespace
