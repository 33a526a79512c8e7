/*
 * Paints the palette swatches and the two overlapping samples of the current colours, and turns
 * mouse presses on the palette into a new fore or back colour. Show and Handler index ColorDraw
 * column by column, so a swatch on the screen and the colour picked from it agree. Handler and the
 * setters store the colour first and then call ColorChanged, which repaints both samples from the
 * two fields.
 */
#include "toolbar/colorhnd.h"

#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colours.h"

ColorHandler ColorHnd;

ColorHandler::ColorHandler() : ForeColor(ColorDraw[0]), BackColor(ColorDraw[1]) {}

unsigned char ColorHandler::Show() {
  {
    ColourKept colour;
    for (int column = 0; column < PaletteGrid.Columns; ++column)
      for (int row = 0; row < PaletteGrid.Rows; ++row)
        CoolRect(PaletteGrid.Cell(column, row), ColorDraw[PaletteGrid.Rows * column + row]);
  }
  ColorChanged();
  return 1;
}

void ColorHandler::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (!Range(x, y) || z == 0) return;
  // Shared borders belong to the right or lower swatch; the palette's outer
  // right and bottom borders to the last column and row.
  int column = (x - PaletteGrid.Left) / PaletteGrid.Pitch;
  int row = (y - PaletteGrid.Top) / PaletteGrid.Pitch;
  if (column > PaletteGrid.Columns - 1) column = PaletteGrid.Columns - 1;
  if (row > PaletteGrid.Rows - 1) row = PaletteGrid.Rows - 1;
  // With two rows, the lower swatch of column 3 is entry 2 * 3 + 1 = 7, colour 195.
  const int colour = ColorDraw[PaletteGrid.Rows * column + row];
  // Exact comparisons: with both buttons down z is 3, and neither colour changes.
  if (z == 1) ForeColor = colour;
  if (z == 2) BackColor = colour;
  ColorChanged();
}

void ColorHandler::ColorChanged() {
  ColourKept colour;
  // Back before fore, or the back sample would cover the overlap.
  CoolRect(BackColourShown, BackColor);
  CoolRect(ForeColourShown, ForeColor);  // the fore colour lies on top
}

void ColorHandler::CoolRect(const ScreenRect& r, int fillcolor) {
  CoolRect(r.Left, r.Right, r.Top, r.Bottom, fillcolor);
}

// Two one-pixel frames, black outside white, then the fill from two pixels in. The kit's colour is
// left at fillcolor, so callers that need the old one must keep it.
void ColorHandler::CoolRect(int x1, int x2, int y1, int y2, int fillcolor) {
  fg_setcolor(ColorBlack);
  fg_box(x1, x2, y1, y2);
  fg_setcolor(ColorWhite);
  fg_box(x1 + 1, x2 - 1, y1 + 1, y2 - 1);
  fg_setcolor(fillcolor);
  fg_rect(x1 + 2, x2 - 2, y1 + 2, y2 - 2);
}

unsigned char ColorHandler::Range(int x, int y) { return PaletteGrid.Whole().Holds(x, y); }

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
