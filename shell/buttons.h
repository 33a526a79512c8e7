// Waiting for the mouse buttons, shared by the modal loops that end on a
// press: the menu, the dialog boxes and the paste.
#pragma once
#include "shell/graphics.h"

// Polls until no button is down, so the press that ended a modal loop does
// not reach whatever lies under it once the main loop runs again.
inline void WaitForRelease() {
  int x, y, buttons;
  do fg_mousepos(&x, &y, &buttons);
  while (buttons != 0);
}
