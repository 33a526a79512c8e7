/*
 * Turns pointer positions into drawing-area coordinates for the status line.
 */
#include "tools/rubberband.h"

#include "shell/geometry.h"
#include "shell/statbar.h"

// Outside the area both coordinates become -1.
void ShowDragPosition(int x, int y) {
  if (InDrawingArea(x, y))
    StatBar.Display(x - AreaLeft, y - AreaTop);
  else
    StatBar.Display(-1, -1);
}
