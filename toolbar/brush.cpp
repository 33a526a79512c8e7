/*
 * Supplies the shared selector panel with three brush samples, a filled square and two diagonals,
 * each centred on row yc.
 */
#include "toolbar/brush.h"

#include "shell/graphics.h"

namespace {

void DrawSample(int item, int yc) {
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

const SelectorLayout BrushLayout = {3, 0, 260, 20, 25, 45, 10, 9, DrawSample};

BrushStyle PBStyle(BrushLayout);
