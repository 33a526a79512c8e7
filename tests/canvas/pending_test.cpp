// The door of pending work: every command, from any slot of the command
// table or any shortcut key, finds a waiting curve and a shown selection
// ended before it acts; the screen snapshots alone take the screen as shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "canvas/gesture.h"
#include "canvas/pending.h"
#include "canvas/recovery.h"
#include "commands/menufnhd.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "menus/menuhnd.h"
#include "shell/keybhnd.h"
#include "tests/support/picture.h"
#include "tests/support/textfile.h"
#include "tools/bezier.h"

using namespace picture;

namespace {

// The About box closes by its OK button.
const char AboutOk[] = "wait 3\nclick 530 450\n";

// What waits when the command comes.
enum class Waiting { Curve, Selection };

void MakePending(Waiting w) {
  UndoBuf.Add();  // the snapshot the pending work's first press took
  if (w == Waiting::Curve)
    Bez.Enable(200, 200, 480, 300);
  else
    Select(300, 150, 400, 250);
  ASSERT_TRUE(PendingShown());
}

class PendingDoor : public ::testing::TestWithParam<Waiting> {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }
  void SetUp() override {
    Reset();
    UndoBuf.Refresh();
    // Nine items in each menu, ops 0 to 8: every slot of the table is chosen.
    for (int k = 1; k <= 4; ++k) {
      std::string items = "M" + std::to_string(k) + " 9";
      for (int op = 0; op < 9; ++op) items += " I" + std::to_string(op) + " " + std::to_string(op);
      WriteFile("Txt/Menu" + std::to_string(k) + ".txt", items);
    }
  }
  // A command about to run: nothing to save, nothing to paste, and Esc for
  // any box it opens.
  void Prepare(const std::string& answers = "key esc\nwait 3\nkey esc\n") {
    kit::script_clear();
    MarkSaved();
    CutCopyBuf.Copied = 0;  // a paste would wait for a click
    MakePending(GetParam());
    kit::script(answers);
  }
  void ExpectEnded(const std::string& what) {
    EXPECT_FALSE(PendingShown()) << what;
    EXPECT_FALSE(Clp.Enabled()) << what;
    EXPECT_EQ(Bez.Enabled(), 0) << what;
    Clp.Disable();
    Bez.Disable();
  }
};

TEST_P(PendingDoor, EveryMenuCommandEndsItBeforeItActs) {
  MenuHandler bar(4);
  MenuFunction table;
  for (int menu = 0; menu < 4; ++menu)
    for (int item = 1; item <= 9; ++item) {
      if (table.F[menu][item - 1] == nullptr) continue;  // no command to run
      Prepare(menu == 3 ? AboutOk : "key esc\nwait 3\nkey esc\n");
      table.Handle(MenuResult(menu, item), bar);
      ExpectEnded("menu " + std::to_string(menu) + " item " + std::to_string(item));
    }
}

TEST_P(PendingDoor, EveryShortcutKeyEndsItButTheScreenSnapshots) {
  for (const char* key : {"ctrl+a", "ctrl+c", "ctrl+o", "ctrl+s", "ctrl+v", "ctrl+x", "ctrl+y",
                          "ctrl+z", "f1", "f2", "f3"}) {
    const std::string answers = std::string(key) == "f1" ? AboutOk : "key esc\nwait 3\nkey esc\n";
    Prepare(std::string("key ") + key + "\n" + answers);
    KeyBoardHnd.Handler();
    ExpectEnded(key);
  }
  // A snapshot is the screen as it is shown, pending work and all.
  for (const char* key : {"f9", "f10"}) {
    Prepare(std::string("key ") + key + "\n");
    KeyBoardHnd.Handler();
    EXPECT_TRUE(PendingShown()) << key;
    Clp.Disable();
    Bez.Disable();
  }
}

INSTANTIATE_TEST_SUITE_P(Pending, PendingDoor,
                         ::testing::Values(Waiting::Curve, Waiting::Selection),
                         [](const ::testing::TestParamInfo<Waiting>& i) {
                           return i.param == Waiting::Curve ? "Curve" : "Selection";
                         });

// The recovery copy is kept after a change, but never while pending work is
// on the screen, whichever kind: the copy from before it is the picture.
TEST(PendingAndRecovery, NoCopyIsKeptWhilePendingWorkIsShown) {
  enum { Selection, Curve, Gesture };
  for (int kind : {Selection, Curve, Gesture}) {
    SCOPED_TRACE(kind);
    Reset();
    UndoBuf.Refresh();
    for (const char* name : {"Recover0.pcx", "Recover1.pcx"}) std::filesystem::remove(name);
    fg_setcolor(7);
    fg_rect(300, 340, 200, 230);
    MarkChanged();
    KeepRecoveryCopy();
    const auto Copies = [] {
      std::string found;
      for (const char* name : {"Recover0.pcx", "Recover1.pcx"})
        if (std::filesystem::exists(name)) found += name;
      return found;
    };
    const std::string before = Copies();
    ASSERT_NE(before, "") << "a change is kept";
    std::unique_ptr<PendingGesture> gesture;
    if (kind == Selection) Select(320, 210, 400, 250);
    if (kind == Curve) Bez.Enable(200, 200, 480, 300);
    if (kind == Gesture) gesture = std::make_unique<PendingGesture>();
    ASSERT_TRUE(PendingShown());
    fg_setcolor(9);
    fg_rect(350, 360, 240, 250);  // as a preview drawn on the screen
    KeepRecoveryCopy();
    EXPECT_EQ(Copies(), before) << "a copy was written while pending work was shown";
    Clp.Disable();
    Bez.Disable();
  }
}

}  // namespace
