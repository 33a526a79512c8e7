#include "canvas/funhnd.h"

#include "canvas/document.h"
#include "canvas/pending.h"
#include "canvas/recovery.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "tools/tooltable.h"

namespace {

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
    // Pending work ends before the snapshot, so the step holds only the
    // picture; work the tool carries on (a waiting curve) is part of the
    // step its first press took.
    const bool goes_on = EndPending(row != nullptr ? F[n] : nullptr);
    AreaClip area;
    if (!goes_on) UndoBuf.Add();
    if (row != nullptr && F[n] != nullptr) {
      if (row->ChangesPicture) MarkChanged();
      F[n](x, y);
      if (row->ChangesPicture) KeepRecoveryCopy();
      if (row->OnePress) Held = ButtonStillDown();
    }
  }
  StatBar.Display(x - AreaLeft, y - AreaTop);
}
