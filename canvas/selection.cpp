// The selection's frame is drawn into the picture, and the newest undo
// snapshot is the picture without it; whoever ends the selection goes back
// to that snapshot to take the frame away. The step is dropped, not undone:
// a redo step would bring the frame back as part of the picture.
#include "canvas/selection.h"

#include "canvas/undo.h"

namespace {

// The frame of the rectangle in Clp is in the picture.
bool Framed = false;

void Set(int x1, int y1, int x2, int y2) {
  Clp.Enable(x1, y1);
  Clp.Add(x2, y2);
}

}  // namespace

void ShowSelection(int x1, int y1, int x2, int y2) {
  Set(x1, y1, x2, y2);
  Framed = true;
}

unsigned char SelectionShown() { return Clp.Enabled() && Framed; }

void EndSelection() {
  if (!Clp.Enabled()) return;
  if (SelectionShown()) UndoBuf.Back();
  Framed = false;
  Clp.Disable();
}

void HandOverSelection(int x1, int y1, int x2, int y2) {
  Set(x1, y1, x2, y2);
  Framed = false;
}

bool TakeSelection(int& Left, int& Top, int& Right, int& Bottom) {
  if (!Clp.Enabled()) return false;
  Clp.Get(Left, Top, Right, Bottom);
  EndSelection();
  return true;
}
