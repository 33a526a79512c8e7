// One pull-down menu driven by scripted mouse input: which item a press
// chooses, what the open box looks like, the help lines on the status line,
// and the screen put back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/headless.h"
#include "menus/menu.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/textfile.h"
#include "toolbar/colours.h"

namespace {

using screen_test::PaintPattern;
using screen_test::PatternAt;
using screen_test::Region;

// The tests queue mouse and key input as a script, let Drive open the menu and consume it, then
// check the returned item, the live screen and the snapshots the script took on the way. Drive
// returns the item's place counted from 1, or 0 when nothing was chosen. The script has to be
// queued before Drive is called, because Drive does not return until the menu is finished. Screen,
// pointer and typed keys are shared state that outlives a single call.
constexpr int Left = 100, Top = 26, Right = 200, Bottom = 44;

using screen_test::HelpFieldShowing;

class MenuTest : public ::testing::Test {
 protected:
  // The bar is painted before Init because Init prints the title straight onto it. The numbers
  // given to Add are command codes, read back through GetOp, and not what Drive returns.
  void SetUp() override {
    fg_setcolor(ColorGray);
    fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
    menu.Init(Left, Top, Right, Bottom, "Edit", ColorGray, ColorBlue, ColorBlack);
    menu.Add("Cut", 0);
    menu.Add("Copy", 1);
    menu.Add("Paste", 2);
  }
  Menu menu;
};

struct Press {
  int x, y, buttons;
  int item;
};

// Each item is 20 rows high, starting just below Bottom: y 45 to 64 is item 1, and y 70 gives (70
// - 45) / 20 + 1 = 2. Both side edges, x 100 and 200, count as inside. With three items y 105 is
// already outside, and a press there or on the title's other rows gives 0. Either button chooses.
TEST_F(MenuTest, ChoosesTheItemUnderThePointerAtThePress) {
  const Press cases[] = {
      {150, 45, 1, 1},  {150, 64, 1, 1},  {150, 65, 1, 2},  {150, 84, 1, 2}, {150, 85, 1, 3},
      {150, 104, 1, 3}, {150, 105, 1, 0}, {150, 300, 1, 0}, {99, 50, 1, 0},  {100, 50, 1, 1},
      {200, 50, 1, 1},  {201, 50, 1, 0},  {99, 35, 1, 0},   {150, 26, 1, 0}, {150, 5, 1, 0},
      {150, 70, 2, 2},  {150, 90, 3, 3},
  };
  for (const Press& c : cases) {
    // A press on the title first, at its lower left corner: it must not close the menu.
    kit::script("move 101 44\nbuttons 1\nbuttons 0\nmove " + std::to_string(c.x) + " " +
                std::to_string(c.y) + "\nwait 1\nbuttons " + std::to_string(c.buttons) +
                "\nbuttons 0\n");
    EXPECT_EQ(menu.Drive(1), c.item)
        << "press at " << c.x << "," << c.y << " buttons " << c.buttons;
  }
}

struct Gesture {
  const char* what;
  const char* script;
  int item;
};

// The press on the title that opened the menu, still down as Drive starts.
const char PressOnTitle[] = "move 150 35\nbuttons 1\nwait 2\n";

// While the press from the title is still down, letting go over an item chooses it, whereas
// letting go anywhere else leaves the menu open for another press. Esc and closing the window end
// it with 0, whether the button is down or up. A script that begins with "buttons 0" therefore
// releases on the title and turns the gesture into ordinary clicking.
TEST_F(MenuTest, HeldPressChoosesOnlyWhereItIsReleased) {
  const Gesture cases[] = {
      {"released over item 3, passing 1 and 2",
       "move 150 50\nwait 2\nmove 150 70\nwait 2\n"
       "move 150 95\nwait 2\nbuttons 0",
       3},
      {"released over item 1", "move 150 50\nwait 2\nbuttons 0", 1},
      {"released below the box, then a click on item 2",
       "move 150 50\nwait 2\nmove 150 300\nwait 2\nbuttons 0\nwait 2\nclick 150 70", 2},
      {"released beside the box, then a click outside",
       "move 400 60\nwait 2\nbuttons 0\n"
       "wait 2\nclick 400 60",
       0},
      {"back on the title, then a click on item 3",
       "move 150 70\nwait 2\nmove 150 35\n"
       "wait 2\nbuttons 0\nwait 2\nclick 150 90",
       3},
      {"a click on the title, then on item 2", "buttons 0\nwait 2\nclick 150 70", 2},
      {"a click on the title, a second press there dragged to item 1",
       "buttons 0\nwait 2\nbuttons 1\nwait 2\nmove 150 50\nwait 2\nbuttons 0", 1},
      {"the right button held from the title", "buttons 2\nmove 150 70\nwait 2\nbuttons 0", 2},
      {"Esc while held", "move 150 70\nwait 2\nkey esc\nwait 2\nbuttons 0", 0},
      {"Esc once released", "buttons 0\nmove 150 70\nwait 2\nkey esc", 0},
      {"the window closed while held", "move 150 70\nwait 2\nclose\nwait 2\nbuttons 0", 0},
      {"the window closed once released", "buttons 0\nmove 150 70\nwait 2\nclose", 0},
  };
  for (const Gesture& c : cases) {
    kit::script(std::string(PressOnTitle) + c.script + "\n");
    EXPECT_EQ(menu.Drive(1), c.item) << c.what;
    // A close is left for the main loop, which leaves through the exit.
    bool closed = std::string(c.script).find("close") != std::string::npos;
    EXPECT_EQ(closeasked(), closed ? 1 : 0) << c.what;
    // Input a gesture may have left unread, such as a release after Esc, must not run into the
    // next case.
    kit::script_clear();
  }
}

// Esc is taken from behind keys typed ahead; those wait, in their order,
// for what comes after the menu.
TEST_F(MenuTest, KeysTypedWhileOpenWaitForWhatComesNext) {
  kit::script(std::string(PressOnTitle) + "buttons 0\nwait 2\ntext ab\nkey left\nkey esc\n");
  EXPECT_EQ(menu.Drive(1), 0);
  EXPECT_EQ(kbchar(), 'a');
  EXPECT_EQ(kbchar(), 'b');
  // An extended key arrives as two reads, 0 and then its scan code, which is 75 for the left
  // arrow.
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 75);
  // Esc has been used up by the menu, so nothing is left after the arrow.
  EXPECT_EQ(kbhit(), 0);
}

TEST_F(MenuTest, HeldPressLightsTheItemAndKeepsTheMenuOpen) {
  PaintPattern();
  kit::script(std::string(PressOnTitle) +
              "move 150 70\nwait 20\nsnap held.pcx\n"
              "move 150 300\nwait 2\nbuttons 0\nwait 2\nsnap released.pcx\nkey esc\n");
  EXPECT_EQ(menu.Drive(1), 0);
  kit::PcxImage held = ReadPcx("held.pcx"), released = ReadPcx("released.pcx");
  // The probe at Left + 2 is left of the label, which starts at Left + 10, so it reads the band's
  // colour and not a letter.
  EXPECT_EQ(PixelAt(held, Left + 2, Bottom + 22), ColorBlue) << "item 2 lit";
  EXPECT_EQ(PixelAt(released, Left + 2, Bottom + 22), ColorWhite) << "item 2 no longer lit";
  EXPECT_EQ(PixelAt(released, Left + 100, Bottom + 30), ColorBlack) << "the box still open";
}

TEST_F(MenuTest, PutsTheScreenBackAndKeepsTheColour) {
  PaintPattern();
  std::vector<unsigned char> before(kit::screen(), kit::screen() + 800 * 600);
  // Drive draws in several colours of its own, so the caller's colour has to be put back at the
  // end.
  fg_setcolor(77);
  kit::script("move 150 70\nwait 1\nmove 300 300\nwait 1\nbuttons 1\nbuttons 0\n");
  EXPECT_EQ(menu.Drive(1), 0);
  EXPECT_EQ(fg_getcolor(), 77);
  std::vector<unsigned char> after(kit::screen(), kit::screen() + 800 * 600);
  std::vector<unsigned char> help = Region(HelpFieldLeft, HelpFieldRight, StatusFieldTop,
                                           StatusFieldBottom);
  // The help field holds the default text; everything else is as it was.
  for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y)
    for (int x = HelpFieldLeft; x <= HelpFieldRight; ++x)
      after[y * ScreenWidth + x] = before[y * ScreenWidth + x];
  EXPECT_TRUE(after == before);
  EXPECT_TRUE(help == HelpFieldShowing("For Help on functions hover mouse cursor"));
}

TEST_F(MenuTest, SavesTheBoxAreaOnePixelWiderAndHigher) {
  PaintPattern();
  kit::script("move 300 300\nbuttons 1\nbuttons 0\n");
  menu.Drive(1);
  kit::PcxImage saved = ReadPcx("mnusav.pcx");
  EXPECT_EQ(saved.width, 102);  // x Left..Left + 101
  EXPECT_EQ(saved.height, 62);  // y Bottom..Bottom + 20 x 3 + 1
  // The live screen is read after Drive has restored it, so this compares the file with the
  // pattern that was under the box. The ends are inclusive: Left to Left + 101 makes 102 columns,
  // one past the right edge at Left + 100.
  std::vector<unsigned char> under = Region(Left, Left + 101, Bottom, Bottom + 61);
  EXPECT_TRUE(saved.pixels == under);
}

TEST_F(MenuTest, OpenBoxShowsItemsEdgesAndTheHighlight) {
  PaintPattern();
  kit::script("move 150 75\nwait 2\nsnap open.pcx\nmove 300 300\nbuttons 1\nbuttons 0\n");
  menu.Drive(1);
  kit::PcxImage open = ReadPcx("open.pcx");
  EXPECT_EQ(PixelAt(open, Left + 50, Bottom), ColorWhite) << "top edge";
  EXPECT_EQ(PixelAt(open, Left, Bottom + 30), ColorWhite) << "left edge";
  EXPECT_EQ(PixelAt(open, Left + 100, Bottom + 30), ColorBlack) << "right edge";
  EXPECT_EQ(PixelAt(open, Left + 50, Bottom + 60), ColorBlack) << "bottom edge";
  EXPECT_EQ(PixelAt(open, Left + 50, Bottom + 20), ColorBlack) << "separator";
  // This column belongs to the saved area but not to the drawn box, so the background must still
  // show in it.
  EXPECT_EQ(PixelAt(open, Left + 101, Bottom + 30), PatternAt(Left + 101, Bottom + 30))
      << "beside the box";

  // Item 2 is highlighted: a blue band with its label in white.
  std::vector<unsigned char> band = Region(open, Left + 1, Left + 99, Bottom + 21, Bottom + 39);
  // White pixels prove that the label was printed, and the second count catches any colour that is
  // neither the label's nor the band's.
  int white = 0, other = 0;
  for (unsigned char p : band) {
    white += p == ColorWhite;
    other += p != ColorWhite && p != ColorBlue;
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(other, 0);

  // Item 1's label in black at (Left + 10, Bottom + 18), on white.
  fg_setcolor(ColorWhite);
  // The expected picture is drawn on the live screen with the same calls and compared with the
  // snapshot. The range stops short of the box edges and the separator at Bottom + 20.
  fg_rect(Left + 1, Left + 99, Bottom + 1, Bottom + 19);
  fg_setcolor(ColorBlack);
  fg_move(Left + 10, Bottom + 18);
  fg_print("Cut", 3);
  EXPECT_TRUE(Region(open, Left + 1, Left + 99, Bottom + 1, Bottom + 19) ==
              Region(Left + 1, Left + 99, Bottom + 1, Bottom + 19));
}

TEST_F(MenuTest, PostsEachItemsHelpLineAndTheHintOffTheItems) {
  // Line 2 is longer than 79 characters: its rest is read as line 3.
  std::string long_line(79, 'x');
  // Drive(1) reads Help2.txt, so the file number is one more than the argument. The fourth line
  // has no item to belong to and is never shown.
  WriteFile("Txt/Help2.txt", "Cut help\n" + long_line + "tail!!\nnot read\n");
  kit::script(
      "move 300 300\nwait 2\nsnap s0.pcx\n"
      "move 150 50\nwait 2\nsnap s1.pcx\n"
      "move 150 70\nwait 2\nsnap s2.pcx\n"
      "move 150 90\nwait 2\nsnap s3.pcx\n"
      "move 150 35\nwait 2\nsnap s4.pcx\n"
      "move 150 200\nwait 2\nsnap s5.pcx\n"
      "buttons 1\nbuttons 0\n");
  // The field is blanked first, so the hint in the first snapshot can only have come from Drive.
  fg_setcolor(ColorGray);
  fg_rect(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
  menu.Drive(1);
  const std::pair<const char*, std::string> expected[] = {
      {"s0.pcx", "For help hover over the menu options"},
      {"s1.pcx", "Cut help"},
      {"s2.pcx", long_line},
      {"s3.pcx", "tail!!"},
      {"s4.pcx", "tail!!"},  // on the title: item 3 is no longer lit, the line stays
      {"s5.pcx", "For help hover over the menu options"},
  };
  for (const auto& [file, text] : expected) {
    kit::PcxImage snap = ReadPcx(file);
    EXPECT_TRUE(Region(snap, HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom) ==
                HelpFieldShowing(text.c_str()))
        << file;
  }
}

TEST_F(MenuTest, MissingHelpFilePostsEmptyLines) {
  kit::script("move 150 50\nwait 2\nsnap s1.pcx\nmove 300 300\nbuttons 1\nbuttons 0\n");
  // With the default text already in the field, an empty field in the snapshot means that the menu
  // posted an empty line and did not just leave the field alone.
  StatBar.PostDefMessage();
  menu.Drive(4);  // "Txt\Help5.txt" does not exist
  EXPECT_TRUE(Region(ReadPcx("s1.pcx"), HelpFieldLeft, HelpFieldRight, StatusFieldTop,
                     StatusFieldBottom) == HelpFieldShowing(""));
}

// A line of exactly 79 characters is one line, and a DOS line end is one
// line end, also right after 78 characters: the later items keep their own
// help lines.
TEST_F(MenuTest, HelpLinesAtTheLimitStayOneLineEach) {
  const std::string x79(79, 'x'), y78(78, 'y');
  // Reading at most 79 characters at a time would leave the line end of the first line behind as
  // an empty line of its own. The third line is 78 characters plus a carriage return, again 79,
  // with the newline still to come. Either leftover would move the later items' help down by one.
  WriteFile("Txt/Help2.txt", x79 + "\n" + "two\r\n" + y78 + "\r\n" + "four\n");
  menu.Add("Undo", 3);
  kit::script(
      "move 150 50\nwait 2\nsnap s1.pcx\nmove 150 70\nwait 2\nsnap s2.pcx\n"
      "move 150 90\nwait 2\nsnap s3.pcx\nmove 150 110\nwait 2\nsnap s4.pcx\n"
      "move 300 300\nbuttons 1\nbuttons 0\n");
  menu.Drive(1);
  const std::pair<const char*, std::string> expected[] = {
      {"s1.pcx", x79}, {"s2.pcx", "two"}, {"s3.pcx", y78}, {"s4.pcx", "four"}};
  for (const auto& [file, text] : expected)
    EXPECT_TRUE(Region(ReadPcx(file), HelpFieldLeft, HelpFieldRight, StatusFieldTop,
                       StatusFieldBottom) == HelpFieldShowing(text.c_str()))
        << file;
}

// The status line holds the default text once a menu has closed, so the next
// opening posts the hint again when the pointer is off the items.
TEST_F(MenuTest, HintComesBackAtTheNextOpening) {
  const std::vector<unsigned char> hint = HelpFieldShowing("For help hover over the menu options");
  for (const char* file : {"first.pcx", "second.pcx"}) {
    // The pointer is off the items in both rounds. A menu that remembered its hint as already
    // posted would show the default text in the second snapshot.
    kit::script(std::string("move 300 300\nwait 2\nsnap ") + file + "\nbuttons 1\nbuttons 0\n");
    EXPECT_EQ(menu.Drive(1), 0);
    EXPECT_TRUE(Region(ReadPcx(file), HelpFieldLeft, HelpFieldRight, StatusFieldTop,
                       StatusFieldBottom) == hint)
        << file;
  }
}

// The press itself chooses item 1, but Drive waits for the release before returning. A caller that
// polls the mouse next then finds no button down and cannot take the same press for a new one.
TEST_F(MenuTest, ReturnsOnlyOnceTheButtonIsUp) {
  kit::script("move 150 50\nbuttons 1\nwait 40\nbuttons 0\n");
  EXPECT_EQ(menu.Drive(1), 1);
  int x, y, buttons;
  fg_mousepos(&x, &y, &buttons);
  EXPECT_EQ(buttons, 0);
}

struct TitleCase {
  const char* name;
  const char* shown;  // what Name keeps: at most 9 characters
};

TEST(MenuTitle, IsCentredInItsBoxAndCutToNineCharacters) {
  const TitleCase cases[] = {
      {"File", "File"}, {"ABCDEFGHI", "ABCDEFGHI"}, {"ABCDEFGHIJKL", "ABCDEFGHI"}, {"", ""}};
  for (const TitleCase& c : cases) {
    fg_setcolor(ColorGray);
    fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
    fg_setcolor(ColorBlack);
    int len = static_cast<int>(strlen(c.shown));
    // Characters are 8 pixels wide in a box 100 wide: "File" starts at 300 + (100 - 32) / 2 = 334,
    // and nine characters start at 314.
    fg_move(300 + (100 - 8 * len) / 2, 43);
    fg_print(c.shown, len);
    // The region reaches one row above and below the title's box, so drawing outside it fails too.
    // The bar is then repainted, so that Init cannot pass on the strength of the expected title.
    std::vector<unsigned char> expected = Region(300, 400, 25, 45);
    fg_setcolor(ColorGray);
    fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
    fg_setcolor(5);
    Menu m;
    m.Init(300, 26, 400, 44, c.name, ColorGray, ColorBlue, ColorBlack);
    EXPECT_STREQ(m.Name, c.shown);
    EXPECT_TRUE(Region(300, 400, 25, 45) == expected) << c.name;
    EXPECT_EQ(fg_getcolor(), 5);
  }
}

TEST(MenuTitle, OddWidthCentresWithTheFractionDropped) {
  fg_setcolor(ColorGray);
  fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
  fg_setcolor(ColorBlack);
  fg_move(300 + 38, 43);  // (101 - 24) / 2
  fg_print("abc", 3);
  std::vector<unsigned char> expected = Region(290, 410, 25, 45);
  fg_setcolor(ColorGray);
  fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
  Menu m;
  m.Init(300, 26, 401, 44, "abc", ColorGray, ColorBlue, ColorBlack);
  EXPECT_TRUE(Region(290, 410, 25, 45) == expected);
}

// Show paints the title white on blue and UnShow black on grey. Neither may move the pointer or
// leave it hidden.
TEST_F(MenuTest, ShowAndUnShowRepaintTheTitleAndKeepThePointer) {
  kit::script("move 620 410\n");
  menu.Show();
  EXPECT_EQ(kit::pointer_x(), 620);
  EXPECT_EQ(kit::pointer_y(), 410);
  EXPECT_TRUE(kit::pointer_shown());
  std::vector<unsigned char> lit = Region(Left, Right, Top, Bottom);
  int white = 0, other = 0;
  for (unsigned char p : lit) {
    white += p == ColorWhite;
    other += p != ColorWhite && p != ColorBlue;
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(other, 0);
  menu.UnShow();
  int black = 0;
  // The counter is shared by both passes and has to start again from zero.
  other = 0;
  for (unsigned char p : Region(Left, Right, Top, Bottom)) {
    black += p == ColorBlack;
    other += p != ColorBlack && p != ColorGray;
  }
  EXPECT_GT(black, 0);
  EXPECT_EQ(other, 0);
}

// Twelve items are added and the last two are dropped, so entry 9 is the one added with code 9.
// The label keeps its first 19 characters, including the blank at the end.
TEST(MenuItems, AreCutToTenItemsOfNineteenCharacters) {
  Menu m;
  m.Init(0, 26, 100, 44, "M", ColorGray, ColorBlue, ColorBlack);
  m.Add("A label far longer than the box", 7);
  for (int i = 1; i < 12; ++i) m.Add("x", i);
  EXPECT_EQ(m.ItemNo, 10);
  EXPECT_STREQ(m.Options[0], "A label far longer ");
  EXPECT_EQ(m.GetOp(0), 7);
  EXPECT_EQ(m.GetOp(9), 9);
  EXPECT_EQ(m.GetOp(10), -1) << "no such entry names no command";
  EXPECT_EQ(m.GetOp(-1), -1);
  // This menu is filled without Init, so a new Menu must start with no items. Entry 2 is within
  // the table but past the two items added, and still gives -1.
  Menu two;
  two.Add("a", 3);
  two.Add("b", 4);
  EXPECT_EQ(two.GetOp(1), 4);
  EXPECT_EQ(two.GetOp(2), -1);
}

}  // namespace
