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
