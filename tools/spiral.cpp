// The spiral tool: an Archimedean spiral around the centre, wound out to the
// pointer's distance, previewed in exclusive-or while the button is held.
#include <cmath>

#include "canvas/undo.h"
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"
#include "tools/rubberband.h"

void DrSpiral(int _x, int _y, int ox, int oy, float rad, int c) {
  int mx = _x, my = _y;
  float ra = sqrtf((float)((ox - _x) * (ox - _x) + (oy - _y) * (oy - _y)));
  float r = 0, a = 0, x = 0, y = 0;
  // Each step plots the point of the step before: the centre comes twice,
  // the outermost computed point never.
  while (r <= ra) {
    int px = (int)(mx + x), py = (int)(my - y);
    if (c == 0)
      fg_pointx(px, py);
    else
      fg_point(px, py);
    x = r * cos((double)a);
    y = r * sin((double)a);
    a = a + 0.01;
    r = r + rad;
  }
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
  fg_mousevis(0);
  // The preview is the spiral and its radius, a line to the pointer.
  FollowDrag(ox, oy, [&](int ex, int ey) {
    XorLine(_x, _y, ex, ey);
    DrSpiral(_x, _y, ex, ey, rad, 0);
  });
  XorLine(_x, _y, ox, oy);
  // The previews' leftovers go with the picture from before the press; the
  // history ends as the dispatcher's snapshot left it.
  UndoBuf.undo();
  UndoBuf.Add();
  fg_setcolor(CurColor);
  DrSpiral(_x, _y, ox, oy, rad, 1);
  fg_mousevis(1);
}
