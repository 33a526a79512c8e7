/*
 * Holds the selection as two corners, Enable setting the first and Add the second.
 */
#include "canvas/selection.h"

ClipRect Clp;

ClipRect::ClipRect() { Disable(); }

void ClipRect::Disable() {
  x1 = -1;
  y1 = -1;
  x2 = -1;
  y2 = -1;
}

void ClipRect::Enable(int x, int y) {
  x1 = x;
  y1 = y;
}

void ClipRect::Add(int x, int y) {
  x2 = x;
  y2 = y;
}

void ClipRect::Get(int& x, int& y, int& xx, int& yy) {
  x = x1;
  y = y1;
  xx = x2;
  yy = y2;
}

// Only x1 is tested, so a selection counts from Enable on, even before Add.
unsigned char ClipRect::Enabled() { return x1 != -1; }
