// Starting a test from rest in a process that earlier tests have used.
#pragma once
#include "kit/headless.h"
#include "shell/graphics.h"

// Forgets whatever an earlier test left in the script, lets the buttons go
// up and the kit's holds run out, so the next script's steps reach the polls
// one by one as written and the next button change applies at once.
inline void Rest() {
  kit::script_clear();
  kit::script("buttons 0\n");
  int x, y, z;
  for (int i = 0; i < 3 * kit::HoldPolls; i++) fg_mousepos(&x, &y, &z);
}
