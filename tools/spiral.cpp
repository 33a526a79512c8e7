// The spiral tool: an Archimedean spiral around the centre, wound out to the
// pointer's distance, previewed in exclusive-or while the button is held.
#include <cmath>

#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"
#include "tools/rubberband.h"
#include "tools/spiralpath.h"

namespace {

// The distance from the centre to (ox, oy).
float Reach(int _x, int _y, int ox, int oy) {
  return sqrtf((float)((ox - _x) * (ox - _x) + (oy - _y) * (oy - _y)));
}

}  // namespace

void DrSpiral(int _x, int _y, int ox, int oy, float rad, int c) {
  SpiralPath(rad).Plot(_x, _y, Reach(_x, _y, ox, oy), c);
}

// Waits for the left button alone; the centre is where that poll finds it.
static void SpiralCentre(int& x, int& y) {
  int z;
  do {
    fg_mousepos(&x, &y, &z);
  } while (z != 1);
}

void DrawSpiral(int x, int y) {
  float rad = 0.05;
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  SpiralCentre(x, y);
  int _x = x, _y = y, ox = x, oy = y;
  PointerHidden hidden;
  SpiralPath path(rad);  // one for the drag: each poll plots its steps again
  // The preview is the spiral and its radius, a line to the pointer.
  FollowDrag(ox, oy, [&](int ex, int ey) {
    XorLine(_x, _y, ex, ey);
    path.Plot(_x, _y, Reach(_x, _y, ex, ey), 0);
  });
  // The last preview is drawn again, which takes it off exactly: every
  // preview drawn was erased so, and the picture is as it was before the
  // press, with no step of the history touched.
  XorLine(_x, _y, ox, oy);
  path.Plot(_x, _y, Reach(_x, _y, ox, oy), 0);
  fg_setcolor(CurColor);
  path.Plot(_x, _y, Reach(_x, _y, ox, oy), 1);
}
