// Ending the selection: the tool dispatcher before every new action, and the
// commands that change the picture or the history without using it.
//
// The selection's dashed frame is drawn into the picture, and the newest
// undo snapshot is the picture without it; whoever ends the selection steps
// the history back once to take the frame away, as the tool dispatcher does
// before the next tool. A command that adds a snapshot or steps the history
// while the selection stays would leave that step pointing at its own work:
// the next press would take back the clear, the paste or a whole stroke,
// and burn the frame into the picture. So these commands end it first.
#include "canvas/selection.h"
#include "canvas/undo.h"

void EndSelection() {
  if (!Clp.Enabled()) return;
  Clp.Disable();
  UndoBuf.undo();
}
