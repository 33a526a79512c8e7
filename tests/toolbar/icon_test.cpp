// The picture button: which look each Draw puts on the screen, the radio
// behaviour of the tool icons, the hit test and the owned name blocks.
#include "toolbar/icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/graphics.h"
#include "tests/toolbar/toolbar_support.h"

namespace {

using toolbar_test::AllOf;
using toolbar_test::Fill;
using toolbar_test::MakePicture;
using toolbar_test::Pixel;

constexpr int Background = 7;
// Each picture is filled with a colour of its own, different from the background, so a single
// pixel value tells which picture was drawn.
constexpr int Normal = 100, Clicked = 101, Lit = 102;
constexpr int OtherNormal = 110, OtherClicked = 111;

class IconTest : public testing::Test {
 protected:
  // The pictures are 26 pixels each way because an icon given extents of 25 includes both edges:
  // Left 200 goes with Right 225. The fill comes last, so a test starts on a plain background.
  void SetUp() override {
    MakePicture("Icons\\n.pcx", 26, 26, Normal);
    MakePicture("Icons\\c.pcx", 26, 26, Clicked);
    MakePicture("Icons\\r.pcx", 26, 26, Lit);
    MakePicture("Icons\\on.pcx", 26, 26, OtherNormal);
    MakePicture("Icons\\oc.pcx", 26, 26, OtherClicked);
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Background);
  }

  // The colour of the button's whole rectangle, or -1 when it is not one.
  static int Look(const Icon& icon) {
    // The top left pixel proposes the colour and the whole rectangle must agree. A partly drawn
    // button gives -1, which matches no expected look.
    int colour = Pixel(icon.Left, icon.Top);
    return AllOf(icon.Left, icon.Right, icon.Top, icon.Bottom, colour) ? colour : -1;
  }

  // A null name leaves its slot unset, which is how the tests make icons that lack a look. The
  // slots are 0 normal, 1 clicked and 2 highlighted, the same numbers Draw takes as its choice.
  static void AddAll(Icon& icon, const char* n, const char* c, const char* r) {
    if (n != nullptr) icon.AddImage(n, 0);
    if (c != nullptr) icon.AddImage(c, 1);
    if (r != nullptr) icon.AddImage(r, 2);
  }
};

// Counter is static, so these numbers hold only if it is still zero when the test begins; icons
// counted earlier in the process would shift them.
TEST_F(IconTest, SerialNumbersCountFromOne) {
  Icon first;
  Icon second(10, 50, 25, 25);
  EXPECT_EQ(first.GetIndex(), 1);
  EXPECT_EQ(second.GetIndex(), 2);
  EXPECT_EQ(Icon::Counter, 2);
  EXPECT_EQ(first.QueryState(), 0);
  EXPECT_EQ(first.Img, nullptr);
  EXPECT_EQ(first.dImg, nullptr);
  EXPECT_EQ(first.tImg, nullptr);
}

TEST_F(IconTest, RangeIncludesBothEdges) {
  Icon icon;
  // The last two arguments are added to the corner: 10 + 25 makes 35 the last column that hits,
  // and 50 + 25 makes 75 the last row.
  EXPECT_EQ(icon.Init(10, 50, 25, 25), 1);
  struct Case {
    int x, y;
    unsigned char hit;
  } cases[] = {
      {10, 50, 1}, {35, 75, 1}, {10, 75, 1}, {35, 50, 1}, {20, 60, 1},
      {9, 60, 0},  {36, 60, 0}, {20, 49, 0}, {20, 76, 0}, {-1, 60, 0},  // negative: huge unsigned
  };
  for (const Case& c : cases) EXPECT_EQ(icon.Range(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Each Draw from a given state: what it returns, which picture shows and
// whether the icon is depressed afterwards.
TEST_F(IconTest, DrawTable) {
  // Result and look are separate checks. Drawing clicked on an icon already depressed returns 0
  // and paints nothing, while an unreadable picture returns 1 and paints nothing. A choice with no
  // name returns 0 and leaves the state as it was.
  struct Case {
    const char *n, *c, *r;
    bool depressed_before;
    int choice;
    unsigned char result;
    int look;  // Background: nothing drawn
    bool depressed_after;
  } cases[] = {
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", false, 0, 1, Normal, false},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", true, 0, 1, Normal, false},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", false, 1, 1, Clicked, true},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", true, 1, 0, Background, true},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", false, 2, 1, Lit, false},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", true, 2, 1, Lit, true},
      {"Icons\\n.pcx", nullptr, nullptr, false, 1, 0, Background, false},
      {"Icons\\n.pcx", nullptr, nullptr, false, 2, 0, Background, false},
      {nullptr, "Icons\\c.pcx", "Icons\\r.pcx", true, 0, 0, Background, true},
      {"Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx", false, 3, 0, Background, false},
      // A picture that cannot be read still counts as drawn.
      {"Icons\\missing.pcx", nullptr, nullptr, false, 0, 1, Background, false},
  };
  for (const Case& c : cases) {
    // Every row must hold for both values: OnlyClk matters to the radio group, not to the result,
    // the look or the icon's own state.
    for (unsigned char only_clk : {0, 1}) {
      SCOPED_TRACE(testing::Message()
                   << "choice " << c.choice << " depressed " << c.depressed_before << " OnlyClk "
                   << int(only_clk) << " normal " << (c.n ? c.n : "none"));
      Icon::CurrentDepressed = nullptr;  // the icon of the last case is gone
      Icon icon(200, 300, 25, 25);
      AddAll(icon, c.n, c.c, c.r);
      // Set directly rather than through Draw, so the starting state comes without any painting or
      // change to CurrentDepressed.
      icon.Depressed = c.depressed_before;
      Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Background);
      EXPECT_EQ(icon.Draw(c.choice, only_clk), c.result);
      EXPECT_EQ(Look(icon), c.look);
      EXPECT_EQ(icon.QueryState(), c.depressed_after);
      // The button covers 200..225 by 300..325, so columns 199 and 226 and row 299 lie just
      // outside it and catch a picture placed one pixel off.
      EXPECT_TRUE(AllOf(199, 199, 299, 326, Background)) << "nothing left of the button";
      EXPECT_TRUE(AllOf(199, 226, 299, 299, Background)) << "nothing above the button";
      EXPECT_TRUE(AllOf(226, 226, 299, 326, Background)) << "nothing right of the button";
    }
  }
}

// Depressing one icon with OnlyClk releases the one depressed before; a
// momentary press (OnlyClk clear) leaves the radio group alone.
TEST_F(IconTest, RadioBehaviour) {
  // The two buttons touch, with a ending at column 35 and b starting at 36, so drawing one too
  // wide would spoil the look of the other.
  Icon a(10, 50, 25, 25), b(36, 50, 25, 25);
  AddAll(a, "Icons\\n.pcx", "Icons\\c.pcx", "Icons\\r.pcx");
  AddAll(b, "Icons\\on.pcx", "Icons\\oc.pcx", nullptr);
  EXPECT_EQ(Icon::CurrentDepressed, nullptr);

  EXPECT_EQ(a.Draw(1, 1), 1);
  EXPECT_EQ(Icon::CurrentDepressed, &a);
  EXPECT_EQ(a.Draw(1, 1), 0) << "already depressed";
  EXPECT_EQ(Look(a), Clicked);

  EXPECT_EQ(b.Draw(1, 0), 1);
  EXPECT_EQ(Icon::CurrentDepressed, &a) << "a momentary press is not the current one";
  // Both icons are depressed at this point, but only a belongs to the group as its current icon.
  EXPECT_EQ(a.QueryState(), 1);
  EXPECT_EQ(Look(a), Clicked);
  EXPECT_EQ(Look(b), OtherClicked);

  // This release has to come before the next press: b is still depressed from the momentary one,
  // and Draw(1, 1) would return 0 without making it current.
  EXPECT_EQ(b.Draw(0, 1), 1);
  EXPECT_EQ(Icon::CurrentDepressed, &a) << "drawing normal does not touch the group";
  EXPECT_EQ(b.Draw(1, 1), 1);
  EXPECT_EQ(Icon::CurrentDepressed, &b);
  EXPECT_EQ(a.QueryState(), 0);
  // Nothing here draws a directly; pressing b both cleared its state and repainted it with its
  // normal picture.
  EXPECT_EQ(Look(a), Normal);
  EXPECT_EQ(b.QueryState(), 1);
  EXPECT_EQ(Look(b), OtherClicked);

  EXPECT_EQ(b.Draw(2, 1), 0) << "b has no highlighted picture";
  EXPECT_EQ(a.Draw(2, 1), 1);
  EXPECT_EQ(Icon::CurrentDepressed, &b) << "highlighting is only a look";
}

TEST_F(IconTest, AddImageKeepsOnlyTheLatestName) {
  Icon icon(200, 300, 25, 25);
  EXPECT_EQ(icon.AddImage("Icons\\n.pcx", 0), 1);
  EXPECT_EQ(icon.AddImage("Icons\\on.pcx", 0), 1);
  EXPECT_STREQ(icon.Img, "Icons\\on.pcx");
  // Replacing the normal name must not spill into the other two slots.
  EXPECT_EQ(icon.dImg, nullptr);
  EXPECT_EQ(icon.tImg, nullptr);
  icon.Draw(0, 0);
  EXPECT_EQ(Look(icon), OtherNormal);
}

TEST_F(IconTest, NamesAreCutTo31Characters) {
  const std::string kept = "Icons\\a_name_of_31_characters.p";  // 31 characters
  ASSERT_EQ(kept.size(), 31u);
  // Only the cut name exists on disk. Since Draw returns 1 even for a picture it cannot read, the
  // look checked at the end is what proves that the right file was opened.
  MakePicture(kept, 26, 26, Lit);
  Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Background);
  Icon icon(200, 300, 25, 25);
  const char* source = "Icons\\a_name_of_31_characters.pcx-and-more";
  icon.AddImage(source, 1);
  EXPECT_EQ(std::strlen(icon.dImg), 31u);
  EXPECT_NE(icon.dImg, source) << "an owned copy";
  EXPECT_EQ(icon.Draw(1, 0), 1);
  EXPECT_EQ(Look(icon), Lit) << "the picture of the cut name";
}

}  // namespace
