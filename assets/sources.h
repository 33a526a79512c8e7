// The text sources in this folder, read: the palette, the pixel art with its
// legend, and the lettering. A source that cannot be read or does not make
// sense stops the generator with a message, so a broken source breaks the
// build instead of shipping a broken picture.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "canvas.h"

[[noreturn]] void fail(const std::string& message);
std::string read_text(const std::string& path);

struct Palette {
  uint8_t rgb[768] = {};
  // The first index holding exactly this colour; a colour the palette lacks
  // stops the generator.
  int index(int r, int g, int b) const;
};
Palette load_palette(const std::string& path);

// Pixel art: rows of characters, each standing for a colour of the legend
// ("." transparent).
using Legend = std::map<char, int>;
Legend load_legend(const std::string& path, const Palette& palette);
Art load_art(const std::string& path, const Legend& legend);

// Proportional lettering: rows 0..6 of a glyph stand on the baseline, rows
// 7 and 8 hang below it.
class Font {
 public:
  static constexpr int Rows = 9, Ascent = 7;
  explicit Font(const std::string& path);
  // spacing: the paper columns between two glyphs.
  int width(const std::string& text, int spacing = 1) const;
  // The text in one colour, its baseline at row Ascent - 1 of the art.
  Art render(const std::string& text, int colour, int spacing = 1) const;
  // Draws the text with its baseline on row y; bold strikes it twice, one
  // column apart, with room between the glyphs for the second stroke.
  void print(Canvas& canvas, int x, int y, const std::string& text, int colour,
             bool bold = false) const;
  int print_width(const std::string& text, bool bold = false) const;

 private:
  struct Glyph {
    int width = 0;
    std::string rows[Rows];
  };
  const Glyph& glyph(char c) const;
  std::map<char, Glyph> glyphs_;
};
