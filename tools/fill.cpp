// The flood fill: the region under the press in the fore colour, cut at the
// drawing area by the clipping rectangle the dispatcher set.
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"

void DrawFlood(int x, int y) {
  fg_mousevis(0);
  int PrevColor = fg_getcolor();
  fg_setcolor(ColorHnd.GetForeColor());
  fg_flood(x, y);
  fg_setcolor(PrevColor);
  fg_mousevis(1);
}
