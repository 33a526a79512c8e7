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

// The same, for a loop that ended with Buttons down at its last poll. A loop
// ended by a key waits for nothing, so a click that follows the key at once
// reaches what lies under the box instead of being swallowed here.
inline void WaitForRelease(int Buttons) {
  if (Buttons != 0) WaitForRelease();
}
