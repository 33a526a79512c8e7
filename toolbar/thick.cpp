/*
 * Draws the four line samples and sets up their panel, starting on item 1.
 */
#include "toolbar/thick.h"

#include "shell/graphics.h"

namespace {

void Line(int y) {
  fg_move(15, y);
  fg_draw(55, y);
}

void DrawSample(int item, int yc) {
  fg_move(15, yc);
  if (item == 0)
    fg_dash(55, yc, DashedLineMask);
  else
    fg_draw(55, yc);
  // Item 3 takes both branches, giving five rows.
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

const SelectorLayout ThicknessLayout = {4, 1, 256, 16, 15, 55, 5, 5, DrawSample};

Style LineStyle(ThicknessLayout);
