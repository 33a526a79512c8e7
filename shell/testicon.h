// The screen frame and the program's start-up, main loop and end.
#pragma once

// Draws the frame; with TopPartDraw false the menu bar band, the tool bar
// column and the drawing area are left as they are.
void DrawFrontEnd(unsigned char TopPartDraw);
// Start-up, the main loop until the user leaves, and the end; main's body.
int RunPcxPaint();
