// The menu bar: the menus it builds from the definition files (and from
// broken ones), the title under the pointer, and the result of a choice
// made with the mouse or opened by a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/headless.h"
#include "menus/menuhnd.h"
#include "shell/graphics.h"
#include "shell/keybhnd.h"
#include "tests/support/program.h"
#include "tests/support/rest.h"
#include "tests/support/screen.h"
#include "tests/support/textfile.h"
#include "toolbar/colours.h"

namespace {

using screen_test::Pixel;
using screen_test::Region;

// Drives a MenuHandler with scripted input and checks its fields, its return value and the pixels
// it draws. A test writes the definition files and paints the bar first, because constructing the
// handler reads the files and prints the titles. Input is queued with kit::script, then Pass polls
// the keyboard and runs the bar once. An open menu is served inside that single call, so a script
// that opens one must also hold the clicks that close it.
void PaintBar() {
  fg_setcolor(ColorGray);
  fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);
}

// Title k's box shows the highlight (blue) or not (grey), nothing else.
bool TitleLit(int k) { return Pixel(100 * k + 2, 28) == ColorBlue; }
// The sampled pixel stays clear of the letters: the longest title, 9 characters of 8 pixels,
// starts (100 - 72) / 2 = 14 pixels into its box, and the sample lies at 2.
bool TitleNormal(int k) { return Pixel(100 * k + 2, 28) == ColorGray; }

// Polls the keyboard as the main loop does, then the bar.
int Pass(MenuHandler& bar) {
  KeyBoardHnd.Handler();
  return bar.Handler(KeyBoardHnd.Get());
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A definition is a title, an item count, then that many pairs of label and command number.
    // Line ends, tabs and blanks all separate, as these four files show between them.
    WriteFile("Txt/Menu1.txt", "File 5\nNew 0 Open 1 Save 2\nSave_as 3 Exit 4\n");
    WriteFile("Txt/Menu2.txt", "Edit\t6 Cut 0 Copy 1 Paste 2 Undo 3 Redo 4 Clear 5");
    WriteFile("Txt/Menu3.txt", "Image 4 Resize 0 Rotate 1 Clip_in 2 Clip_out 3");
    WriteFile("Txt/Menu4.txt", "Help 9 a 0 b 1 c 2 d 3 e 4 f 5 g 6 h 7 i 8");
    PaintBar();
  }
};

TEST_F(MenuBarTest, BuildsEachMenuFromItsFile) {
  MenuHandler bar(4);
  EXPECT_EQ(bar.Hlt, -1);
  EXPECT_EQ(bar.Width, 100);
  EXPECT_STREQ(bar.Menus[0].Name, "File");
  EXPECT_EQ(bar.Menus[0].ItemNo, 5);
  EXPECT_STREQ(bar.Menus[0].Options[3], "Save as");
  EXPECT_EQ(bar.GetOp(0, 4), 4);
  EXPECT_EQ(bar.Menus[1].ItemNo, 6);
  EXPECT_EQ(bar.GetOp(1, 5), 5);
  EXPECT_STREQ(bar.Menus[2].Options[3], "Clip out");
  EXPECT_EQ(bar.Menus[3].ItemNo, 9);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(bar.Menus[k].Left, 100 * k);
    EXPECT_EQ(bar.Menus[k].Right, 100 * k + 100);
    EXPECT_EQ(bar.Menus[k].Top, 26);
    EXPECT_EQ(bar.Menus[k].Bottom, 44);
  }
  EXPECT_EQ(bar.GetOp(5, 0), -1) << "no such menu names no command";
}

TEST_F(MenuBarTest, TitlesKeepUnderscoresLabelsShowBlanks) {
  WriteFile("Txt/Menu1.txt", "My_File 1 Open_a_file 1");
  PaintBar();
  MenuHandler bar(1);
  EXPECT_STREQ(bar.Menus[0].Name, "My_File");
  // The title is copied before the bar is repainted, since the expected one is then drawn by hand
  // in the same place.
  std::vector<unsigned char> title = Region(0, 100, 26, 44);
  PaintBar();
  fg_setcolor(ColorBlack);
  fg_move((100 - 8 * 7) / 2, 43);
  fg_print("My_File", 7);
  EXPECT_TRUE(title == Region(0, 100, 26, 44)) << "the title as written, centred";

  // The snapshot is taken while the menu is open; the click at 300,300, away from the box, then
  // closes it so that Pass can return.
  kit::script("key alt+f\nwait 2\nsnap open.pcx\nmove 300 300\nbuttons 1\nbuttons 0\n");
  Pass(bar);
  kit::PcxImage open = ReadPcx("open.pcx");
  fg_setcolor(ColorWhite);
  fg_rect(1, 99, 45, 63);
  fg_setcolor(ColorBlack);
  fg_move(10, 62);
  fg_print("Open a file", 11);
  EXPECT_TRUE(Region(open, 1, 99, 45, 63) == Region(1, 99, 45, 63));
}

struct FileCase {
  const char* what;
  const char* text;
  const char* title;
  int items;
  const char* first_label;
  int first_op;
};

TEST(MenuDefinition, BrokenFilesAreCutToTheLimitsOrGiveAnEmptyMenu) {
  // The 60 letters must be consumed as one token though 19 are kept; otherwise the 7 would not be
  // read as the command.
  const std::string long_token = "T 1 " + std::string(60, 'L') + " 7";
  const std::string nine = "M 9 a 0 b 1 c 2 d 3 e 4 f 5 g 6 h 7 i 8";
  const std::string ten = "M 10 a 0 b 1 c 2 d 3 e 4 f 5 g 6 h 7 i 8 j 9";
  const std::string eleven = "M 11 a 0 b 1 c 2 d 3 e 4 f 5 g 6 h 7 i 8 j 9 k 0";
  // Overlong text is cut, to 9 characters for a title and 19 for a label, but a wrong count or
  // pair refuses the whole file: "T 3 a 1 b" loses its title and its good first pair too. A count
  // of 0 is valid and keeps the title.
  const FileCase cases[] = {
      {"title cut", "ABCDEFGHIJKLM 1 x 3", "ABCDEFGHI", 1, "x", 3},
      {"label cut", "T 1 A_label_far_longer_than_the_box 2", "T", 1, "A label far longer ", 2},
      {"token cut", long_token.c_str(), "T", 1, "LLLLLLLLLLLLLLLLLLL", 7},
      // The result 10 x menu + item runs nine items at most: more are refused.
      {"nine items kept", nine.c_str(), "M", 9, "a", 0},
      {"ten items refused", ten.c_str(), "", 0, "", 0},
      {"eleven items refused", eleven.c_str(), "", 0, "", 0},
      {"what follows is not read", "T 1 a 3 junk ### 1 2", "T", 1, "a", 3},
      {"op beyond the table is kept", "T 1 a 42", "T", 1, "a", 42},
      {"no items", "T 0", "T", 0, "", 0},
      {"empty file", "", "", 0, "", 0},
      {"count missing", "T", "", 0, "", 0},
      {"count no number", "T x a 1", "", 0, "", 0},
      {"count half a number", "T 2x a 1 b 2", "", 0, "", 0},
      {"negative count", "T -1", "", 0, "", 0},
      {"pairs end early", "T 3 a 1 b", "", 0, "", 0},
      {"op no number", "T 2 a one b 2", "", 0, "", 0},
      {"op out of range of int", "T 1 a 99999999999999999999", "", 0, "", 0},
  };
  for (const FileCase& c : cases) {
    WriteFile("Txt/Menu1.txt", c.text);
    PaintBar();
    MenuHandler bar(1);
    const Menu& m = bar.Menus[0];
    EXPECT_STREQ(m.Name, c.title) << c.what;
    EXPECT_EQ(m.ItemNo, c.items) << c.what;
    if (c.items > 0) {
      EXPECT_STREQ(m.Options[0], c.first_label) << c.what;
      EXPECT_EQ(bar.GetOp(0, 0), c.first_op) << c.what;
    }
  }
}

TEST(MenuDefinition, MissingFileGivesAnEmptyMenuThatOpensAndCloses) {
  PaintBar();
  MenuHandler bar(5);  // there is no "Txt\Menu5.txt"
  EXPECT_STREQ(bar.Menus[4].Name, "");
  EXPECT_EQ(bar.Menus[4].ItemNo, 0);
  // Region includes both ends: 401 to 499 is 99 columns and 25 to 45 is 21 rows.
  EXPECT_TRUE(Region(401, 499, 25, 45) == std::vector<unsigned char>(99 * 21, ColorGray))
      << "no title printed";
  // The first click opens the empty menu, the second lands just below the title's box, where a
  // first item would be, and must choose nothing.
  kit::script("move 450 35\nbuttons 1\nbuttons 0\nmove 450 46\nwait 1\nbuttons 1\nbuttons 0\n");
  EXPECT_EQ(bar.Handler(-1), 0);
  EXPECT_EQ(bar.Hlt, -1);
}

TEST_F(MenuBarTest, TitleUnderThePointerIsLitOneAtATime) {
  MenuHandler bar(4);
  kit::script("move 150 35\n");
  EXPECT_EQ(Pass(bar), 0);
  EXPECT_EQ(bar.Hlt, 1);
  EXPECT_TRUE(TitleLit(1));
  kit::script("move 350 35\n");
  Pass(bar);
  EXPECT_EQ(bar.Hlt, 3);
  EXPECT_TRUE(TitleLit(3));
  EXPECT_TRUE(TitleNormal(1));
  kit::script("move 350 44\n");  // the title's box is open at its edges
  Pass(bar);
  EXPECT_EQ(bar.Hlt, -1);
  EXPECT_TRUE(TitleNormal(3));
  std::vector<unsigned char> below = Region(200, 300, 45, 200);
  kit::script("rdown 250 35\n");
  EXPECT_EQ(Pass(bar), 0) << "only the left button opens a menu";
  EXPECT_EQ(bar.Hlt, 2);
  EXPECT_TRUE(Region(200, 300, 45, 200) == below) << "no box below the title";
}

struct Choice {
  const char* script;
  int result;
};

TEST_F(MenuBarTest, ResultIsTenTimesThePlacePlusTheItem) {
  MenuHandler bar(4);
  // Rows are 20 pixels high from y 45, and items count from 1 while menus count from 0. At y 100,
  // (100 - 45) / 20 gives 2, so item 3; under x 250, menu 2, the result is 23. The third case
  // clicks beside the open box and gets 0. The last holds the button from the title down to the
  // item and chooses on release.
  const Choice cases[] = {
      {"move 250 35\nbuttons 1\nbuttons 0\nmove 250 100\nwait 1\nbuttons 1\nbuttons 0", 23},
      {"move 50 35\nbuttons 1\nbuttons 0\nmove 50 140\nwait 1\nbuttons 1\nbuttons 0", 5},
      {"move 50 35\nbuttons 1\nbuttons 0\nmove 150 60\nwait 1\nbuttons 1\nbuttons 0", 0},
      {"move 350 35\nbuttons 1\nbuttons 0\nmove 350 220\nwait 1\nbuttons 1\nbuttons 0", 39},
      {"move 150 35\nbuttons 1\nmove 150 70\nwait 1\nbuttons 0", 12},
  };
  for (const Choice& c : cases) {
    Rest();
    kit::script(std::string(c.script) + "\n");
    EXPECT_EQ(Pass(bar), c.result) << c.script;
    EXPECT_EQ(bar.Hlt, -1);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(TitleNormal(k)) << c.script;
  }
}

TEST_F(MenuBarTest, KeysOpenTheirMenuWhereverThePointerIs) {
  MenuHandler bar(4);
  const Choice cases[] = {
      {"key alt+f\nmove 50 70\nwait 1\nbuttons 1\nbuttons 0", 2},
      {"key alt+e\nmove 150 70\nwait 1\nbuttons 1\nbuttons 0", 12},
      {"key alt+t\nmove 250 50\nwait 1\nbuttons 2\nbuttons 0", 21},
      {"key alt+h\nmove 350 90\nwait 1\nbuttons 1\nbuttons 0", 33},
      {"key !\nmove 50 50\nwait 1\nbuttons 1\nbuttons 0", 1},
      {"key alt+e\nmove 600 400\nwait 1\nbuttons 1\nbuttons 0", 0},
  };
  for (const Choice& c : cases) {
    Rest();
    // The pointer starts right of the four titles, which end at x 400, and below the bar, so only
    // the key can open the menu. Alt+T opens menu 2, where y 50 is item 1, giving 21; that case
    // chooses with button value 2 instead of 1.
    kit::script(std::string("move 600 400\n") + c.script + "\n");
    EXPECT_EQ(Pass(bar), c.result) << c.script;
    EXPECT_EQ(bar.Hlt, -1);
  }
}

TEST_F(MenuBarTest, KeyThatSelectsNoMenuLeavesTheTitlesAlone) {
  MenuHandler bar(4);
  kit::script("move 150 35\n");
  Pass(bar);
  ASSERT_TRUE(TitleLit(1));
  for (const char* key : {"key a", "key alt+x", "key f4", "key up"}) {
    // The pointer leaves the title in the same pass that brings the key. The highlight must stay
    // on title 1 even so, because a pass with a key does not look at the pointer.
    kit::script(std::string("move 600 400\n") + key + "\n");
    EXPECT_EQ(Pass(bar), 0) << key;
    EXPECT_EQ(bar.Hlt, 1) << key;
    EXPECT_TRUE(TitleLit(1)) << key;
  }
  kit::script("wait 1\n");
  Pass(bar);
  EXPECT_EQ(bar.Hlt, -1) << "without a key the pointer counts again";
}

}  // namespace
