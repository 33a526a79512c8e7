// A gesture that keeps control in a loop of its own while its preview is on
// the screen (a paste following the pointer, a polygon waiting for its next
// vertex): pending work (canvas/pending.h) for as long as it lives.
#pragma once

class PendingGesture {
 public:
  PendingGesture();
  ~PendingGesture();
  PendingGesture(const PendingGesture&) = delete;
  PendingGesture& operator=(const PendingGesture&) = delete;
  // The gesture is to end as it stands: the window was closed (the main
  // loop takes the close as the way out) or the pending work was ended.
  bool EndAsked() const;
};

// A gesture is in progress.
unsigned char GestureShown();
// Asks the gesture in progress to end as it stands.
void EndGesture();
