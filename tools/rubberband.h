// The rubber band: one loop for every tool that previews its shape while the
// left button is held. The caller draws the first preview and hides the
// pointer; this follows the drag, erasing the preview drawn at the old end
// and drawing it at the new one on every movement, and leaves the last
// preview on the screen, its end where the button was let go.
#pragma once
#include "shell/graphics.h"

// The pointer's place on the status line while a tool has the mouse: the
// main loop, which shows it otherwise, stands still until the tool returns.
void ShowDragPosition(int x, int y);

// Preview(x, y) draws (or, drawn again, erases) the shape with its moving
// end at (x, y); (ox, oy) holds the end of the preview on the screen, at the
// press to begin with. Returns the button state that ended the drag.
template <class Preview>
int FollowDrag(int& ox, int& oy, const Preview& preview) {
  int x, y, z = 1;
  while (z == 1) {
    fg_mousepos(&x, &y, &z);
    if (x == ox && y == oy) continue;
    ShowDragPosition(x, y);
    preview(ox, oy);
    preview(x, y);
    ox = x;
    oy = y;
  }
  return z;
}
