/*
 * Parses the text sources into palette, legend and art, ending the program at the first entry it
 * cannot accept. The three loaders share content_lines for reading and filtering. As fail exits,
 * the code after a check can rely on it having held.
 */
#include "sources.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

void fail(const std::string& message) {
  std::cerr << "pcxgen: " << message << "\n";
  std::exit(1);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream all;
  // An empty file sets failbit on the string stream, but str() still returns an empty string.
  all << in.rdbuf();
  return all.str();
}

// The lines of a source without its comments ("#" at the start) and blanks.
static std::vector<std::string> content_lines(const std::string& path, bool keep_blank = false) {
  std::vector<std::string> lines;
  std::istringstream in(read_text(path));
  for (std::string line; std::getline(in, line);) {
    // The file is read in binary, so a carriage return before the newline is still there; left in,
    // it would count as an art pixel.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a "#" in the first column makes a comment, so no art row can begin with that character.
    if (!line.empty() && line[0] == '#') continue;
    if (line.find_first_not_of(" \t") == std::string::npos && !keep_blank) continue;
    lines.push_back(line);
  }
  return lines;
}

int Palette::index(int r, int g, int b) const {
  // If a colour occurs twice, the lowest index wins.
  for (int i = 0; i < 256; ++i)
    if (rgb[3 * i] == r && rgb[3 * i + 1] == g && rgb[3 * i + 2] == b) return i;
  fail("the palette has no colour " + std::to_string(r) + " " + std::to_string(g) + " " +
       std::to_string(b));
}

Palette load_palette(const std::string& path) {
  Palette palette;
  bool seen[256] = {};
  for (const std::string& line : content_lines(path)) {
    std::istringstream fields(line);
    int i, r, g, b;
    // seen[i] is tested last, after the range checks have made i a valid subscript; it rejects
    // duplicate indices.
    if (!(fields >> i >> r >> g >> b) || i < 0 || i > 255 || r < 0 || r > 255 || g < 0 || g > 255 ||
        b < 0 || b > 255 || seen[i])
      fail(path + ": bad entry \"" + line + "\"");
    seen[i] = true;
    palette.rgb[3 * i] = uint8_t(r);
    palette.rgb[3 * i + 1] = uint8_t(g);
    palette.rgb[3 * i + 2] = uint8_t(b);
  }
  for (int i = 0; i < 256; ++i)
    if (!seen[i]) fail(path + ": no entry for index " + std::to_string(i));
  return palette;
}

Legend load_legend(const std::string& path, const Palette& palette) {
  Legend legend;
  for (const std::string& line : content_lines(path)) {
    std::istringstream fields(line);
    std::string key;
    int r, g, b;
    // "." is refused as a key because load_art reads it as a transparent pixel.
    if (!(fields >> key >> r >> g >> b) || key.size() != 1 || key == "." || legend.count(key[0]))
      fail(path + ": bad entry \"" + line + "\"");
    legend[key[0]] = palette.index(r, g, b);
  }
  return legend;
}

Art load_art(const std::string& path, const Legend& legend) {
  std::vector<std::string> rows = content_lines(path);
  if (rows.empty()) fail(path + ": no rows");
  // The first row sets the width that the others must match, which also keeps rows[y][x] in range.
  // Pixels start out Clear, so "." needs no write.
  Art art(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < art.height; ++y) {
    if (int(rows[y].size()) != art.width) fail(path + ": rows of different lengths");
    for (int x = 0; x < art.width; ++x) {
      char c = rows[y][x];
      if (c == '.') continue;
      auto found = legend.find(c);
      if (found == legend.end()) fail(path + ": '" + std::string(1, c) + "' is not in the legend");
      art.set(x, y, found->second);
    }
  }
  return art;
}
