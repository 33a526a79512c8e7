// The two 800 x 600 pictures: the start picture, shown while the tool bar
// loads, and the background picture, of which only the top band (rows
// 0..24, the title bar with the exit button at x 773..798) stays in sight.
#include "decor.h"
#include "lettering.h"
#include "pictures.h"

Canvas start_picture(const Assets& a) {
  Canvas c(800, 600, a.palette.index(0, 102, 102));
  constexpr int L = 90, T = 60, W = 620, H = 470;
  Canvas w(W, H, a.face);
  window_frame(w, a);
  title_bar(w, a, 3, 3, W - 4, 24, "pcxpaint", 28, 20);
  int lw = big_letters_width(a, "pcxpaint", 3);
  big_letters(w, a, (W - lw) / 2, 10, "pcxpaint", 3);
  std::string line = "A paint program for a 256-colour screen";
  print(w, (W - print_width(line)) / 2, 150, line, a.black);
  tool_column(w, a, 40, 170);
  painting(w, a, 112, 170, W - 41, 351);
  swatches(w, a, 112, 366, 17);
  etched(w, a, 9, W - 10, 420);
  std::string wait = "Loading the tools...";
  print(w, (W - print_width(wait)) / 2, 450, wait, a.black);
  c.rect(L + 6, T + 6, L + W + 5, T + H + 5, a.palette.index(0, 51, 51));
  c.paste(w, L, T);
  return c;
}

Canvas background_picture(const Assets& a) {
  Canvas c(800, 600, a.face);
  title_bar(c, a, 0, 0, 799, 24, "pcxpaint", 28, 18);
  c.paste(exit_icon(a, Look::Normal), 773, 0);
  return c;
}
