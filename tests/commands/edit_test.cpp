// The clipboard: copy and cut of the selection, the paste that follows the
// pointer and drops on a button, and undo and redo around them.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/menufun.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "toolbar/colorhnd.h"

using namespace picture;

namespace {

constexpr int Back = 5;
constexpr int Current = 17;
// The selection every test copies: 61 x 41 pixels, so w = 60 and h = 40.
constexpr int L = 200, T = 150, R = 260, B = 190;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWith(Back, Current);
    unframed_ = Screen();
  }
  void TearDown() override { kit::script_clear(); }

  static void CopyThenBlank() { picture::CopyThenBlank(L, T, R, B, Current); }

  // The screen before the paste with the copied picture at (x1, y1).
  std::vector<unsigned char> PastedAt(const std::vector<unsigned char>& under, int x1, int y1) {
    std::vector<unsigned char> s = under;
    for (int y = 0; y <= B - T; ++y)
      for (int x = 0; x <= R - L; ++x)
        s[(y1 + y) * kit::ScreenWidth + x1 + x] = At(unframed_, L + x, T + y);
    return s;
  }

  std::vector<unsigned char> unframed_;
};

void ExpectClipboardHoldsTheSelection(const std::vector<unsigned char>& from) {
  kit::PcxImage image = ReadPcx("CopyBuf.pcx");
  ASSERT_EQ(image.width, R - L + 1);
  ASSERT_EQ(image.height, B - T + 1);
  long differ = 0;
  for (int y = 0; y <= B - T; ++y)
    for (int x = 0; x <= R - L; ++x) differ += PixelAt(image, x, y) != At(from, L + x, T + y);
  EXPECT_EQ(differ, 0) << "the clipboard is the selection without its frame";
}

TEST_F(EditTest, NothingWithoutASelectionOrBeforeTheFirstCopy) {
  Counters history = History();
  CutCopyBuf.Copied = 0;
  FCopy();
  FCut();
  FPaste();
  EXPECT_TRUE(SameScreen(unframed_));
  EXPECT_EQ(History(), history);
  EXPECT_EQ(CutCopyBuf.Copied, 0);
  EXPECT_FALSE(FileExists("CopyBuf.pcx"));
  EXPECT_FALSE(FileExists("PasteTmp.pcx"));
}

// The frame's step goes without a redo step: Redo after Copy has nothing
// to bring back, and the frame never becomes part of the picture.
TEST_F(EditTest, CopyTakesTheFrameOffAndRedoCannotBringItBack) {
  Select(L, T, R, B);
  Counters selected = History();
  FCopy();
  EXPECT_TRUE(SameScreen(unframed_));
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(CutCopyBuf.Copied, 1);
  EXPECT_EQ(History().Un, selected.Un - 1);
  EXPECT_EQ(History().Rn, 0);
  ExpectClipboardHoldsTheSelection(unframed_);

  FRedo();
  EXPECT_TRUE(SameScreen(unframed_)) << "the dashed frame came back into the picture";
}

TEST_F(EditTest, CutFillsWithTheBackColourAndUndoGivesTheUnframedPicture) {
  Select(L, T, R, B);
  FCut();
  std::vector<unsigned char> expected = unframed_;
  for (int y = T; y <= B; ++y)
    for (int x = L; x <= R; ++x) expected[y * kit::ScreenWidth + x] = Back;
  EXPECT_TRUE(SameScreen(expected));
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(fg_getcolor(), Current);
  ExpectClipboardHoldsTheSelection(unframed_);

  FUndo();
  EXPECT_TRUE(SameScreen(unframed_));
}

struct Drop {
  const char* name;
  int x, y;    // where the pointer drops the picture
  int x1, y1;  // the picture's upper-left corner that results
};

void PrintTo(const Drop& c, std::ostream* os) { *os << c.name; }

// The picture is 61 x 41: the pointer at its centre, (30, 20) from the
// corner, unless an edge of the drawing area stops it.
const Drop Drops[] = {
    {"Middle", 400, 300, 370, 280},
    {"LeftEdge", 80, 300, AreaLeft, 280},
    {"TopEdge", 400, 50, 370, AreaTop},
    {"RightEdge", 790, 300, 736, 280},
    {"BottomEdge", 400, 515, 370, 479},
    {"OffTheAreaCorner", ScreenLeft, ScreenBottom, AreaLeft, 479},
};

class PasteTest : public EditTest, public ::testing::WithParamInterface<Drop> {};

// The preview passes a place first; what lay under it comes back.
TEST_P(PasteTest, DropsWhereThePointerIsKeptInsideTheArea) {
  const Drop& d = GetParam();
  CopyThenBlank();
  std::vector<unsigned char> before = Screen();
  Counters history = History();
  kit::script("move 600 120\nwait 2\nmove " + std::to_string(d.x) + " " + std::to_string(d.y) +
              "\nwait 2\nclick " + std::to_string(d.x) + " " + std::to_string(d.y) + "\n");
  FPaste();
  EXPECT_TRUE(SameScreen(PastedAt(before, d.x1, d.y1)));
  int l, r, t, b;
  CutCopyBuf.buf.GetPos(l, r, t, b);
  EXPECT_EQ(l, d.x1);
  EXPECT_EQ(t, d.y1);
  EXPECT_EQ(r, d.x1 + R - L);
  EXPECT_EQ(b, d.y1 + B - T);
  EXPECT_EQ(History().Un, history.Un + 1);
  EXPECT_EQ(fg_getcolor(), Current);
  EXPECT_FALSE(FileExists("PasteTmp.pcx"));

  FUndo();
  EXPECT_TRUE(SameScreen(before));
}

INSTANTIATE_TEST_SUITE_P(Edges, PasteTest, ::testing::ValuesIn(Drops),
                         [](const ::testing::TestParamInfo<Drop>& info) {
                           return info.param.name;
                         });

TEST_F(EditTest, PasteBegunWithAButtonDownDropsAtTheStoredPlace) {
  CopyThenBlank();
  std::vector<unsigned char> before = Screen();
  kit::script("down 400 300\nwait 3\nup\n");
  FPaste();
  EXPECT_TRUE(SameScreen(PastedAt(before, L, T)));
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  EXPECT_EQ(z, 0) << "the paste waits for the button's release";
}

TEST_F(EditTest, PastingTwicePastesTheSamePictureTwice) {
  CopyThenBlank();
  std::vector<unsigned char> blank = Screen();
  kit::script("move 150 100\nwait 2\nclick 150 100\n");
  FPaste();
  std::vector<unsigned char> once = PastedAt(blank, 120, 80);
  EXPECT_TRUE(SameScreen(once));
  kit::script("move 500 400\nwait 2\nclick 500 400\n");
  FPaste();
  EXPECT_TRUE(SameScreen(PastedAt(once, 470, 380)));
  int l, r, t, b;
  CutCopyBuf.buf.GetPos(l, r, t, b);
  EXPECT_EQ(l, 470);
  EXPECT_EQ(t, 380);

  FUndo();
  EXPECT_TRUE(SameScreen(once));
  FUndo();
  EXPECT_TRUE(SameScreen(blank));
}

}  // namespace
