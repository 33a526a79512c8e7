/*
 * Draws a column of samples from a layout table and moves the selection to the one under a left
 * click. Handler polls the mouse, Range finds the item and SetStyle repaints just the old and new
 * samples. Show and Hide leave State alone, so the caller must pair them with ChangeState.
 */
#include "toolbar/selector.h"

#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colours.h"
#include "toolbar/panelbox.h"

// Layout is kept by reference, so it must outlive the panel.
SelectorPanel::SelectorPanel(const SelectorLayout& _Layout)
    : CurStyle(_Layout.Start), State(0), Layout(_Layout) {}

// One sample on its background, in the selected or the plain colours.
void SelectorPanel::DrawItem(int item, bool selected) {
  int yc = Layout.FirstCentre + Layout.Spacing * item;
  fg_setcolor(selected ? ColorBlue : ColorGray);
  fg_rect(Layout.Left, Layout.Right, yc - Layout.Half, yc + Layout.Half);
  fg_setcolor(selected ? ColorWhite : ColorBlack);
  Layout.DrawSample(item, yc);
}

void SelectorPanel::Show() {
  PointerHidden hidden;
  for (int item = 0; item < Layout.Items; ++item) DrawItem(item, item == CurStyle);
}

void SelectorPanel::Hide() { ClearPanelBox(); }

void SelectorPanel::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (z != 1) return;
  int item = Range(x, y);
  if (item != -1) SetStyle(item);
}

void SelectorPanel::SetStyle(int style) {
  PointerHidden hidden;
  // The old sample is repainted while CurStyle still names it; choosing the current item again
  // ends with it selected.
  DrawItem(CurStyle, false);
  CurStyle = style;
  DrawItem(CurStyle, true);
}

int SelectorPanel::Range(int x, int y) {
  if (x <= Layout.Left || x >= Layout.Right) return -1;
  for (int item = 0; item < Layout.Items; ++item) {
    int yc = Layout.FirstCentre + Layout.Spacing * item;
    // With spacing 20 and HitHalf 9, the row midway between two centres belongs to neither item.
    if (yc - Layout.HitHalf <= y && y <= yc + Layout.HitHalf) return item;
  }
  return -1;
}

int SelectorPanel::GetStyle() { return CurStyle; }

unsigned char SelectorPanel::GetState() { return State; }

void SelectorPanel::ChangeState() { State = !State; }
