// The screen frame and the program's start-up, main loop and end.
#pragma once

class IconHandler;

// Draws the frame; with TopPartDraw false the menu bar band, the tool bar
// column and the drawing area are left as they are.
void DrawFrontEnd(unsigned char TopPartDraw);
// Shows or hides the thickness and the brush panels for the current tool;
// one step of every main-loop pass.
void UpdatePanels(IconHandler& OurIcons);
// Start-up, the main loop until the user leaves, and the end; main's body.
int RunPcxPaint();
