// Resize and rotate of the selection: the pixels they leave, the frame, the
// undo step, the work file, the pointer and the kit's colour after.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>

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
// Rotate asks for can be refused.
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
    Reset();
    ColorHnd.SetBackColor(Back);
    PaintPattern();
    fg_setcolor(Current);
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
    EXPECT_EQ(History(), (Counters{selected_.Ut, selected_.Un, (selected_.Rt + 1) % 24, 0}));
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

// Where a source pixel lands, worked out here from the formulas: the angle
// in single precision, the centre by integer division, sine and cosine in
// double, positions kept in single precision and truncated toward zero.
void Destination(const Region& s, float degrees, int x, int y, int& tx, int& ty) {
  const float radians = static_cast<float>(degrees * 3.141592653582927 / 180.0f);
  const float cx = static_cast<float>((s.r + s.l) / 2), cy = static_cast<float>((s.b + s.t) / 2);
  const double c = std::cos(static_cast<double>(radians));
  const double n = std::sin(static_cast<double>(radians));
  const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
  const float mx = static_cast<float>(c * dx - n * dy);
  const float my = static_cast<float>(n * dx + c * dy);
  tx = static_cast<int>(std::trunc(mx + cx));
  ty = static_cast<int>(std::trunc(my + cy));
}

struct Turning {
  const char* name;
  const char* typed;
  float degrees;
};

void PrintTo(const Turning& c, std::ostream* os) { *os << c.name; }

// 494041 degrees is one of the few typed angles whose radians, in single
// precision, come out differently with the exact pi than with ours.
const Turning Turnings[] = {{"Zero", "0", 0.0f},
                            {"FortyFive", "45", 45.0f},
                            {"Ninety", "90", 90.0f},
                            {"Large", "494041", 494041.0f}};

// Near the upper left corner, so that turned corners leave the area.
const Region Turned{75, 50, 136, 101};  // odd sums: the centre is truncated

class RotateTest : public ImageTest, public ::testing::WithParamInterface<Turning> {};

TEST_P(RotateTest, MovesEveryPixelWhereTheFormulasSay) {
  const Turning& tn = GetParam();
  const Region& s = Turned;
  SelectRegion(s);
  kit::script(std::string("text ") + tn.typed + "\n" + ClickOk);
  FRotate();

  std::vector<unsigned char> expected = unframed_;
  for (int y = s.t; y <= s.b; ++y)
    for (int x = s.l; x <= s.r; ++x) expected[y * kit::ScreenWidth + x] = Back;
  long outside = 0;
  for (int x = s.l; x <= s.r; ++x)
    for (int y = s.t; y <= s.b; ++y) {
      int tx, ty;
      Destination(s, tn.degrees, x, y, tx, ty);
      if (tx < AreaLeft || tx > AreaRight || ty < AreaTop || ty > AreaBottom) {
        ++outside;
        continue;
      }
      expected[ty * kit::ScreenWidth + tx] = At(unframed_, x, y);
    }
  EXPECT_TRUE(SameScreen(expected));
  if (tn.degrees == 0.0f) {
    EXPECT_TRUE(SameScreen(unframed_)) << "only the frame went";
  }
  if (tn.degrees == 45.0f) {
    EXPECT_GT(outside, 0) << "turned corners left the area";
  }
  EXPECT_EQ(fg_getcolor(), At(unframed_, s.r, s.b)) << "the colour of the last pixel drawn";
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateTest, ::testing::ValuesIn(Turnings),
                         [](const ::testing::TestParamInfo<Turning>& i) { return i.param.name; });

TEST_F(ImageTest, RotateByFortyFiveLeavesBackgroundHolesInside) {
  SelectRegion(Turned);
  kit::script("text 45\nkey enter\n");
  FRotate();
  long holes = 0;
  for (int y = 65; y <= 85; ++y)
    for (int x = 95; x <= 115; ++x) holes += Pixel(x, y) == Back;
  EXPECT_GT(holes, 0);
  Clp.Disable();
}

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

TEST_F(ImageTest, RotateWithoutRoomForThePixelsChangesNothing) {
  SelectRegion(Turned);
  std::vector<unsigned char> framed = Screen();
  RefusedSize = static_cast<size_t>(Turned.w()) * Turned.h();
  kit::script("text 45\nkey enter\n");
  FRotate();
  EXPECT_TRUE(SameScreen(framed));
  EXPECT_TRUE(Clp.Enabled()) << "the selection stays";
  EXPECT_EQ(History(), selected_);
  EXPECT_EQ(fg_getcolor(), Current);
  EXPECT_TRUE(ClipIsWholeScreen());
  Clp.Disable();
}

}  // namespace
