/*
 * Draws bevelled edges and window parts as one-pixel lines in the colours held by Assets, with
 * inclusive corners. raised, pressed, sunken and focus leave the inside alone, so a body has to be
 * filled before its edges or contents are drawn. The two button functions make their own canvas,
 * choose edges by Look and put the symbol or word on last.
 */
#include "looks.h"

#include "lettering.h"

void raised(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2) {
  // The white lines stop one pixel short, leaving the upper-right and lower-left corners to the
  // black edge; pressed keeps those two corners black as well.
  c.rect(x1, y1, x2 - 1, y1, a.white);
  c.rect(x1, y1, x1, y2 - 1, a.white);
  c.rect(x1 + 1, y2 - 1, x2 - 1, y2 - 1, a.dark);
  c.rect(x2 - 1, y1 + 1, x2 - 1, y2 - 1, a.dark);
  c.rect(x1, y2, x2, y2, a.black);
  c.rect(x2, y1, x2, y2, a.black);
}

void pressed(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2) {
  c.rect(x1, y1, x2, y1, a.black);
  c.rect(x1, y1, x1, y2, a.black);
  c.rect(x1 + 1, y1 + 1, x2 - 1, y1 + 1, a.dark);
  c.rect(x1 + 1, y1 + 1, x1 + 1, y2 - 1, a.dark);
  c.rect(x1 + 1, y2, x2, y2, a.white);
  c.rect(x2, y1 + 1, x2, y2, a.white);
}

void sunken(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2) {
  c.rect(x1, y1, x2 - 1, y1, a.dark);
  c.rect(x1, y1, x1, y2 - 1, a.dark);
  c.rect(x1 + 1, y1 + 1, x2 - 2, y1 + 1, a.black);
  c.rect(x1 + 1, y1 + 1, x1 + 1, y2 - 2, a.black);
  c.rect(x1 + 1, y2 - 1, x2 - 1, y2 - 1, a.face);
  c.rect(x2 - 1, y1 + 1, x2 - 1, y2 - 1, a.face);
  c.rect(x1, y2, x2, y2, a.white);
  c.rect(x2, y1, x2, y2, a.white);
}

void window_frame(Canvas& c, const Assets& a) {
  int r = c.width - 1, b = c.height - 1;
  // This fill wipes the whole canvas, so the frame must come before any contents. The outermost
  // top and left lines stay grey, and the dark lines follow the white ones to win the two corners
  // they share.
  c.rect(0, 0, r, b, a.face);
  c.rect(1, 1, r - 1, 1, a.white);
  c.rect(1, 1, 1, b - 1, a.white);
  c.rect(1, b - 1, r - 1, b - 1, a.dark);
  c.rect(r - 1, 1, r - 1, b - 1, a.dark);
  c.rect(0, b, r, b, a.black);
  c.rect(r, 0, r, b, a.black);
}

void title_bar(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2, const std::string& title,
               int title_x, int title_y) {
  c.rect(x1, y1, x2, y2, a.blue);
  const Art& sign = a.icon("app");
  // Centres the sign between the bar's left end and the title: with x1 = 3 and title_x = 28, a
  // sign 16 wide starts at 3 + 4 = 7.
  int sign_x = x1 + (title_x - x1 - sign.width) / 2;
  c.draw(sign, sign_x, y1 + (y2 - y1 + 1 - sign.height) / 2);
  print(c, title_x, title_y, title, a.white);
}

void etched(Canvas& c, const Assets& a, int x1, int x2, int y) {
  c.rect(x1, y, x2, y, a.dark);
  c.rect(x1, y + 1, x2, y + 1, a.white);
}

void focus(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2) {
  // The parity of x + y picks the dots, not the distance along a side, so the pattern carries on
  // round the corners.
  for (int x = x1; x <= x2; ++x)
    for (int y : {y1, y2})
      if ((x + y) % 2 == 0) c.point(x, y, a.black);
  for (int y = y1; y <= y2; ++y)
    for (int x : {x1, x2})
      if ((x + y) % 2 == 0) c.point(x, y, a.black);
}

// Pressed, the body is checkered with white like a latched toolbar button,
// and the symbol moves one pixel down and right as if pushed in; under the
// pointer the body brightens.
Canvas symbol_button(const Assets& a, const Art& symbol, int size, Look look) {
  Canvas c(size, size, look == Look::Highlighted ? a.pale : a.face);
  int x = (size - symbol.width) / 2, y = (size - symbol.height) / 2;
  if (look == Look::Depressed) {
    // Covers just the inside that pressed leaves free: for size 26 that is 2..24, with edges at 0,
    // 1 and 25.
    c.dither(2, 2, size - 2, size - 2, a.white, a.face);
    pressed(c, a, 0, 0, size - 1, size - 1);
    c.draw(symbol, x + 1, y + 1);
  } else {
    raised(c, a, 0, 0, size - 1, size - 1);
    c.draw(symbol, x, y);
  }
  return c;
}

// Under the pointer the button takes the black rim and the dotted focus mark
// of the default button; pressed, it sinks, lit from the upper left like
// everything else, and its word moves in.
Canvas push_button(const Assets& a, const std::string& word, int width, int height, Look look) {
  Canvas c(width, height, a.face);
  int tx = (width - print_width(word)) / 2;
  // print wants the cell's lowest row: for height 24 this is 5 + 13 = 18, so the cell fills rows
  // 5..18.
  int base = (height - CellHeight) / 2 + CellHeight - 1;
  int r = width - 1, b = height - 1;
  switch (look) {
    case Look::Normal: raised(c, a, 0, 0, r, b); break;
    case Look::Highlighted:
      c.box(0, 0, r, b, a.black);
      // The black rim takes the outermost pixel, so the raised edges move in by one.
      raised(c, a, 1, 1, r - 1, b - 1);
      focus(c, a, 4, 4, r - 4, b - 4);
      break;
    case Look::Depressed:
      pressed(c, a, 0, 0, r, b);
      focus(c, a, 4, 4, r - 4, b - 4);
      ++tx, ++base;
      break;
  }
  print(c, tx, base, word, a.black);
  return c;
}
