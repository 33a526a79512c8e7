/*
 * Draws the thickness samples and ties them, through the layout table, to the selector whose style
 * the line, rectangle and polygon tools read.
 */
#include "toolbar/thick.h"

#include "shell/geometry.h"
#include "shell/graphics.h"

namespace {

// The samples reach across the box but for 5 pixels each side.
constexpr int SampleLeft = SelectorBox.Left + 5, SampleRight = SelectorBox.Right - 5;

void Line(int y) {
  fg_move(SampleLeft, y);
  fg_draw(SampleRight, y);
}

void DrawSample(int item, int yc) {
  fg_move(SampleLeft, yc);
  if (item == 0)
    fg_dash(SampleRight, yc, DashedLineMask);
  else
    fg_draw(SampleRight, yc);
  // Item 3 passes this test and the next, so its rows run from yc - 2 to yc + 2.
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

const SelectorLayout ThicknessLayout = {
    4, 1, SelectorBox.Top + 16, 16, SampleLeft, SampleRight, 5, 5, DrawSample};

// Stays below its layout: objects in one file are initialised in order of definition.
Style LineStyle(ThicknessLayout);
