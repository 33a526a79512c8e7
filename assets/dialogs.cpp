// The boxes. The text box and the question box cover the screen's x 227..574,
// y 207..393. Over them the program prints the title in white at (267, 230),
// the message at (284, 277) and the caption at (236, 317), fills the text
// field x 287..557, y 297..315 white, and draws its exit button at (547, 211)
// and OK and Cancel at (404, 350) and (485, 350); the pictures leave those
// places plain and give them their surroundings.
#include "decor.h"
#include "lettering.h"
#include "pictures.h"
#include "shell/geometry.h"

namespace {

constexpr int BoxLeft = DialogFrame.Left, BoxTop = DialogFrame.Top;
constexpr int BoxWidth = DialogFrame.Right - DialogFrame.Left + 1;
constexpr int BoxHeight = DialogFrame.Bottom - DialogFrame.Top + 1;
int bx(int screen_x) { return screen_x - BoxLeft; }
int by(int screen_y) { return screen_y - BoxTop; }

// The frame, the bar (high enough for the 26-pixel exit button at y 211..236)
// and the groove above the buttons.
Canvas box_frame(const Assets& a) {
  Canvas c(BoxWidth, BoxHeight, a.face);
  window_frame(c, a);
  title_bar(c, a, 3, by(210), bx(572), by(237), "", bx(267), by(230));
  etched(c, a, 9, BoxWidth - 10, by(341));
  return c;
}

// A question mark on a round white sign, left of the message.
void question_sign(Canvas& c, const Assets& a, int cx, int cy) {
  c.disc(cx + 2, cy + 2, 14, a.dark);
  c.disc(cx, cy, 14, a.white);
  c.ring(cx, cy, 14, a.black);
  Art mark = scale2x(lettering("?", a.blue));  // ink in cell rows 2..12
  c.draw(mark, cx - mark.width / 2, cy - 15);
}

// A sheet with lines of writing and the pencil on it, left of the message.
void writing_sign(Canvas& c, const Assets& a, int cx, int cy) {
  int l = cx - 11, t = cy - 14, r = cx + 9, b = cy + 14;
  c.rect(l + 2, t + 2, r + 2, b + 2, a.dark);
  c.rect(l, t, r, b, a.white);
  c.box(l, t, r, b, a.black);
  for (int y = t + 5; y < b - 3; y += 4) c.rect(l + 4, y, r - 4 - (y % 3) * 2, y, a.dark);
  c.draw(tool_symbol(a, 6), cx - 4, cy - 4);
}

}  // namespace

Canvas text_box(const Assets& a) {
  Canvas c = box_frame(a);
  writing_sign(c, a, bx(257), by(271));
  constexpr ScreenRect F = DialogTextField;
  sunken(c, a, bx(F.Left - 2), by(F.Top - 2), bx(F.Right + 2), by(F.Bottom + 2));
  c.rect(bx(F.Left), by(F.Top), bx(F.Right), by(F.Bottom), a.white);
  return c;
}

Canvas question_box(const Assets& a) {
  Canvas c = box_frame(a);
  question_sign(c, a, bx(257), by(271));
  return c;
}

// The About box: 420 x 355, its OK button at (332, 317) and its exit button
// at (391, 3) drawn by the program.
Canvas about_box(const Assets& a) {
  constexpr int W = AboutFrame.Right - AboutFrame.Left + 1;
  constexpr int H = AboutFrame.Bottom - AboutFrame.Top + 1;
  Canvas c(W, H, a.face);
  window_frame(c, a);
  title_bar(c, a, 3, 3, W - 3, 29, "About pcxpaint", 40, 23);
  int lw = big_letters_width(a, "pcxpaint", 2);
  big_letters(c, a, (W - lw) / 2, 30, "pcxpaint", 2);
  std::string what = "A paint program for a 256-colour screen";
  print(c, (W - print_width(what)) / 2, 112, what, a.black);
  painting(c, a, 20, 124, 219, 263);
  const char* lines[] = {"Version 1.0",      "", "14 drawing tools", "28 colours",
                         "24 steps of undo", "", "Pictures are PCX", "files in Pics"};
  for (int i = 0; i < 8; ++i) print(c, 236, 140 + 16 * i, lines[i], a.black);
  swatches(c, a, 20, 272, 14);
  etched(c, a, 9, W - 10, 307);
  print(c, 20, 335, "Enter or OK closes it", a.dark);
  return c;
}
