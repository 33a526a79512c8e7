#include "canvas/gesture.h"

#include "kit/console.h"

namespace {

// The loops that run a gesture are modal: there is at most one.
int Gestures = 0;
bool EndAskedOf = false;

}  // namespace

PendingGesture::PendingGesture() {
  ++Gestures;
  EndAskedOf = false;
}

PendingGesture::~PendingGesture() {
  --Gestures;
  EndAskedOf = false;
}

bool PendingGesture::EndAsked() const { return EndAskedOf || closeasked() != 0; }

unsigned char GestureShown() { return Gestures > 0; }

void EndGesture() { EndAskedOf = true; }
