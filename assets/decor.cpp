/*
 * Composes the larger decorations from canvas shapes, lettering and bevelled edges. Letters are
 * enlarged by repeated scale2x, and their width can be computed beforehand so that callers can
 * centre them. The painting is made on a canvas of its own and pasted inside its frame, so the
 * hills that reach past the picture are cut there instead of covering the frame.
 */
#include "decor.h"

#include <cstdio>

#include "lettering.h"
#include "looks.h"
#include "toolbar/colours.h"

static Art enlarged(const Assets& a, const std::string& text, int colour, int steps) {
  Art art = lettering(text, colour);
  for (int i = 0; i < steps; ++i) art = scale2x(art);
  return art;
}

int big_letters_width(const Assets& a, const std::string& text, int steps) {
  // Adds the outline's column on each side and the shadow's offset: two characters at steps 2 take
  // 64 + 2 + 2 = 68. steps must be at least 1, or the last shift count is negative.
  return (print_width(text) << steps) + 2 + (1 << (steps - 1));
}

// Swatch colours that read well as letters on grey.
static const int LetterColours[] = {142, 177, 195, 69, 119, 32, 63, 191};

int big_letters(Canvas& c, const Assets& a, int x, int y, const std::string& text, int steps) {
  int at = x + 1;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string one(1, text[i]);
    Art letter = enlarged(a, one, LetterColours[i % 8], steps);
    Art rim = outline(letter, a.black);
    int shadow = 1 << (steps - 1);
    // Shadow, rim and letter must be drawn in this order, as each partly covers the one before.
    c.draw(rim, at - 1 + shadow, y - 1 + shadow, a.dark);
    c.draw(rim, at - 1, y - 1);
    c.draw(letter, at, y);
    at += letter.width;
  }
  return big_letters_width(a, text, steps);
}

void painting(Canvas& c, const Assets& a, int x1, int y1, int x2, int y2) {
  sunken(c, a, x1, y1, x2, y2);
  // The frame is two pixels wide on each side: x 20..219 leaves 22..217, so w is 196.
  int l = x1 + 2, t = y1 + 2, r = x2 - 2, b = y2 - 2, w = r - l + 1, h = b - t + 1;
  Canvas p(w, h, a.palette.index(153, 204, 255));
  int green = a.palette.index(0, 153, 0), dark_green = ColorDraw[8];
  p.disc(w * 3 / 4, h + h / 3, h * 2 / 3, green);   // the far hill
  p.disc(w / 5, h + h / 2, h * 3 / 4, dark_green);  // the near hill
  p.disc(w - w / 6, h / 4, h / 8, ColorDraw[7]);    // the sun
  p.ring(w - w / 6, h / 4, h / 8 + 1, ColorDraw[27]);
  int hx = w / 2 - w / 10, hy = h / 2, hw = w / 5, hh = h / 4;
  p.rect(hx, hy, hx + hw, hy + hh, ColorDraw[17]);  // the house
  p.box(hx, hy, hx + hw, hy + hh, a.black);
  // Each row is one higher and one pixel shorter at both ends, from two pixels beyond the walls up
  // to a ridge one or two pixels wide.
  for (int i = 0; i <= hw / 2 + 2; ++i)  // its roof
    p.rect(hx - 2 + i, hy - i, hx + hw + 2 - i, hy - i, ColorDraw[5]);
  p.rect(hx + hw / 2 - hw / 10, hy + hh / 2, hx + hw / 2 + hw / 10, hy + hh,
         ColorDraw[26]);  // door
  p.box(hx + hw / 2 - hw / 10, hy + hh / 2, hx + hw / 2 + hw / 10, hy + hh, a.black);
  int win = hh / 3;
  for (int wx : {hx + hw / 5 - win / 2, hx + hw - hw / 5 - win / 2}) {  // its windows
    p.rect(wx, hy + hh / 4, wx + win, hy + hh / 4 + win, ColorDraw[21]);
    p.box(wx, hy + hh / 4, wx + win, hy + hh / 4 + win, a.black);
  }
  for (int i = 0; i < 3; ++i) {  // a bird or three
    int bx = w / 5 + i * 14, by = h / 6 + (i % 2) * 6;
    p.line(bx - 3, by - 2, bx, by, a.black);
    p.line(bx, by, bx + 3, by - 2, a.black);
  }
  c.paste(p, l, t);
}

void swatches(Canvas& c, const Assets& a, int x, int y, int size) {
  for (int col = 0; col < 14; ++col)
    for (int row = 0; row < 2; ++row) {
      // A pitch of size - 1 makes neighbours share their black border; at size 14 the columns
      // start 13 apart.
      int l = x + (size - 1) * col, t = y + (size - 1) * row;
      c.box(l, t, l + size - 1, t + size - 1, a.black);
      c.box(l + 1, t + 1, l + size - 2, t + size - 2, a.white);
      c.rect(l + 2, t + 2, l + size - 3, t + size - 3, ColorDraw[2 * col + row]);
    }
}

const Art& tool_symbol(const Assets& a, int n) {
  char prefix[16];
  // Two digits and the underscore keep numbers apart: 1 gives tool01_, which cannot match a
  // tool10_ name. If several names match, the first in map order is taken.
  std::snprintf(prefix, sizeof prefix, "tool%02d_", n);
  for (const auto& [name, art] : a.art)
    if (name.rfind(prefix, 0) == 0) return art;
  fail(std::string("no pixel art icons/") + prefix + "*.txt");
}

void tool_column(Canvas& c, const Assets& a, int x, int y) {
  for (int k = 0; k < 14; ++k) {
    Look look = k == 5 ? Look::Depressed : Look::Normal;
    // k = 5 is tool 6, in the right column and third row, at (x + 26, y + 52).
    c.paste(symbol_button(a, tool_symbol(a, k + 1), 26, look), x + 26 * (k % 2), y + 26 * (k / 2));
  }
}
