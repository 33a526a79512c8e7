#include "shell/testicon.h"

#include "canvas/document.h"
#include "canvas/funhnd.h"
#include "canvas/pending.h"
#include "commands/menufnhd.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/docstate.h"
#include "kit/files.h"
#include "kit/transfer.h"
#include "menus/menuhnd.h"
#include "shell/filename.h"
#include "shell/frame.h"
#include "shell/graphics.h"
#include "shell/keybhnd.h"
#include "shell/session.h"
#include "shell/statbar.h"
#include "toolbar/brush.h"
#include "toolbar/colorhnd.h"
#include "toolbar/colours.h"
#include "toolbar/iconhnd.h"
#include "toolbar/thick.h"
#include "tools/tooltable.h"

namespace {

void PollPanels() {
  if (LineStyle.GetState()) LineStyle.Handler();
  if (PBStyle.GetState()) PBStyle.Handler();
}

// A picture of the whole screen, drawn from the corner with its palette.
void ShowScreenPicture(const char* name) {
  fg_mousevis(0);  // by hand: it shows again only once the whole frame is drawn
  fg_move(0, 0);
  fg_showpcx(name, 2);
}

// Puts the panel on the screen or takes it off, as the tool wants it; true
// when it has just been taken off.
bool ShowWhile(SelectorPanel& panel, bool wanted) {
  if (wanted == (panel.GetState() != 0)) return false;
  if (wanted)
    panel.Show();
  else
    panel.Hide();
  panel.ChangeState();
  return !wanted;
}

}  // namespace

// The two selector panels share one box: the current tool decides which,
// if either, is on the screen.
void UpdatePanels(int Tool) {
  bool thickness = PanelOf(Tool) == ToolPanel::Thickness;
  ShowWhile(LineStyle, thickness);
  // Hiding the brush panel has painted over the shared box.
  if (ShowWhile(PBStyle, PanelOf(Tool) == ToolPanel::Brush) && thickness) LineStyle.Show();
}

int RunPcxPaint() {
  // Pictures are saved in Pics\ of the current directory; a directory the
  // program has never run in has none, and every save would fail.
  dos_makedir("Pics");
  kit_watch_document(MFileName, &Saved);
  kit_name_pictures(FileNameChar, FileNameLength);
  ShowScreenPicture("fscr8x6.pcx");
  if (!BeginSession()) return 1;
  IconHandler OurIcons;
  DialogBox.Init();
  fg_erase();
  ShowScreenPicture("Icons\\fscr8x6.pcx");
  DrawFrontEnd(1);
  ColorHnd.Show();
  MenuHandler OurMenus(4);
  FunctionHandler Functions;
  MenuFunction MenFun;
  fg_mousevis(1);
  OurIcons.Show();
  StatBar.PostDefMessage();
  StatBar.Display(0, 0);
  TellRefusedMenus();
  OfferRecovery();

  unsigned char Done = 0;
  while (!Done) {
    int KeybStat = KeyBoardHnd.Handler();
    int MenuStat = OurMenus.Handler(KeyBoardHnd.Get());
    MenFun.Handle(MenuStat, OurMenus);
    int IconStat = OurIcons.Handler();
    Functions.Handler(OurIcons.GetOp());
    UpdatePanels(OurIcons.GetOp());
    PollPanels();
    ColorHnd.Handler();
    FOpenDropped();
    if (IconStat == IconExitChosen || MenuStat == MenuExitChosen || KeybStat == KeybExit)
      Done = RunCommand(FExit);
  }
  EndSession();
  return 0;
}
