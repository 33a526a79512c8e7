#include "toolbar/brush.h"

#include "shell/graphics.h"
#include "toolbar/colours.h"
#include "toolbar/panelbox.h"

BrushStyle PBStyle;

namespace {

int ItemCentre(int item) { return 260 + 20 * item; }

// One brush sample on its background, in the selected or the plain colours.
void DrawItem(int item, bool selected) {
  int yc = ItemCentre(item);
  fg_setcolor(selected ? ColorBlue : ColorGray);
  fg_rect(25, 45, yc - 10, yc + 10);
  fg_setcolor(selected ? ColorWhite : ColorBlack);
  if (item == 0) {
    fg_rect(30, 40, yc - 5, yc + 5);
  } else if (item == 1) {
    fg_move(30, yc - 5);
    fg_draw(40, yc + 5);
  } else {
    fg_move(30, yc + 5);
    fg_draw(40, yc - 5);
  }
}

}  // namespace

BrushStyle::BrushStyle() : CurStyle(0), State(0) {}

void BrushStyle::Show() {
  fg_mousevis(0);
  for (int item = 0; item < 3; ++item) DrawItem(item, item == CurStyle);
  fg_mousevis(1);
}

void BrushStyle::Hide() { ClearPanelBox(); }

void BrushStyle::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (z != 1) return;
  int item = Range(x, y);
  if (item != -1) SetStyle(item);
}

void BrushStyle::SetStyle(int style) {
  fg_mousevis(0);
  DrawItem(CurStyle, false);
  CurStyle = style;
  DrawItem(CurStyle, true);
  fg_mousevis(1);
}

int BrushStyle::Range(int x, int y) {
  if (x < 26 || x > 44) return -1;
  for (int item = 0; item < 3; ++item)
    if (ItemCentre(item) - 9 <= y && y <= ItemCentre(item) + 9) return item;
  return -1;
}

int BrushStyle::GetStyle() { return CurStyle; }

unsigned char BrushStyle::GetState() { return State; }

void BrushStyle::ChangeState() { State = !State; }
