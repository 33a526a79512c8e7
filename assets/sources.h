// The text sources in this folder, read: the palette and the pixel art
// with its legend. A source that cannot be read or does not make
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
