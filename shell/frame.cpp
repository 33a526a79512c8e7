#include "shell/frame.h"

#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colours.h"

namespace {

void Line(int x1, int y1, int x2, int y2) {
  fg_move(x1, y1);
  fg_draw(x2, y2);
}

void FrameBands(unsigned char TopPartDraw) {
  fg_setcolor(ColorGray);
  if (TopPartDraw) {
    fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom);  // menu bar band
    fg_rect(0, 70, 45, 520);                                      // tool bar column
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
  constexpr ScreenRect B = SelectorBox;
  fg_setcolor(ColorBlack);
  Line(B.Left, B.Top, B.Left, B.Bottom);
  Line(B.Left, B.Top, B.Right, B.Top);
  fg_setcolor(ColorWhite);
  Line(B.Right, B.Top, B.Right, B.Bottom);
  Line(B.Left, B.Bottom, B.Right, B.Bottom);
}

}  // namespace

void DrawFrontEnd(unsigned char TopPartDraw) {
  PointerHidden hidden;
  FrameBands(TopPartDraw);
  FrameLines();
}
