#include "toolbar/thick.h"

#include "shell/graphics.h"
#include "toolbar/colours.h"
#include "toolbar/panelbox.h"

Style LineStyle;

namespace {

int ItemCentre(int item) { return 256 + 16 * item; }

void Line(int y) {
  fg_move(15, y);
  fg_draw(55, y);
}

// One line sample on its background, in the selected or the plain colours.
void DrawItem(int item, bool selected) {
  int yc = ItemCentre(item);
  fg_setcolor(selected ? ColorBlue : ColorGray);
  fg_rect(15, 55, yc - 5, yc + 5);
  fg_setcolor(selected ? ColorWhite : ColorBlack);
  fg_move(15, yc);
  if (item == 0)
    fg_dash(55, yc, DashedLineMask);
  else
    fg_draw(55, yc);
  if (item >= 2) {
    Line(yc - 1);
    Line(yc + 1);
  }
  if (item == 3) {
    Line(yc - 2);
    Line(yc + 2);
  }
}

}  // namespace

Style::Style() : CurStyle(1), State(0) {}

void Style::Show() {
  fg_mousevis(0);
  for (int item = 0; item < 4; ++item) DrawItem(item, item == CurStyle);
  fg_mousevis(1);
}

void Style::Hide() { ClearPanelBox(); }

void Style::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (z != 1) return;
  int item = Range(x, y);
  if (item != -1) SetStyle(item);
}

void Style::SetStyle(int style) {
  fg_mousevis(0);
  DrawItem(CurStyle, false);
  CurStyle = style;
  DrawItem(CurStyle, true);
  fg_mousevis(1);
}

int Style::Range(int x, int y) {
  if (x < 16 || x > 54) return -1;
  for (int item = 0; item < 4; ++item)
    if (ItemCentre(item) - 5 <= y && y <= ItemCentre(item) + 5) return item;
  return -1;
}

int Style::GetStyle() { return CurStyle; }

unsigned char Style::GetState() { return State; }

void Style::ChangeState() { State = !State; }
