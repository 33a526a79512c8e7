// The current selection: the rectangle the clip tool marked, its frame, and
// its end.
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

// The clip tool has drawn the frame of (x1, y1)-(x2, y2) into the picture,
// just after the dispatcher's snapshot of the picture without it.
void ShowSelection(int x1, int y1, int x2, int y2);
// The frame is on the screen: pending work (pending.h).
unsigned char SelectionShown();
// Ends a shown selection: its frame leaves the picture by going back to the
// snapshot from before it, and no redo step keeps the frame.
void EndSelection();
// The rectangle of a selection whose frame has already gone, for the
// command about to run.
void HandOverSelection(int x1, int y1, int x2, int y2);
// For a command that works on the selection: its rectangle, with the frame
// gone and the selection ended; false when there is none.
bool TakeSelection(int& Left, int& Top, int& Right, int& Bottom);
