// The screen frame and the program's start-up, main loop and end.
#pragma once

#include "shell/frame.h"

// Shows or hides the thickness and the brush panels for the current tool;
// one step of every main-loop pass.
void UpdatePanels(int Tool);
// Start-up, the main loop until the user leaves, and the end; main's body.
int RunPcxPaint();
