// The pieces that say what the program does, shared by the start picture
// and the About box: the name in large coloured letters, a small painting,
// the colour swatches and the tool column.
#pragma once
#include <string>

#include "assets.h"
#include "canvas.h"

// The text enlarged 2^steps times, each letter in the next of the colours,
// with a black outline and a shadow; (x, y) is the upper-left corner of the
// first letter's enlarged cell. Returns the width it took.
int big_letters(Canvas& c, const Assets& a, int x, int y, const std::string& text, int steps);
int big_letters_width(const Assets& a, const std::string& text, int steps);
// A framed picture of a house on a hill under the sun, x1..x2, y1..y2.
void painting(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2);
// The 28 swatches in the program's two rows, each size pixels, from (x, y).
void swatches(Canvas& c, const Assets& a, int x, int y, int size);
// The fourteen tool buttons in their two columns, from (x, y), the pencil
// pressed as at start-up.
void tool_column(Canvas& c, const Assets& a, int x, int y);
// The symbol of tool picture number n (1..14).
const Art& tool_symbol(const Assets& a, int n);
