// Resize and rotate of the selection: the pixels they leave, the frame, the
// undo step, the work file, the pointer and the kit's colour after.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "toolbar/colorhnd.h"

using namespace picture;

namespace {

// No pixel of the pattern has it, so every background pixel shows.
constexpr int Back = 255;
constexpr int Current = 17;
// The OK button of the number box.
const char ClickOk[] = "click 440 360\n";

// Array allocations without exceptions fail on request, so that the one
// Resize or Rotate asks for can be refused.
size_t RefusedSize = 0;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (RefusedSize != 0 && size == RefusedSize) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

struct Region {
  int l, t, r, b;
  int w() const { return r - l + 1; }
  int h() const { return b - t + 1; }
  bool Has(int x, int y) const { return x >= l && x <= r && y >= t && y <= b; }
};

class ImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }  // as the program does at start
  void SetUp() override {
    StartWith(Back, Current);
    fg_mousemov(123, 456);
    unframed_ = Screen();
  }
  void TearDown() override {
    kit::script_clear();
    RefusedSize = 0;
  }

  void SelectRegion(const Region& s) {
    Select(s.l, s.t, s.r, s.b);
    selected_ = History();
  }

  // What every confirmed command leaves besides its pixels.
  void ExpectEnded() {
    EXPECT_FALSE(Clp.Enabled());
    EXPECT_EQ(History(), (Counters{selected_.Ut, selected_.Un, selected_.Rt, 0}))
        << "the frame's step dropped with no redo step, the unframed picture added";
    EXPECT_EQ(kit::pointer_x(), 123);
    EXPECT_EQ(kit::pointer_y(), 456);
    EXPECT_TRUE(ClipIsWholeScreen());
    FUndo();
    EXPECT_TRUE(SameScreen(unframed_)) << "undo gives back the picture without the frame";
  }

  std::vector<unsigned char> unframed_;
  Counters selected_{};
};

// --- resize ---------------------------------------------------------------

// How a scale factor maps a destination offset to the source offset it
// shows (negative: nothing drawn there), worked out by hand from the block
// rule: the later block wins where two overlap.
struct Scaling {
  const char* name;
  const char* typed;
  bool clears;  // the selection is filled with the back colour first
  std::function<int(int)> source;
};

void PrintTo(const Scaling& c, std::ostream* os) { *os << c.name; }

const Scaling Scalings[] = {
    {"One", "1", false, [](int d) { return d; }},
    {"Two", "2", false, [](int d) { return d / 2; }},
    {"OneAndAHalf", "1.5", false, [](int d) { return 2 * (d / 3) + (d % 3 != 0); }},
    {"Half", "0.5", true, [](int d) { return 2 * d + 1; }},
    {"Zero", "0", true, [](int) { return -1; }},
    {"Empty", "", true, [](int) { return -1; }},
    {"Dot", ".", true, [](int) { return -1; }},
    {"Huge", "999999", false, [](int) { return 0; }},
};

// Even sides, so that 0.5 has a source for every destination; near the
// lower right, so that 2 is cut at the area's right and bottom edges.
const Region Resized{700, 450, 761, 501};

class ResizeTest : public ImageTest, public ::testing::WithParamInterface<Scaling> {};

TEST_P(ResizeTest, DrawsTheScaledPictureFromTheCorner) {
  const Scaling& sc = GetParam();
  const Region& s = Resized;
  SelectRegion(s);
  kit::script(std::string("text ") + sc.typed + "\nkey enter\n");
  FResize();

  std::vector<unsigned char> expected = unframed_;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) {
      int k = x >= s.l ? sc.source(x - s.l) : -1;
      int l = y >= s.t ? sc.source(y - s.t) : -1;
      unsigned char& e = expected[y * kit::ScreenWidth + x];
      if (k >= 0 && k < s.w() && l >= 0 && l < s.h())
        e = At(unframed_, s.l + k, s.t + l);
      else if (sc.clears && s.Has(x, y))
        e = Back;
    }
  EXPECT_TRUE(SameScreen(expected));
  EXPECT_EQ(fg_getcolor(), At(unframed_, s.r, s.b)) << "the colour of the last pixel read";
  EXPECT_FALSE(FileExists("tempp.dat"));
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Factors, ResizeTest, ::testing::ValuesIn(Scalings),
                         [](const ::testing::TestParamInfo<Scaling>& i) { return i.param.name; });

// --- rotate ---------------------------------------------------------------

// A small picture as text, one string a row: '.' a plain colour, 'L' an L
// shape, 'T' the tip of its stem, so that a turn the wrong way, a mirror or
// a wrong centre each give another picture.
using Art = std::vector<std::string>;

int ArtColour(char c) { return c == 'L' ? 20 : c == 'T' ? 30 : 10; }

void DrawArt(const Region& s, const Art& art) {
  for (int y = s.t; y <= s.b; ++y)
    for (int x = s.l; x <= s.r; ++x) {
      fg_setcolor(ArtColour(art[y - s.t][x - s.l]));
      fg_point(x, y);
    }
  fg_setcolor(Current);
}

std::vector<unsigned char> WithArt(std::vector<unsigned char> screen, const Region& s,
                                   const Art& art) {
  for (int y = s.t; y <= s.b; ++y)
    for (int x = s.l; x <= s.r; ++x)
      screen[y * kit::ScreenWidth + x] = static_cast<unsigned char>(
          ArtColour(art[y - s.t][x - s.l]));
  return screen;
}

// 7 x 7 about the centre (203, 103): every turn by a multiple of 90 degrees
// maps the square onto itself.
const Region Square{200, 100, 206, 106};

// clang-format off
const Art Upright = {
    ".......",
    ".T.....",
    ".L.....",
    ".L.....",
    ".L.....",
    ".LLLL..",
    ".......",
};

// A quarter turn clockwise, (x, y) to (203 - (y - 103), 103 + (x - 203)):
// the stem becomes the top bar with the tip at its right, the foot the leg.
const Art QuarterTurned = {
    ".......",
    ".LLLLT.",
    ".L.....",
    ".L.....",
    ".L.....",
    ".......",
    ".......",
};

// A half turn, (x, y) to (406 - x, 206 - y).
const Art HalfTurned = {
    ".......",
    "..LLLL.",
    ".....L.",
    ".....L.",
    ".....L.",
    ".....T.",
    ".......",
};
// clang-format on

struct Turning {
  const char* name;
  const char* typed;
  const Art* after;
};

void PrintTo(const Turning& c, std::ostream* os) { *os << c.name; }

const Turning Turnings[] = {
    {"Zero", "0", &Upright},
    {"Ninety", "90", &QuarterTurned},
    {"HundredAndEighty", "180", &HalfTurned},
    {"ThreeHundredAndSixty", "360", &Upright},
    {"SevenHundredAndTwenty", "720", &Upright},
};

class RotateTest : public ImageTest, public ::testing::WithParamInterface<Turning> {};

TEST_P(RotateTest, TurnsTheLShapeClockwiseAboutTheCentre) {
  DrawArt(Square, Upright);
  unframed_ = Screen();
  SelectRegion(Square);
  kit::script(std::string("text ") + GetParam().typed + "\n" + ClickOk);
  FRotate();
  EXPECT_TRUE(SameScreen(WithArt(unframed_, Square, *GetParam().after)));
  EXPECT_EQ(fg_getcolor(), ArtColour('.')) << "the colour of the last pixel drawn";
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateTest, ::testing::ValuesIn(Turnings),
                         [](const ::testing::TestParamInfo<Turning>& i) { return i.param.name; });

TEST_F(ImageTest, TwoHalfTurnsGiveBackThePicture) {
  DrawArt(Square, Upright);
  const std::vector<unsigned char> upright = Screen();
  for (int turn = 0; turn < 2; ++turn) {
    Select(Square.l, Square.t, Square.r, Square.b);
    kit::script(std::string("text 180\n") + ClickOk);
    FRotate();
  }
  EXPECT_TRUE(SameScreen(upright));
}

// Three rows at the top edge of the area, 17 pixels wide about (308, 47):
// a quarter turn stands them up as the columns x 307..309 (from source row
// 48, 47, 46) over y 39..55 (from source column 300..316); what lands above
// the area is not drawn, the rest of the rectangle is the back colour.
TEST_F(ImageTest, RotateDrawsNothingOutsideTheArea) {
  const Region s{300, AreaTop, 316, AreaTop + 2};
  SelectRegion(s);
  kit::script(std::string("text 90\n") + ClickOk);
  FRotate();
  std::vector<unsigned char> expected = unframed_;
  for (int y = s.t; y <= s.b; ++y)
    for (int x = s.l; x <= s.r; ++x) expected[y * kit::ScreenWidth + x] = Back;
  for (int tx = 307; tx <= 309; ++tx)
    for (int ty = AreaTop; ty <= 55; ++ty)
      expected[ty * kit::ScreenWidth + tx] = At(unframed_, ty + 261, 355 - tx);
  EXPECT_TRUE(SameScreen(expected));
  ExpectEnded();
}

// Small pictures turned by hand. Letters are source pixels (a colour
// each), B the back colour the region is filled with, "." the picture as
// it was; the window is the region and one pixel around it. A turn by a
// multiple of 90 degrees is exact and about the region's own centre, so a
// half turn of an even width stays in place; where width and height differ
// by an odd number, the quarter-turned picture lies half a pixel off.
struct SmallTurn {
  const char* name;
  Region region;
  const char* typed;
  Art source, window;
};

void PrintTo(const SmallTurn& c, std::ostream* os) { *os << c.name; }

int LetterColour(char c) { return 40 + (c - 'a'); }

// clang-format off
const Art ThreeByTwo = {"abc", "def"};
const SmallTurn SmallTurns[] = {
    {"QuarterOfThreeByTwo", {300, 200, 302, 201}, "90", ThreeByTwo,
     {"..da.", ".Beb.", ".Bfc.", "....."}},
    {"HalfOfThreeByTwo", {300, 200, 302, 201}, "180", ThreeByTwo,
     {".....", ".fed.", ".cba.", "....."}},
    {"HalfOfFourByTwo", {300, 200, 303, 201}, "180", {"abcd", "efgh"},
     {"......", ".hgfe.", ".dcba.", "......"}},
    {"ThreeQuartersOfThreeByTwo", {300, 200, 302, 201}, "270", ThreeByTwo,
     {".....", ".cfB.", ".beB.", ".ad.."}},
    {"WholeOfThreeByTwo", {300, 200, 302, 201}, "360", ThreeByTwo,
     {".....", ".abc.", ".def.", "....."}},
    {"FiveQuartersOfThreeByTwo", {300, 200, 302, 201}, "450", ThreeByTwo,
     {"..da.", ".Beb.", ".Bfc.", "....."}},
};
// clang-format on

class SmallTurnTest : public ImageTest, public ::testing::WithParamInterface<SmallTurn> {};

TEST_P(SmallTurnTest, MatchesTheTurnWorkedByHand) {
  const SmallTurn& c = GetParam();
  const Region& s = c.region;
  for (int y = s.t; y <= s.b; ++y)
    for (int x = s.l; x <= s.r; ++x) {
      fg_setcolor(LetterColour(c.source[y - s.t][x - s.l]));
      fg_point(x, y);
    }
  const std::vector<unsigned char> drawn = Screen();
  SelectRegion(s);
  kit::script(std::string("text ") + c.typed + "\n" + ClickOk);
  FRotate();
  std::vector<unsigned char> expected = drawn;
  for (int y = s.t - 1; y <= s.b + 1; ++y)
    for (int x = s.l - 1; x <= s.r + 1; ++x) {
      const char want = c.window[y - s.t + 1][x - s.l + 1];
      if (want != '.') expected[y * kit::ScreenWidth + x] = want == 'B' ? Back : LetterColour(want);
    }
  EXPECT_TRUE(SameScreen(expected));
  Clp.Disable();
}

INSTANTIATE_TEST_SUITE_P(ByHand, SmallTurnTest, ::testing::ValuesIn(SmallTurns),
                         [](const ::testing::TestParamInfo<SmallTurn>& i) { return i.param.name; });

// A region of one colour, 41 x 31 about (320, 215): whatever the angle, the
// circle inscribed in the region lies inside the turned picture, and no
// pixel of it may be left in the back colour.
TEST_F(ImageTest, NoTurnLeavesHolesInsideThePicture) {
  const Region s{300, 200, 340, 230};
  for (const char* typed : {"45", "30", "200.5", "1", "89.9", "135"}) {
    SCOPED_TRACE(typed);
    fg_setcolor(33);
    fg_rect(s.l, s.r, s.t, s.b);
    SelectRegion(s);
    kit::script(std::string("text ") + typed + "\n" + ClickOk);
    FRotate();
    long holes = 0, inside = 0;
    for (int y = s.t; y <= s.b; ++y)
      for (int x = s.l; x <= s.r; ++x)
        if ((x - 320) * (x - 320) + (y - 215) * (y - 215) <= 14 * 14) {
          ++inside;
          holes += Pixel(x, y) != 33;
        }
    EXPECT_GT(inside, 600);
    EXPECT_EQ(holes, 0);
    Clp.Disable();
  }
}

// Near the upper left corner; odd sums.
const Region Turned{75, 50, 136, 101};

// --- what changes nothing -------------------------------------------------

struct Refusal {
  const char* name;
  void (*command)();
  const char* script;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const Refusal Refusals[] = {
    {"ResizeEsc", FResize, "text 2\nkey esc\n"},
    {"ResizeCancelButton", FResize, "text 2\nclick 520 360\n"},
    {"ResizeExitButton", FResize, "text 2\nclick 560 220\n"},
    {"RotateEsc", FRotate, "text 45\nkey esc\n"},
    {"RotateExitButton", FRotate, "text 45\nclick 560 220\n"},
};

class RefusalTest : public ImageTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ABoxNotConfirmedChangesNothingButThePointer) {
  SelectRegion(Turned);
  std::vector<unsigned char> framed = Screen();
  kit::script(GetParam().script);
  GetParam().command();
  EXPECT_TRUE(SameScreen(framed));
  EXPECT_TRUE(Clp.Enabled());
  EXPECT_EQ(History(), selected_);
  EXPECT_EQ(kit::pointer_x(), 123);
  EXPECT_EQ(kit::pointer_y(), 456);
  Clp.Disable();
}

INSTANTIATE_TEST_SUITE_P(Boxes, RefusalTest, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; });

TEST_F(ImageTest, WithoutASelectionNoBoxOpens) {
  Counters history = History();
  FResize();
  FRotate();
  EXPECT_TRUE(SameScreen(unframed_));
  EXPECT_EQ(History(), history);
  EXPECT_EQ(kit::pointer_x(), 123);
}

class WithoutRoomTest : public ImageTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WithoutRoomTest, ACommandWithoutRoomForThePixelsChangesNothing) {
  SelectRegion(Turned);
  std::vector<unsigned char> framed = Screen();
  RefusedSize = static_cast<size_t>(Turned.w()) * Turned.h();
  kit::script(GetParam().script);
  GetParam().command();
  EXPECT_TRUE(SameScreen(framed));
  EXPECT_TRUE(Clp.Enabled()) << "the selection stays";
  EXPECT_EQ(History(), selected_);
  EXPECT_EQ(fg_getcolor(), Current);
  EXPECT_TRUE(ClipIsWholeScreen());
  Clp.Disable();
}

const Refusal NoRoom[] = {{"Resize", FResize, "text 0.5\nkey enter\n"},
                          {"Rotate", FRotate, "text 45\nkey enter\n"}};

INSTANTIATE_TEST_SUITE_P(Commands, WithoutRoomTest, ::testing::ValuesIn(NoRoom),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; });

}  // namespace
