// The flood fill: the region under the press in the fore colour, cut at the
// drawing area by the clipping rectangle the dispatcher set.
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"

void DrawFlood(int x, int y) {
  PointerHidden hidden;
  ColourKept colour;
  fg_setcolor(ColorHnd.GetForeColor());
  fg_flood(x, y);
}
