#include "canvas/pending.h"

#include "canvas/gesture.h"
#include "canvas/selection.h"
#include "tools/bezier.h"
#include "tools/function.h"

namespace {

unsigned char CurveShown() { return Bez.Enabled() != 0; }

// In the order they end: a selection's frame goes by a step back in the
// history, which must find the snapshot taken just before the frame.
const PendingKind Kinds[] = {
    {SelectionShown, EndSelection, nullptr},
    {CurveShown, FinishCurve, DrawCurve},
    {GestureShown, EndGesture, nullptr},
};

}  // namespace

unsigned char PendingShown() {
  for (const PendingKind& kind : Kinds)
    if (kind.Shown()) return 1;
  return 0;
}

bool EndPending(void (*Tool)(int x, int y)) {
  bool goes_on = false;
  for (const PendingKind& kind : Kinds) {
    if (!kind.Shown()) continue;
    if (Tool != nullptr && kind.GoesOnWith == Tool)
      goes_on = true;
    else
      kind.End();
  }
  return goes_on;
}

namespace {

// The selection's rectangle is handed over without its frame, and whatever
// the command did with it, it ends with the command.
template <typename Result>
Result Run(Result (*Command)()) {
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  const bool selected = Clp.Enabled();
  Clp.Get(x1, y1, x2, y2);
  EndPending();
  if (selected) HandOverSelection(x1, y1, x2, y2);
  struct Ends {
    ~Ends() { Clp.Disable(); }
  } ends;
  return Command();
}

}  // namespace

void RunCommand(void (*Command)()) { Run(Command); }
unsigned char RunCommand(unsigned char (*Command)()) { return Run(Command); }
