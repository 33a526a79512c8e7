#include "canvas/funhnd.h"

#include "canvas/document.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "toolbar/iconhnd.h"
#include "tools/bezier.h"
#include "tools/function.h"

namespace {

constexpr int ToolCount = 14;
constexpr int FloodTool = 3;
constexpr int ColorPickTool = 4;
constexpr int CurveTool = 7;
constexpr int TextTool = 12;

// Tools that act once and return while the button may still be down.
bool OneShot(int n) { return n == FloodTool || n == ColorPickTool || n == TextTool; }

// A curve waiting between its drags is finished by any other tool; the
// curve tool itself goes on with it and takes no snapshot.
void SnapshotBefore(int n) {
  if (Bez.Enabled() == 0) {
    UndoBuf.Add();
    return;
  }
  if (n == CurveTool) return;
  Bez.Draw();
  Bez.Disable();
  UndoBuf.Add();
}

unsigned char ButtonStillDown() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  return z != 0;
}

}  // namespace

FunctionHandler::FunctionHandler()
    : F{DrawSpiral, DrawClip,  DrawEraser, DrawFlood, DrawGetColor, DrawPencil, DrawLine,
        DrawCurve,  DrawRect,  DrawEllipse, DrawBrush, DrawPoly,    DrawText,   DrawSprayPaint},
      Held(0) {}

unsigned char FunctionHandler::Range(unsigned x, unsigned y) {
  return x >= AreaLeft && x <= AreaRight && y >= AreaTop && y <= AreaBottom;
}

void FunctionHandler::Handler(IconHandler& I) {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  // One press of a one-shot tool is one action, however long it is held.
  if (Held && z == 0) Held = 0;
  if (!Range(x, y)) {
    StatBar.Display(-1, -1);
    return;
  }
  int n = I.GetOp();
  bool answers = z == 1 || (z == 2 && n == ColorPickTool);
  if (answers && !Held) {
    __gz.Set(z);
    fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
    EndSelection();
    SnapshotBefore(n);
    if (n >= 0 && n < ToolCount && F[n] != nullptr) {
      if (n != ColorPickTool) MarkChanged();
      F[n](x, y);
      if (OneShot(n)) Held = ButtonStillDown();
    }
    fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  }
  StatBar.Display(x - AreaLeft, y - AreaTop);
}
