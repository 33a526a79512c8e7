#include "canvas/funhnd.h"

#include "canvas/document.h"
#include "canvas/recovery.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "tools/bezier.h"
#include "tools/tooltable.h"

namespace {

const int CurveTool = ToolOf(DrawCurve);

// A curve waiting between its drags is finished by any other tool; the
// curve tool itself goes on with it and takes no snapshot.
void SnapshotBefore(int n) {
  if (n == CurveTool && Bez.Enabled() != 0) return;
  Bez.Finish();
  UndoBuf.Add();
}

unsigned char ButtonStillDown() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  return z != 0;
}

}  // namespace

FunctionHandler::FunctionHandler() : Held(0) {
  for (int n = 0; n < ToolCount; ++n) F[n] = ToolTable[n].Draw;
}

unsigned char FunctionHandler::Range(unsigned x, unsigned y) {
  return InDrawingArea(int(x), int(y));
}

void FunctionHandler::Handler(int Tool) {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  // One press of a one-shot tool is one action, however long it is held.
  if (Held && z == 0) Held = 0;
  if (!Range(x, y)) {
    StatBar.Display(-1, -1);
    return;
  }
  int n = Tool;
  const ToolRow* row = ToolAt(n);
  bool answers = z == 1 || (z == 2 && row != nullptr && row->RightButton);
  if (answers && !Held) {
    __gz.Set(z);
    fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
    EndSelection();
    SnapshotBefore(n);
    if (row != nullptr && F[n] != nullptr) {
      if (row->ChangesPicture) MarkChanged();
      F[n](x, y);
      if (row->ChangesPicture) KeepRecoveryCopy();
      if (row->OnePress) Held = ButtonStillDown();
    }
    fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  }
  StatBar.Display(x - AreaLeft, y - AreaTop);
}
