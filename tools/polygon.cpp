// The polygon tool: a chain of rubber-band edges from the press, one per
// left drag, closed and ended by a right click. It keeps control until then.
#include "canvas/gesture.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "toolbar/thick.h"
#include "tools/function.h"
#include "tools/rubberband.h"

// An edge in the kit's colour, in the style chosen now.
static void Edge(int x1, int y1, int x2, int y2) {
  int St = LineStyle.GetStyle();
  DrThickLine(x1, y1, x2, y2, St);
}

// Follows a left drag of the edge from the last vertex (sx, sy), its end
// (ox, oy) at that vertex to begin with; false when the left button alone is
// not down. The last preview stays on the screen, the pointer hidden.
static bool DragEdge(int sx, int sy, int& ox, int& oy, int& z, unsigned char& MouseVisible) {
  if (z != 1) return false;
  // Hidden here and shown by the caller after the edge is drawn: the pointer
  // shows between the clicks, so the chain's loop keeps its state by hand.
  if (MouseVisible) {
    fg_mousevis(0);
    MouseVisible = 0;
  }
  // The preview starts as the vertex pixel, so that the first erase and the
  // last one take off only what was drawn; dashed edges do not cover their
  // vertices.
  XorLine(sx, sy, ox, oy);
  z = FollowDrag(ox, oy, [&](int x, int y) { XorLine(sx, sy, x, y); });
  return true;
}

void DrawPoly(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  int Color = CurColor ^ BkColor;
  // Hidden for the first edge; the loop shows it between the clicks and
  // hides it for each drag, and it shows however the loop is left.
  PointerHidden hidden;
  int startx = x, endx = x, sx = x, ox = x;
  int starty = y, endy = y, sy = y, oy = y;
  int z = 1;  // the dispatcher calls it on a left press
  unsigned char done = 0, MouseVisible = 0;
  PendingGesture waiting;  // for its next vertex, between the clicks
  while (!done) {
    fg_setcolor(Color);
    if (DragEdge(sx, sy, ox, oy, z, MouseVisible)) {
      XorLine(sx, sy, ox, oy);
      CurColor = ColorHnd.GetForeColor();
      fg_setcolor(CurColor);
      Edge(sx, sy, ox, oy);
      sx = endx = ox;
      sy = endy = oy;
    }
    if (z == 2) {
      // The chain closes unless it ends where it began.
      if (endx != startx || endy != starty) {
        fg_setcolor(CurColor);
        PointerHidden closing;
        Edge(endx, endy, startx, starty);
      }
      done = 1;
    }
    // Asked to end (the window's close), the chain ends as it stands, so
    // the main loop can take the close as the way out; else the close
    // would wait for a right click.
    if (waiting.EndAsked()) done = 1;
    if (!MouseVisible) {
      MouseVisible = 1;
      fg_mousevis(1);
    }
    fg_mousepos(&x, &y, &z);
  }
}
