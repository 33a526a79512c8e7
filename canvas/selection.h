// The current selection: the rectangle the clip tool marked, and its end.
#pragma once

// The dash pattern of the selection's black frame.
constexpr int SelectionDashMask = 0x2222;

class ClipRect {
 public:
  int x1, y1, x2, y2;

  ClipRect();
  void Disable();
  void Enable(int x, int y);
  void Add(int x, int y);
  void Get(int& x, int& y, int& xx, int& yy);
  unsigned char Enabled();
};

extern ClipRect Clp;

// Ends an active selection: its frame leaves the picture by one step back
// in the history, which holds the picture as it was before the frame.
void EndSelection();
