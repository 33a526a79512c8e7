#include "lettering.h"

#include "kit/headless.h"
#include "shell/graphics.h"
#include "sources.h"

// The generator draws its words on the kit's screen and never opens a window.
extern "C" int kit_prefer_headless() { return 1; }

// fg_print draws only the glyphs' own pixels: printed in colour 1 on a strip
// of colour 0, the ink is wherever the strip turned 1.
Art lettering(const std::string& text, int colour) {
  int n = int(text.size());
  if (CellWidth * n > kit::ScreenWidth) fail("too long to letter: " + text);
  fg_setclip(0, kit::ScreenWidth - 1, 0, kit::ScreenHeight - 1);
  fg_setcolor(0);
  fg_rect(0, kit::ScreenWidth - 1, 0, CellHeight - 1);
  fg_setcolor(1);
  fg_move(0, CellHeight - 1);
  fg_print(text.c_str(), n);
  const unsigned char* screen = kit::screen();
  Art art(CellWidth * n, CellHeight);
  for (int y = 0; y < CellHeight; ++y)
    for (int x = 0; x < art.width; ++x)
      if (screen[y * kit::ScreenWidth + x] == 1) art.set(x, y, colour);
  return art;
}

void print(Canvas& canvas, int x, int y, const std::string& text, int colour, bool bold) {
  Art art = lettering(text, colour);
  canvas.draw(art, x, y - (CellHeight - 1));
  if (bold) canvas.draw(art, x + 1, y - (CellHeight - 1));
}

int print_width(const std::string& text, bool bold) {
  return CellWidth * int(text.size()) + (bold ? 1 : 0);
}
