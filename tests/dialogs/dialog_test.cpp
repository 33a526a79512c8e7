// The modal boxes driven by scripted keys and mouse: what each input line
// accepts, the buttons, the About box, the screen and colour put back, and
// that a box returns only once the button that closed it is up.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "kit/console.h"
#include "kit/headless.h"
#include "kit/internal.h"
#include "kit/keys.h"
#include "kit/pcx.h"
#include "shell/graphics.h"
#include "tests/support/program.h"
#include "tests/support/rest.h"
#include "tests/support/screen.h"
#include "toolbar/colours.h"

namespace {

namespace fs = std::filesystem;

// Each picture of the boxes in a colour of its own, so the screen tells
// which one is drawn where.
constexpr int DlgColour = 20, OkCanColour = 21, AboutColour = 22;
// A button has separate pictures for up, pressed and lit under the pointer, so one pixel read from
// inside it tells the button's state as well as its place.
constexpr int OkNormal = 30, OkDown = 31, OkLit = 32;
constexpr int CanNormal = 40, CanDown = 41, CanLit = 42;
constexpr int ExitNormal = 50, ExitDown = 51, ExitLit = 52;

// Encodes one flat colour with the current palette. ASSERT_TRUE in a helper returns from the
// helper alone: after a failed write the test is marked failed, but the caller carries on.
void WriteSolid(const char* path, int w, int h, int colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, static_cast<uint8_t>(colour));
  ASSERT_TRUE(
      kit::write_file_atomic(path, kit::pcx_encode(w, h, pixels.data(), w, kit::palette())));
}

// The pictures go into the test's own directory, which is read first.
void WritePictures() {
  // The paths are relative, so the current directory has to be the test's own by now. A directory
  // left from an earlier call is no error.
  fs::create_directories("Icons");
  // The size fixes the corners that the layout test probes: drawn at 227,207 the picture ends at
  // 227+348-1 = 574 and 207+187-1 = 393.
  WriteSolid("Icons/Dlg.pcx", 348, 187, DlgColour);
  WriteSolid("Icons/DlgOkCan.pcx", 348, 187, OkCanColour);
  // Drawn at 190,123 this one ends at 609,477, so it covers the whole area of the other boxes as
  // well.
  WriteSolid("Icons/About.pcx", 420, 355, AboutColour);
  WriteSolid("Icons/oknrm.pcx", 76, 24, OkNormal);
  WriteSolid("Icons/okclk.pcx", 76, 24, OkDown);
  WriteSolid("Icons/okhlt.pcx", 76, 24, OkLit);
  WriteSolid("Icons/cannrm.pcx", 76, 24, CanNormal);
  WriteSolid("Icons/canclk.pcx", 76, 24, CanDown);
  WriteSolid("Icons/canhlt.pcx", 76, 24, CanLit);
  // The exit button's picture is smaller than its sensitive rectangle, so
  // it stays inside the saved area of the boxes.
  WriteSolid("Icons/ExitIco.pcx", 20, 16, ExitNormal);
  WriteSolid("Icons/ExitDIco.pcx", 20, 16, ExitDown);
  WriteSolid("Icons/ExitTIco.pcx", 20, 16, ExitLit);
}

using screen_test::PaintPattern;
using screen_test::PatternAt;
using screen_test::Region;
using screen_test::Screen;

// The input line of each caller's box.
struct Box {
  // The text the line starts with. Typing goes into it at CursorPos, so a prefix and an ending can
  // surround what is typed.
  const char* DefMsg;
  // CursorPos is also where backspace stops. TypeIp picks the accepted characters: 0 for file
  // names, 1 for numbers, 2 for text. SizeIp limits the typed characters and leaves DefMsg out of
  // the count.
  int CursorPos, TypeIp, SizeIp;
};
// Position 5 lies between "Pics\" and ".pcx", so typing abc gives "Pics\abc.pcx" and backspace
// cannot eat into the directory.
const Box FileName{"Pics\\.pcx", 5, 0, 8};
const Box Number{"", 0, 1, 6};
const Box Text{"", 0, 2, 15};

// The script is queued first because Show does not return until a key, a click or a close has
// ended the box. The result is 0 for OK, 1 for Cancel and 2 for the exit button.
int RunShow(const Box& box, const std::string& script, char* buffer) {
  kit::script(script);
  return DialogBox.Show("Save", "Enter the file name : ", "Name:", buffer, box.DefMsg,
                        box.CursorPos, box.TypeIp, box.SizeIp);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePictures();
    DialogBox.Init();
    // A pointer resting on a button would show its lit picture where the layout tests expect the
    // normal one.
    kit::script("move 100 100\n");  // away from the buttons
  }
};

// The script leaves out its last newline, which the loop adds. The text is what the buffer holds
// afterwards, whichever key ended the box.
struct KeyCase {
  const char* what;
  // A reference, so it may name only boxes that outlive the table, as the constants above do.
  const Box& box;
  const char* script;
  int result;
  const char* text;
};

TEST_F(DialogTest, InputLineTakesWhatItsTypeAccepts) {
  // Refused characters do not use up room: "a.b c!Z-_9/" is eleven keys, yet the 9 still gets in
  // as the seventh accepted one. Backspace gives room back: after abcdefgh and one backspace the y
  // fits and the z is refused.
  const KeyCase cases[] = {
      {"untouched", FileName, "key enter", 0, "Pics\\.pcx"},
      {"typed before .pcx", FileName, "text abc\nkey enter", 0, "Pics\\abc.pcx"},
      {"ninth refused", FileName, "text abcdefghi\nkey enter", 0, "Pics\\abcdefgh.pcx"},
      {"file-name characters", FileName, "text a.b c!Z-_9/\nkey enter", 0, "Pics\\abcZ-_9.pcx"},
      {"backspace stops at Pics\\", FileName,
       "text ab\nkey backspace\nkey backspace\nkey backspace\nkey enter", 0, "Pics\\.pcx"},
      {"backspace then type", FileName, "text abc\nkey backspace\ntext x\nkey enter", 0,
       "Pics\\abx.pcx"},
      {"room again after backspace", FileName, "text abcdefgh\nkey backspace\ntext yz\nkey enter",
       0, "Pics\\abcdefgy.pcx"},
      {"esc keeps the text", FileName, "text ab\nkey esc", 1, "Pics\\ab.pcx"},
      {"ctrl+enter confirms", FileName, "text q\nkey ctrl+enter", 0, "Pics\\q.pcx"},
      // Extended keys type nothing, their scan codes least of all (Left is
      // 75, "K"; Alt+X is 45, "-"); typing goes on after them.
      {"arrows, home, end, del", FileName,
       "text a\nkey left\nkey right\nkey up\nkey down\nkey home\nkey end\nkey del\ntext b\n"
       "key enter",
       0, "Pics\\ab.pcx"},
      {"function and alt keys", FileName, "key f1\nkey f10\nkey alt+x\nkey alt+f\nkey enter", 0,
       "Pics\\.pcx"},
      {"number characters", Number, "text 1.5a-e 2\nkey enter", 0, "1.52"},
      {"seventh digit refused", Number, "text 1234567\nkey enter", 0, "123456"},
      {"extended keys in a number", Number, "key up\nkey 0 52\nkey 0 46\ntext 1\nkey enter", 0,
       "1"},
      {"extended keys in a text", Text,
       "key left\nkey alt+x\nkey pgup\nkey ins\nkey f2\ntext x\nkey enter", 0, "x"},
      {"text takes a space", Text, "text Hi there~\nkey enter", 0, "Hi there~"},
      {"sixteenth refused", Text, "text 0123456789abcdefg\nkey enter", 0, "0123456789abcde"},
      {"control and high codes refused", Text, "key tab\nkey 200 0\nkey 127 0\nkey enter", 0, ""},
      {"backspace on empty text", Text, "key backspace\ntext a\nkey esc", 1, "a"},
  };
  for (const KeyCase& c : cases) {
    char buffer[128];
    // Leaves no terminating zero in the buffer, so the comparison holds only if Show writes both
    // the text and its end, even for an empty line.
    memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(RunShow(c.box, std::string(c.script) + "\n", buffer), c.result) << c.what;
    EXPECT_STREQ(buffer, c.text) << c.what;
  }
}

struct ClickCase {
  const char* what;
  const char* script;
  int result;
};

// OK spans 404 to 479 and 350 to 373, so 479,373 is its last pixel, and 482 falls in the gap
// before Cancel at 485. Rows whose click must do nothing end with Esc: a click wrongly taken by OK
// would give 0 instead of 1. In "buttons 3" left and right are down together.
const ClickCase ButtonCases[] = {
    {"OK", "click 440 360", 0},
    {"OK, lower right corner", "click 479 373", 0},
    {"Cancel", "click 520 360", 1},
    {"exit", "click 550 215", 2},
    {"between OK and Cancel", "click 482 360\nkey esc", 1},
    {"right button", "rclick 440 360\nkey esc", 1},
    {"both buttons", "move 440 360\nbuttons 3\nbuttons 0\nkey esc", 1},
};

TEST_F(DialogTest, TextBoxButtonsTakeTheLeftButtonAlone) {
  for (const ClickCase& c : ButtonCases) {
    char buffer[128];
    EXPECT_EQ(RunShow(FileName, std::string(c.script) + "\n", buffer), c.result) << c.what;
  }
}

// The question box shares its button places and results with the text box, so the same table
// serves both.
TEST_F(DialogTest, QuestionBoxButtonsTakeTheLeftButtonAlone) {
  for (const ClickCase& c : ButtonCases) {
    kit::script(std::string(c.script) + "\n");
    EXPECT_EQ(DialogBox.ShowOkCancel("Save?", "File not saved, Save now?"), c.result) << c.what;
  }
}

TEST_F(DialogTest, QuestionBoxAnswersEnterAndEscOnly) {
  // 13, 27 and 10 are the character codes of Enter, Esc and Ctrl+Enter. After a leading 0 they are
  // scan codes of other keys, which the box has to pass over until the real Enter.
  const ClickCase cases[] = {
      {"enter", "key enter", 0},
      {"ctrl+enter", "key ctrl+enter", 0},
      {"esc", "key esc", 1},
      {"other keys ignored", "text yn\nkey backspace\nkey left\nkey enter", 0},
      {"other keys, then esc", "text 1\nkey f1\nkey esc", 1},
      {"extended codes like enter and esc", "key 0 13\nkey 0 27\nkey 0 10\nkey enter", 0},
  };
  for (const ClickCase& c : cases) {
    kit::script(std::string(c.script) + "\n");
    EXPECT_EQ(DialogBox.ShowOkCancel("Overwrite?", "File Exists, Overwrite?"), c.result) << c.what;
  }
}

// Input that arrives all at once, as a busy machine hands a window a click
// and the key typed right after it in one go.
class AllAtOnce : public kit::Backend {
 public:
  bool open(std::string*) override { return true; }
  void close() override {}
  void poll(std::vector<kit::InputEvent>& events, double) override {
    events.insert(events.end(), arriving.begin(), arriving.end());
    arriving.clear();
  }
  void present(const kit::Frame&) override {}
  void warp(int, int) override {}
  double now_ms() override { return clock += 1; }
  void sleep_ms(double ms) override { clock += ms; }
  bool headless() const override { return true; }

  std::vector<kit::InputEvent> arriving;
  double clock = 0;
};

// A key that comes with the click closing a box is no answer to the box:
// it stays queued for what runs next (an F9 after Cancel takes its snapshot).
TEST_F(DialogTest, AKeyTypedWithTheClosingClickIsLeftForWhatComesNext) {
  auto* window = new AllAtOnce;
  delete kit::state().backend;
  kit::state().backend = window;
  window->arriving = {kit::InputEvent::moved(520, 360), kit::InputEvent::pressed(1),
                      kit::InputEvent::typed(0, ScanF9), kit::InputEvent::pressed(0)};
  EXPECT_EQ(DialogBox.ShowOkCancel("Save?", "File not saved, Save now?"), 1);
  ASSERT_TRUE(kbhit());
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), ScanF9);
}

TEST_F(DialogTest, ButtonLightsUpUnderThePointerAndPressesWithoutTouchingTheToolBar) {
  // A tool icon pressed the way the tool bar presses it.
  Icon tool(0, 50, 25, 25);
  // Image 0 is the raised state and image 1 the pressed one. Any two pictures would do here.
  tool.AddImage("Icons\\oknrm.pcx", 0);
  tool.AddImage("Icons\\okclk.pcx", 1);
  tool.Draw(1, 1);
  // The checks at the end compare against this state, so they would prove nothing if the tool were
  // not the depressed icon beforehand.
  ASSERT_EQ(Icon::CurrentDepressed, &tool);

  // One run passes through four stages: pointer on OK, away from it, on Cancel, then the click
  // that closes the box. The waits let the box redraw before a snap.
  kit::script(
      "move 440 360\nwait 2\nsnap lit.pcx\nmove 100 100\nwait 2\nsnap off.pcx\n"
      "move 520 360\nwait 2\nsnap cancel.pcx\nclick 440 360\n");
  char buffer[128];
  EXPECT_EQ(DialogBox.Show("T", "M", "C", buffer, "", 0, 2, 15), 0);
  kit::PcxImage lit = ReadPcx("lit.pcx"), off = ReadPcx("off.pcx"), cancel = ReadPcx("cancel.pcx");
  // 404,350 and 485,350 are the top left pixels of OK and Cancel. The pictures are flat, so one
  // pixel is enough.
  EXPECT_EQ(PixelAt(lit, 404, 350), OkLit);
  EXPECT_EQ(PixelAt(off, 404, 350), OkNormal);
  EXPECT_EQ(PixelAt(cancel, 485, 350), CanLit);
  EXPECT_EQ(PixelAt(cancel, 404, 350), OkNormal);
  // The icon keeps its last drawn state after the box has closed, which is how the press can still
  // be seen here.
  EXPECT_EQ(DialogBox.icOk.QueryState(), 1) << "OK was drawn pressed";
  // Pressing a box button must not register it as the depressed icon, or the selected tool would
  // lose its place in the tool bar.
  EXPECT_EQ(Icon::CurrentDepressed, &tool);
  EXPECT_EQ(tool.QueryState(), 1);
}

TEST_F(DialogTest, RightButtonLeavesTheButtonUp) {
  // The button is held for a while, so the box has time to see it down and would draw OK pressed
  // if it reacted.
  kit::script("rdown 440 360\nwait 20\nup\nkey esc\n");
  DialogBox.ShowOkCancel("Save?", "File not saved, Save now?");
  EXPECT_EQ(DialogBox.icOk.QueryState(), 0);
}

// What a text looks like printed on a plain background.
std::vector<unsigned char> Printed(int x, int y, const char* text, int colour, int background,
                                   int width) {
  // Draws on the live screen and leaves its colour and pixels there, so the box must be snapped
  // before this is called. Characters are 8 wide: "Save" takes 4*8 = 32.
  fg_setcolor(background);
  fg_rect(x, x + width - 1, y - 13, y);
  fg_setcolor(colour);
  fg_move(x, y);
  fg_print(text, static_cast<int>(strlen(text)));
  return Region(x, x + width - 1, y - 13, y);
}

TEST_F(DialogTest, TextBoxLayout) {
  // Typing ab, deleting b and adding cd must leave "acd", which also makes the field redraw over a
  // deleted letter.
  kit::script("text ab\nkey backspace\ntext cd\nwait 2\nsnap box.pcx\nkey enter\n");
  char buffer[128];
  DialogBox.Show("Save", "Enter the file name : ", "Name:", buffer, "Pics\\.pcx", 5, 0, 8);
  kit::PcxImage box = ReadPcx("box.pcx");
  EXPECT_EQ(PixelAt(box, 227, 207), DlgColour);
  EXPECT_EQ(PixelAt(box, 574, 393), DlgColour);
  EXPECT_EQ(PixelAt(box, 404, 350), OkNormal);
  EXPECT_EQ(PixelAt(box, 485, 350), CanNormal);
  EXPECT_EQ(PixelAt(box, 547, 211), ExitNormal);
  EXPECT_TRUE(Region(box, 267, 267 + 31, 217, 230) ==
              Printed(267, 230, "Save", ColorWhite, DlgColour, 32));
  EXPECT_TRUE(Region(box, 284, 284 + 175, 264, 277) ==
              Printed(284, 277, "Enter the file name : ", ColorBlack, DlgColour, 176));
  EXPECT_TRUE(Region(box, 236, 236 + 39, 304, 317) ==
              Printed(236, 317, "Name:", ColorBlack, DlgColour, 40));

  // The field: white, the text, and the cursor line's "_" under index 8.
  fg_setcolor(ColorWhite);
  fg_rect(287, 557, 297, 315);
  fg_setcolor(ColorBlack);
  fg_move(287, 315);
  // The text before the cursor, "Pics\acd", has 8 characters, so the "_" goes 64 pixels to the
  // right of 287, under the dot.
  fg_print("Pics\\acd.pcx", 12);
  fg_move(287 + 8 * 8, 315);
  fg_print("_", 1);
  // Compares the whole field and not just the letters, so remains of the deleted b or of an
  // earlier cursor would show.
  EXPECT_TRUE(Region(box, 287, 557, 297, 315) == Region(287, 557, 297, 315));
}

// Each box run once over a painted screen, closed as given.
struct BoxRun {
  const char* what;
  // A common signature lets one loop drive boxes that take different arguments.
  int (*run)(const std::string& script);
  // Must have the form "click X Y" and a newline, because one test cuts off the first six
  // characters to get the position.
  const char* close;
};

int RunTextBox(const std::string& script) {
  char buffer[128];
  return RunShow(FileName, script, buffer);
}
int RunQuestion(const std::string& script) {
  kit::script(script);
  return DialogBox.ShowOkCancel("Save?", "File not saved, Save now?");
}
// About's own box, with its result (About itself gives none).
int RunAbout(const std::string& script) {
  kit::script(script);
  // The button places count from the picture's corner: 190+332 and 123+317 put OK at 522,440, and
  // 190+391 and 123+3 put the exit button at 581,126.
  return DialogBox.SingPicOkBox("Icons\\About.pcx", 190, 123, 332, 317, 391, 3, 419, 354);
}

const BoxRun Boxes[] = {
    {"text box", RunTextBox, "click 440 360\n"},
    {"question box", RunQuestion, "click 440 360\n"},
    {"picture box", RunAbout, "click 530 450\n"},
};

TEST_F(DialogTest, EveryBoxPutsBackTheScreenAndTheColourAndDropsItsFile) {
  for (const BoxRun& b : Boxes) {
    // A patterned background shows a restored area that is shifted or incomplete, which a plain
    // one would hide.
    PaintPattern();
    std::vector<unsigned char> before = Screen();
    // Set after painting and right before the box, so the value found later can only have been
    // kept or put back by the box.
    fg_setcolor(77);
    EXPECT_EQ(b.run(std::string("text a\nwait 2\nsnap open.pcx\n") + b.close), 0) << b.what;
    EXPECT_TRUE(Screen() == before) << b.what;
    EXPECT_EQ(fg_getcolor(), 77) << b.what;
    EXPECT_FALSE(FileExists("dlgtmp.pcx")) << b.what;
    // The point lies inside all three boxes. Without this check a box that drew nothing would pass
    // the screen comparison.
    EXPECT_NE(PixelAt(ReadPcx("open.pcx"), 300, 250), PatternAt(300, 250))
        << b.what << ": the box was drawn";
  }
}

TEST_F(DialogTest, EveryBoxReturnsOnlyOnceTheButtonIsUp) {
  for (const BoxRun& b : Boxes) {
    PaintPattern();
    std::vector<unsigned char> before = Screen();
    std::string press = std::string(b.close).substr(6);  // "click X Y" without "click "
    // The left button stays down long after the press, with a snap in between. A box that returned
    // on the press would leave the button still reported as down below.
    EXPECT_EQ(b.run("move " + press + "buttons 1\nwait 5\nsnap held.pcx\nwait 40\nbuttons 0\n"), 0)
        << b.what;
    int x, y, buttons;
    fg_mousepos(&x, &y, &buttons);
    EXPECT_EQ(buttons, 0) << b.what;
    // The box closed on the press, as before: while the button was held
    // the screen under it was already back.
    kit::PcxImage held = ReadPcx("held.pcx");
    EXPECT_TRUE(held.pixels == before) << b.what;
  }
}

// Closed by a key, a box waits for no button: a click right after Enter is
// the next gesture's, and reaches what lies under the box.
TEST_F(DialogTest, AClickRightAfterEnterIsNotSwallowed) {
  for (const BoxRun& b : Boxes) {
    b.run("key enter\nclick 200 200\nwait 20\n");
    bool pressed = false;
    for (int poll = 0; poll < 5 && !pressed; ++poll) {
      int x, y, buttons;
      fg_mousepos(&x, &y, &buttons);
      pressed = buttons == 1 && x == 200 && y == 200;
    }
    EXPECT_TRUE(pressed) << b.what;
    Rest();
  }
}

// The close stays waiting for the main loop, which leaves through the exit.
TEST_F(DialogTest, ClosingTheWindowCancelsEveryBoxAndTypesNothing) {
  const struct {
    const char* what;
    int (*run)(const std::string& script);
    // The picture box has no Cancel, so a close gives the result of its exit button.
    int result;
  } cases[] = {
      {"text box", RunTextBox, 1}, {"question box", RunQuestion, 1}, {"picture box", RunAbout, 2}};
  for (const auto& c : cases) {
    PaintPattern();
    std::vector<unsigned char> before = Screen();
    EXPECT_EQ(c.run("text a\nmove 300 250\nwait 2\nclose\n"), c.result) << c.what;
    EXPECT_TRUE(Screen() == before) << c.what;
    // The box reacts to the close without using it up.
    EXPECT_TRUE(closeasked()) << c.what;
    // Otherwise the close still waiting would cancel the next box before it had read its keys.
    kit::script_clear();
  }
  char buffer[128];
  EXPECT_EQ(RunShow(FileName, "text a\nclose\n", buffer), 1);
  // What was typed before the close stays in the buffer, as it does with Esc.
  EXPECT_STREQ(buffer, "Pics\\a.pcx");
}

TEST_F(DialogTest, AboutIgnoresEscAndEnterGivesMinusOne) {
  // Enter gives -1 and a click on OK gives 0, so the two can be told apart. The rows that begin
  // with an ignored input end with Enter, and -1 shows that nothing earlier closed the box.
  const ClickCase cases[] = {
      {"enter after esc", "key esc\ntext x\nkey enter", -1},
      {"ctrl+enter", "key ctrl+enter", -1},
      {"OK", "click 522 440", 0},
      {"exit", "click 585 130", 2},
      {"right button on OK", "rclick 530 450\nkey enter", -1},
  };
  for (const ClickCase& c : cases) {
    EXPECT_EQ(RunAbout(std::string(c.script) + "\n"), c.result) << c.what;
  }
}

TEST_F(DialogTest, AboutBoxLayoutAndButtonsPutBack) {
  kit::script("wait 2\nsnap about.pcx\nkey enter\n");
  DialogBox.About();
  kit::PcxImage about = ReadPcx("about.pcx");
  EXPECT_EQ(PixelAt(about, 190, 123), AboutColour);
  EXPECT_EQ(PixelAt(about, 609, 477), AboutColour);
  EXPECT_EQ(PixelAt(about, 522, 440), OkNormal);
  EXPECT_EQ(PixelAt(about, 581, 126), ExitNormal);
  // This is where the other boxes have Cancel, and it lies inside the picture.
  EXPECT_EQ(PixelAt(about, 485, 350), AboutColour) << "no Cancel button";
  // The box borrows the shared buttons and moves them, so it has to restore their rectangles, or
  // the next text box would find OK in the wrong place. The exit button's rectangle is 76 by 24,
  // 547 to 622 and 211 to 234, although its picture is smaller.
  const Icon& ok = DialogBox.icOk;
  const Icon& exit = DialogBox.icExit;
  EXPECT_EQ(ok.Left, 404);
  EXPECT_EQ(ok.Top, 350);
  EXPECT_EQ(ok.Right, 479);
  EXPECT_EQ(ok.Bottom, 373);
  EXPECT_EQ(exit.Left, 547);
  EXPECT_EQ(exit.Top, 211);
  EXPECT_EQ(exit.Right, 622);
  EXPECT_EQ(exit.Bottom, 234);
}

}  // namespace
