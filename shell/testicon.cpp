#include "shell/testicon.h"

#include "canvas/funhnd.h"
#include "commands/menufnhd.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/files.h"
#include "menus/menuhnd.h"
#include "shell/graphics.h"
#include "shell/keybhnd.h"
#include "shell/statbar.h"
#include "toolbar/brush.h"
#include "toolbar/colorhnd.h"
#include "toolbar/colours.h"
#include "toolbar/iconhnd.h"
#include "toolbar/thick.h"

namespace {

void Line(int x1, int y1, int x2, int y2) {
  fg_move(x1, y1);
  fg_draw(x2, y2);
}

void FrameBands(unsigned char TopPartDraw) {
  fg_setcolor(ColorGray);
  if (TopPartDraw) {
    fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);   // menu bar band
    fg_rect(0, 70, 45, 520);   // tool bar column
  }
  fg_rect(0, 799, 520, 580);   // palette band
  fg_rect(0, 799, 580, 600);   // status line band; row 600 is clipped away
  fg_rect(797, 799, 45, 600);  // right edge strip
  if (TopPartDraw) {
    fg_setcolor(ColorWhite);
    fg_rect(70, 797, 45, 520);  // blank drawing area
  }
}

void FrameLines() {
  fg_setcolor(ColorBlack);
  Line(0, 45, 797, 45);
  Line(70, 45, 70, 520);
  Line(0, 520, 70, 520);
  Line(71, 520, 797, 520);
  fg_draw(797, 46);
  Line(0, 579, 799, 579);
  fg_setcolor(ColorWhite);
  Line(0, 46, 69, 46);
  Line(0, 521, 799, 521);
  Line(0, 580, 799, 580);
  // Status line separators: a dark and a light half each.
  fg_setcolor(ColorBlack);
  Line(559, 580, 559, 599);
  Line(680, 580, 680, 599);
  fg_setcolor(ColorWhite);
  Line(560, 580, 560, 599);
  Line(679, 580, 679, 599);
  // The sunken box of the selector panels.
  fg_setcolor(ColorBlack);
  Line(10, 240, 10, 320);
  Line(10, 240, 60, 240);
  fg_setcolor(ColorWhite);
  Line(60, 240, 60, 320);
  Line(10, 320, 60, 320);
}

bool UsesThickness(int tool) { return tool == 6 || tool == 8 || tool == 11; }

void PollPanels() {
  if (LineStyle.GetState()) LineStyle.Handler();
  if (PBStyle.GetState()) PBStyle.Handler();
}

// A picture of the whole screen, drawn from the corner with its palette.
void ShowScreenPicture(const char* name) {
  fg_mousevis(0);
  fg_move(0, 0);
  fg_showpcx(name, 2);
}

}  // namespace

// The two selector panels share one box: the current tool decides which,
// if either, is on the screen.
void UpdatePanels(IconHandler& OurIcons) {
  if (UsesThickness(OurIcons.GetOp())) {
    if (!LineStyle.GetState()) {
      LineStyle.Show();
      LineStyle.ChangeState();
    }
  } else if (LineStyle.GetState()) {
    LineStyle.Hide();
    LineStyle.ChangeState();
  }
  if (OurIcons.GetOp() == 10) {
    if (!PBStyle.GetState()) {
      PBStyle.Show();
      PBStyle.ChangeState();
    }
  } else if (PBStyle.GetState()) {
    PBStyle.Hide();
    PBStyle.ChangeState();
    // Hiding the brush panel has painted over the shared box.
    if (UsesThickness(OurIcons.GetOp())) LineStyle.Show();
  }
}

void DrawFrontEnd(unsigned char TopPartDraw) {
  fg_mousevis(0);
  FrameBands(TopPartDraw);
  FrameLines();
  fg_mousevis(1);
}

int RunPcxPaint() {
  // Pictures are saved in Pics\ of the current directory; a directory the
  // program has never run in has none, and every save would fail.
  dos_makedir("Pics");
  ShowScreenPicture("fscr8x6.pcx");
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

  unsigned char Done = 0;
  while (!Done) {
    int KeybStat = KeyBoardHnd.Handler();
    int MenuStat = OurMenus.Handler();
    MenFun.Handle(MenuStat, OurMenus);
    int IconStat = OurIcons.Handler();
    Functions.Handler(OurIcons);
    UpdatePanels(OurIcons);
    PollPanels();
    ColorHnd.Handler();
    if (IconStat == IconExitChosen || MenuStat == MenuExitChosen || KeybStat == KeybExit) {
      FExit();
      Done = 1;
    }
  }
  return 0;
}
