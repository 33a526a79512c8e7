// The clip tool: a rubber-band rectangle that becomes the selection, marked by
// a black dashed frame drawn into the picture. The frame goes again with the
// undo step that ends the selection.
#include "canvas/selection.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"

// Dragging beyond the drawing area still selects only inside it.
static void CutToArea(int& x1, int& x2, int& y1, int& y2) {
  if (x1 < AreaLeft) x1 = AreaLeft;
  if (y1 < AreaTop) y1 = AreaTop;
  if (x2 > AreaRight) x2 = AreaRight;
  if (y2 > AreaBottom) y2 = AreaBottom;
}

static void DashedFrame(int x1, int x2, int y1, int y2) {
  fg_move(x1, y1);
  fg_dash(x1, y2, SelectionDashMask);
  fg_dash(x2, y2, SelectionDashMask);
  fg_dash(x2, y1, SelectionDashMask);
  fg_dash(x1, y1, SelectionDashMask);
}

void DrawClip(int x, int y) {
  // The frame is black whatever the fore colour, so the rubber band is the
  // back colour's exclusive-or.
  int CurColor = 0;
  int BkColor = ColorHnd.GetBackColor();
  int Color = CurColor ^ BkColor;
  int ox, oy, x1, x2, y1, y2;
  PointerHidden hidden;
  DrBox(x, y, Color, &ox, &oy);
  fg_setcolor(Color);
  Corners(x, y, ox, oy, x1, x2, y1, y2);
  fg_boxx(x1, x2, y1, y2);
  CutToArea(x1, x2, y1, y2);
  fg_setcolor(CurColor);
  DashedFrame(x1, x2, y1, y2);
  ShowSelection(x1, y1, x2, y2);
}
