// The rubber band: one loop for every tool that previews its shape while the
// left button is held. The caller draws the first preview and hides the
// pointer; this follows the drag, erasing the preview drawn at the old end
// and drawing it at the new one, and leaves the last preview on the screen.
#pragma once
#include "shell/graphics.h"

// When the preview stays as it is for a new pointer position.
enum class DragSkip {
  UnlessBothMove,  // until x and y have both changed
  WhileStill,      // while the pointer has not moved at all
};

// Preview(x, y) draws (or, drawn again, erases) the shape with its moving
// end at (x, y); (ox, oy) holds the end of the preview on the screen, at the
// press to begin with. Returns the button state that ended the drag.
template <class Preview>
int FollowDrag(int& ox, int& oy, DragSkip skip, const Preview& preview) {
  int x, y, z = 1;
  while (z == 1) {
    fg_mousepos(&x, &y, &z);
    bool still = skip == DragSkip::UnlessBothMove ? (x == ox || y == oy) : (x == ox && y == oy);
    if (still) continue;
    preview(ox, oy);
    preview(x, y);
    ox = x;
    oy = y;
  }
  return z;
}
