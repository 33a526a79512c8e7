#include "tools/rubberband.h"

#include "shell/geometry.h"
#include "shell/statbar.h"

// The tool draws cut to the drawing area; the status line lies outside it.
void ShowDragPosition(int x, int y) {
  bool inside = AreaLeft <= x && x <= AreaRight && AreaTop <= y && y <= AreaBottom;
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  if (inside)
    StatBar.Display(x - AreaLeft, y - AreaTop);
  else
    StatBar.Display(-1, -1);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
}
