// The bevelled look shared by every picture: grey bodies lit from the upper
// left (white edges there, black and dark grey ones at the lower right),
// sunken fields and pressed buttons lit the other way, blue title bars with
// white lettering.
#pragma once
#include <string>

#include "assets.h"
#include "canvas.h"

enum class Look { Normal, Depressed, Highlighted };

// A raised body's edges: white outside upper left, black outside lower right,
// dark grey inside lower right.
void raised(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2);
// A pressed button's edges: black and dark grey upper left, white lower right.
void pressed(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2);
// A field's edges, two pixels wide: dark grey and black upper left, grey
// and white lower right; the field itself is x1 + 2..x2 - 2, y1 + 2..y2 - 2.
void sunken(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2);
// A window's frame around the whole canvas, its body filled grey.
void window_frame(Canvas& c, const Assets& a);
// A blue title bar with the program's little sign and a white title printed
// at (title_x, title_y) as fg_print places it.
void title_bar(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2, const std::string& title,
               int title_x, int title_y);
// A groove across a body: a dark line over a white one.
void etched(Canvas& c, const Assets& a, int x1, int x2, int y);
// A dotted rectangle, every second pixel black: the focus mark.
void focus(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2);

// A square picture button with a symbol in one of its three looks.
Canvas symbol_button(const Assets& a, const Art& symbol, int size, Look look);
// A push button with a word in one of its three looks.
Canvas push_button(const Assets& a, const std::string& word, int width, int height, Look look);
