// The main loop's keyboard: which command each shortcut runs, the value it
// hands the loop and the menu bar, and that a shortcut that changes the
// picture marks it changed, as the same command from a menu does.
#include "shell/keybhnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/console.h"
#include "kit/keys.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "toolbar/colorhnd.h"

using namespace picture;
namespace fs = std::filesystem;

namespace {

constexpr int Back = 5;  // the palette's back colour, which Cut fills with

// A selection the size of a small rectangle, inside the pattern.
constexpr int L = 200, T = 150, R = 260, B = 190;

struct KeyCase {
  const char* key;      // the keystroke, as the script names it; "" for none
  const char* then;     // what the command's box is given
  int result;           // Handler's value
  int get;              // Get's value afterwards
  unsigned char saved;  // Saved afterwards, from 1
  std::function<void()> before;
  std::function<bool()> ran;  // the command's trace
};

bool PicsHolds(const char* name) { return fs::exists(fs::path("Pics") / name); }

// Nothing written, drawn or kept: no command ran.
bool NothingRan(const std::vector<unsigned char>& before) {
  return fs::is_empty("Pics") && Screen() == before && !FileExists("CopyBuf.pcx");
}

void WritePicture(const char* name) {
  fg_mousevis(0);
  ASSERT_EQ(fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, name), 0);
  fg_mousevis(1);
}

// The picture changed after a snapshot: undo takes the change back.
void ChangeAfterSnapshot() {
  UndoBuf.Add();
  fg_setcolor(Back);
  fg_rect(300, 310, 300, 310);
}

TEST(Keyboard, EachShortcutRunsItsCommand) {
  DialogBox.Init();
  ColorHnd.SetBackColor(Back);
  std::vector<unsigned char> screen;  // the screen before the keystroke
  const KeyCase cases[] = {
      {"ctrl+a", "text a\nkey enter\n", CtrlKey('a'), CtrlKey('a'), 1, [] {},
       [] { return PicsHolds("a.pcx") && std::string(MFileName) == "Pics\\a.pcx"; }},
      {"ctrl+s", "", CtrlKey('s'), CtrlKey('s'), 1, [] { SetFileName("Pics\\s.pcx"); },
       [] { return PicsHolds("s.pcx"); }},
      {"f2", "", ScanF2, ScanF2, 1, [] { SetFileName("Pics\\f.pcx"); },
       [] { return PicsHolds("f.pcx"); }},
      {"ctrl+o", "text o\nkey enter\n", CtrlKey('o'), CtrlKey('o'), 1,
       [] { WritePicture("Pics\\o.pcx"); }, [] { return std::string(MFileName) == "Pics\\o.pcx"; }},
      {"f3", "text p\nkey enter\n", ScanF3, ScanF3, 1, [] { WritePicture("Pics\\p.pcx"); },
       [] { return std::string(MFileName) == "Pics\\p.pcx"; }},
      {"ctrl+c", "", CtrlKey('c'), CtrlKey('c'), 1, [] { Select(L, T, R, B); },
       [] {
         return CutCopyBuf.Copied == 1 && !Clp.Enabled() &&
                Pixel(L + 5, T + 5) == PatternAt(L + 5, T + 5);
       }},
      {"ctrl+x", "", CtrlKey('x'), CtrlKey('x'), 0, [] { Select(L, T, R, B); },
       [] { return CutCopyBuf.Copied == 1 && Pixel(L + 5, T + 5) == Back; }},
      {"ctrl+v", "move 400 300\nwait 2\nclick 400 300\n", CtrlKey('v'), CtrlKey('v'), 0,
       [] {
         Select(L, T, R, B);
         FCopy();
       },
       [&screen] { return Pixel(400, 300) == At(screen, L + 30, T + 20); }},
      {"ctrl+z", "", CtrlKey('z'), CtrlKey('z'), 0, ChangeAfterSnapshot,
       [] { return Pixel(305, 305) == PatternAt(305, 305); }},
      {"ctrl+y", "", CtrlKey('y'), CtrlKey('y'), 0,
       [] {
         ChangeAfterSnapshot();
         UndoBuf.undo();
       },
       [] { return Pixel(305, 305) == Back; }},
      {"f1", "key enter\n", ScanF1, ScanF1, 1, [] {}, [] { return !kbhit(); }},
      {"f9", "", ScanF9, ScanF9, 1, [] {}, [] { return PicsHolds("Snap.pcx"); }},
      {"f10", "", ScanF10, ScanF10, 1, [] {}, [] { return PicsHolds("Snap.pcx"); }},
      // Keys that run nothing; Alt+X and Ctrl+J end the program.
      {"alt+x", "", KeybExit, ScanX, 1, [] {}, [&screen] { return NothingRan(screen); }},
      {"ctrl+enter", "", KeybExit, KeyCtrlEnter, 1, [] {},
       [&screen] { return NothingRan(screen); }},
      {"f4", "", ScanF4, ScanF4, 1, [] {}, [&screen] { return NothingRan(screen); }},
      {"f8", "", ScanF8, ScanF8, 1, [] {}, [&screen] { return NothingRan(screen); }},
      {"a", "", 97, 97, 1, [] {}, [&screen] { return NothingRan(screen); }},
      {"ctrl+b", "", CtrlKey('b'), CtrlKey('b'), 1, [] {},
       [&screen] { return NothingRan(screen); }},
      {"", "", -1, -1, 1, [] {}, [&screen] { return NothingRan(screen); }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    kit::script_clear();
    fs::remove_all("Pics");
    fs::create_directory("Pics");
    fs::remove("CopyBuf.pcx");
    Clp.Disable();
    CutCopyBuf.Copied = 0;
    SetFileName("");
    PaintPattern();
    c.before();
    MarkSaved();
    screen = Screen();
    if (*c.key != '\0') kit::script(std::string("key ") + c.key + "\n" + c.then);
    int result = KeyBoardHnd.Handler();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(KeyBoardHnd.Get(), c.get);
    EXPECT_TRUE(c.ran());
    EXPECT_EQ(Saved, c.saved) << "marked changed exactly when the picture changed";
    Clp.Disable();
  }
}

}  // namespace
