// The screen frame: the bands, the lines between them, the selector box.
#pragma once

// Draws the frame; with TopPartDraw false the menu bar band, the tool bar
// column and the drawing area are left as they are.
void DrawFrontEnd(unsigned char TopPartDraw);
