// The screen's fixed places, in pixels, x rightwards and y downwards; every
// band is inclusive on all its sides.
#pragma once
#include "shell/graphics.h"

constexpr int ScreenLeft = 0, ScreenRight = ScreenWidth - 1;
constexpr int ScreenTop = 0, ScreenBottom = ScreenHeight - 1;

// The drawing area: tools draw only here, and snapshots, saved pictures and
// the clipboard hold it; the status line counts positions from its corner.
constexpr int AreaLeft = 71, AreaRight = 796, AreaTop = 46, AreaBottom = 519;
constexpr int AreaWidth = AreaRight - AreaLeft + 1;   // 726
constexpr int AreaHeight = AreaBottom - AreaTop + 1;  // 474
constexpr bool InDrawingArea(int x, int y) {
  return x >= AreaLeft && x <= AreaRight && y >= AreaTop && y <= AreaBottom;
}

// The menu bar's band, across the whole screen.
constexpr int MenuBarTop = 25, MenuBarBottom = 45;

// The status line's two fields, the help text and the position, between its
// separators.
constexpr int StatusFieldTop = 581, StatusFieldBottom = 599;
constexpr int HelpFieldLeft = 0, HelpFieldRight = 558;
constexpr int PositionFieldLeft = 561, PositionFieldRight = 677;

// A rectangle of the screen, bounds included.
struct ScreenRect {
  int Left, Right, Top, Bottom;
  constexpr bool Holds(int x, int y) const {
    return x >= Left && x <= Right && y >= Top && y <= Bottom;
  }
};

// Equal cells in columns and rows, Pitch apart both ways; a cell reaches
// Size pixels beyond its corner (so cells 16 apart of size 16 share a border).
struct ScreenGrid {
  int Left, Top, Pitch, Size, Columns, Rows;
  constexpr ScreenRect Cell(int column, int row) const {
    return {Left + Pitch * column, Left + Pitch * column + Size, Top + Pitch * row,
            Top + Pitch * row + Size};
  }
  constexpr ScreenRect Whole() const {
    return {Left, Cell(Columns - 1, 0).Right, Top, Cell(0, Rows - 1).Bottom};
  }
};

// The tool bar's buttons, two a row, tool k in column k % 2 of row k / 2;
// as many rows as the tool table needs.
constexpr ScreenGrid ToolGrid = {10, 50, 26, 25, 2, 0};
constexpr ScreenRect ExitButton = {773, 798, 0, 25};
// The sunken box the thickness and the brush panels take turns in: its frame
// lines, and the inside that either panel paints.
constexpr ScreenRect SelectorBox = {10, 60, 240, 320};
constexpr ScreenRect SelectorInside = {11, 59, 241, 319};

// The colour palette: 14 columns of two swatches; and the display of the
// back and the fore colour left of it, the fore one on top.
constexpr ScreenGrid PaletteGrid = {100, 534, 16, 16, 14, 2};
constexpr ScreenRect BackColourShown = {50, 66, 546, 562};
constexpr ScreenRect ForeColourShown = {42, 58, 538, 554};

// The menu bar's titles, one MenuTitleWidth wide each from the left edge;
// a dropped menu's items lie MenuItemHeight apart below the bar.
constexpr int MenuTitleWidth = 100, MenuItemHeight = 20;

// A box's push button, Init's size from its corner: 76 x 24 pixels with
// both bounds included.
constexpr int DialogButtonWidth = 75, DialogButtonHeight = 23;
constexpr ScreenRect DialogButtonAt(int left, int top) {
  return {left, left + DialogButtonWidth, top, top + DialogButtonHeight};
}
// The text box and the question box share one place: the screen they cover,
// OK, Cancel and the exit button, and the text box's white field, whose
// text stands on its bottom row.
constexpr ScreenRect DialogFrame = {227, 574, 207, 393};
constexpr ScreenRect DialogOk = DialogButtonAt(404, 350);
constexpr ScreenRect DialogCancel = DialogButtonAt(485, 350);
constexpr ScreenRect DialogExit = DialogButtonAt(547, 211);
constexpr ScreenRect DialogTextField = {287, 557, 297, 315};
// The About box: its picture's place, its OK and its exit button.
constexpr ScreenRect AboutFrame = {190, 609, 123, 477};
constexpr ScreenRect AboutOk = DialogButtonAt(522, 440);
constexpr ScreenRect AboutExit = DialogButtonAt(581, 126);
