#include "toolbar/brush.h"

#include "shell/geometry.h"
#include "shell/graphics.h"

namespace {

// Each sample is a shape 11 pixels across in the middle of the box.
constexpr int Middle = (SelectorBox.Left + SelectorBox.Right) / 2;
constexpr int SampleLeft = Middle - 5, SampleRight = Middle + 5;

void DrawSample(int item, int yc) {
  if (item == 0) {
    fg_rect(SampleLeft, SampleRight, yc - 5, yc + 5);
  } else if (item == 1) {
    fg_move(SampleLeft, yc - 5);
    fg_draw(SampleRight, yc + 5);
  } else {
    fg_move(SampleLeft, yc + 5);
    fg_draw(SampleRight, yc - 5);
  }
}

}  // namespace

const SelectorLayout BrushLayout = {
    3, 0, SelectorBox.Top + 20, 20, Middle - 10, Middle + 10, 10, 9, DrawSample};

BrushStyle PBStyle(BrushLayout);
