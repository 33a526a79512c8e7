// Lettering in the kit's own font, so that the words in the pictures match
// the ones the program prints over them: 8 pixels a character, a cell 14
// rows high whose lowest row lies on the given y, as fg_print places it.
#pragma once
#include <string>

#include "canvas.h"

constexpr int CellWidth = 8, CellHeight = 14;

// The text in one colour: 8 x n by 14 pixels.
Art lettering(const std::string& text, int colour);
// Prints the text with its cell's lower-left corner at (x, y); bold strikes
// it twice, one column apart.
void print(Canvas& canvas, int x, int y, const std::string& text, int colour, bool bold = false);
// The width that print takes.
int print_width(const std::string& text, bool bold = false);
