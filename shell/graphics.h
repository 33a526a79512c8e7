// The graphics kit as the program sees it: one 800 x 600 screen of palette
// indices, the mouse and the main loop's keyboard. Every routine keeps the
// name and the arguments the program was written against; kit/ implements
// them (window backend for people, headless backend for tests).
//
// Conventions: coordinates in pixels, x 0..799 rightwards, y 0..599 down;
// all bounds inclusive; a rectangle whose minimum exceeds its maximum draws
// nothing. Every drawing routine respects the clipping rectangle.
#pragma once

// The screen of mode 26, in pixels.
constexpr int ScreenWidth = 800, ScreenHeight = 600;

// --- mode -----------------------------------------------------------------

// The current video mode (3, the text screen, until fg_setmode(26)). The
// first call of the program: where no display can be opened it prints the
// driver message and the reason, and exits with 1.
int fg_getmode();
// Prepares the 800 x 600 modes; returns 1.
int fg_svgainit(int method);
// 26 opens the 800 x 600 x 256 screen (the window); any other mode closes it.
void fg_setmode(int mode);
// Back to the text screen; nothing more to do once the window is closed.
void fg_reset();
// Clears the whole screen to index 0 (ignores clipping, as the hardware does).
void fg_erase();
// Fades the palette to black; delay paces the steps (0: as fast as shown).
void fg_fadeout(int delay);

// --- state ----------------------------------------------------------------

void fg_setcolor(int color);
int fg_getcolor();
// Sets the graphics position.
void fg_move(int x, int y);
// Sets the clipping rectangle; it is cut to the screen.
void fg_setclip(int minx, int maxx, int miny, int maxy);
// The clipping rectangle as it stands.
void fg_getclip(int* minx, int* maxx, int* miny, int* maxy);

// --- drawing --------------------------------------------------------------

// A line from the graphics position to (x, y), both ends included; (x, y)
// becomes the graphics position. Lines are symmetric: the same pixels
// whichever end they start from.
void fg_draw(int x, int y);
// The same line, each pixel exclusive-or'ed with the colour.
void fg_drawx(int x, int y);
// The same line, drawing pixel i (from the start) where bit 15 - i % 16 of
// mask is set.
void fg_dash(int x, int y, int mask);
void fg_point(int x, int y);
void fg_pointx(int x, int y);
// A filled rectangle.
void fg_rect(int minx, int maxx, int miny, int maxy);
// A one-pixel outline.
void fg_box(int minx, int maxx, int miny, int maxy);
// An exclusive-or outline: every outline pixel toggled exactly once.
void fg_boxx(int minx, int maxx, int miny, int maxy);
// Fills the 4-connected region of the seed's colour with the current
// colour, inside the clipping rectangle; nothing when the seed lies outside
// it or already has the current colour.
void fg_flood(int x, int y);
// The pixel's index, or -1 outside the screen.
int fg_getpixel(int x, int y);
// Block copies, not among the routines the program was first written
// against: the rectangle's indices row by row, top row first, (maxx - minx
// + 1) a row. fg_getrect reads the part on the screen (no pointer) and
// leaves the rest of pixels as it was; fg_putrect draws inside the
// clipping rectangle only.
void fg_getrect(int minx, int maxx, int miny, int maxy, unsigned char* pixels);
void fg_putrect(int minx, int maxx, int miny, int maxy, const unsigned char* pixels);

// --- text -----------------------------------------------------------------

// n characters, 8 pixels wide each, the first one's lower-left corner at the
// graphics position; only the glyphs' own pixels are drawn. The graphics
// position moves 8 n to the right.
void fg_print(const char* text, int n);

// --- PCX ------------------------------------------------------------------

// Writes the rectangle (cut to the screen) and the palette as a PCX file;
// 0 on success. A visible pointer is part of the picture.
int fg_makepcx(int minx, int maxx, int miny, int maxy, const char* file);
// Draws a PCX file with its upper-left corner at the graphics position
// (flags bit 1; else at the corner stored in the file). Flags bit 0 keeps
// the current palette, else the file's palette is taken. 0 on success; a
// file that cannot be read draws nothing.
int fg_showpcx(const char* file, int flags);

// --- mouse ----------------------------------------------------------------

// Starts the mouse; returns the number of buttons (2).
int fg_mouseini();
void fg_mousefin();
// 1 shows the pointer, 0 hides it (a flag, not a count).
void fg_mousevis(int state);
// Position and buttons: 1 left, 2 right, 3 both, 0 none. A poll: the kit
// shows the screen and takes new input here.
void fg_mousepos(int* x, int* y, int* buttons);
// Moves the pointer (clamped to the screen).
void fg_mousemov(int x, int y);

// --- keyboard ---------------------------------------------------------------

// Returns at once: the character code in key, or 0 in key and the extended
// code in aux, or both 0 when no key waits.
void fg_intkey(unsigned char* key, unsigned char* aux);

// --- the window on the desktop ----------------------------------------------

// The window is named after the document that kit_watch_document
// (kit/docstate.h) names: "name.pcx - pcxpaint" for "Pics\name.pcx",
// "pcxpaint" while it has no file, "*" in front while it is unsaved.

// The next file dropped on the window: its path in file (size bytes with
// the final 0) and 1, or 0 when none waits.
int kit_dropped(char* file, int size);
