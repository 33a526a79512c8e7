/*
 * Paints the 28 swatches and the two overlapping samples of the current colours, and turns a press
 * on a swatch into a new fore or back colour. Handler maps the pointer to a ColorDraw entry and
 * stores it, while the setters store a given value. Both then call ColorChanged to repaint the
 * samples, which a direct write to the public fields does not do.
 */
#include "toolbar/colorhnd.h"

#include "shell/graphics.h"
#include "toolbar/colours.h"

ColorHandler ColorHnd;

ColorHandler::ColorHandler() : ForeColor(ColorDraw[0]), BackColor(ColorDraw[1]) {}

unsigned char ColorHandler::Show() {
  int previous = fg_getcolor();
  for (int column = 0; column < 14; ++column)
    for (int row = 0; row < 2; ++row)
      CoolRect(100 + 16 * column, 116 + 16 * column, 534 + 16 * row, 550 + 16 * row,
               ColorDraw[2 * column + row]);
  fg_setcolor(previous);
  ColorChanged();
  return 1;
}

void ColorHandler::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (!Range(x, y) || z == 0) return;
  // Shared borders belong to the right or lower swatch; the palette's outer
  // right and bottom borders to the last column and row.
  int column = (x - 100) / 16;
  int row = (y - 534) / 16;
  // At the outer corner (324, 566) the divisions give column 14 and row 2, which would index past
  // the table.
  if (column > 13) column = 13;
  if (row > 1) row = 1;
  if (z == 1) ForeColor = ColorDraw[2 * column + row];
  if (z == 2) BackColor = ColorDraw[2 * column + row];
  ColorChanged();
}

void ColorHandler::ColorChanged() {
  int previous = fg_getcolor();
  CoolRect(50, 66, 546, 562, BackColor);
  CoolRect(42, 58, 538, 554, ForeColor);  // the fore colour lies on top
  fg_setcolor(previous);
}

// Leaves the drawing colour at fillcolor, so callers save and restore it.
void ColorHandler::CoolRect(int x1, int x2, int y1, int y2, int fillcolor) {
  fg_setcolor(ColorBlack);
  fg_box(x1, x2, y1, y2);
  fg_setcolor(ColorWhite);
  fg_box(x1 + 1, x2 - 1, y1 + 1, y2 - 1);
  fg_setcolor(fillcolor);
  fg_rect(x1 + 2, x2 - 2, y1 + 2, y2 - 2);
}

unsigned char ColorHandler::Range(int x, int y) {
  return 100 <= x && x <= 324 && 534 <= y && y <= 566;
}

int ColorHandler::GetForeColor() { return ForeColor; }

int ColorHandler::GetBackColor() { return BackColor; }

void ColorHandler::SetForeColor(int _ForeColor) {
  ForeColor = _ForeColor;
  ColorChanged();
}

void ColorHandler::SetBackColor(int _BackColor) {
  BackColor = _BackColor;
  ColorChanged();
}
