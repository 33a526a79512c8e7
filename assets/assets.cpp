/*
 * Loads palette, legend and icons once, each step resolving through the one before: legend colours
 * become palette indices, and art characters become legend colours. Later lookups end the program
 * through fail when nothing matches.
 */
#include "assets.h"

#include <filesystem>

#include "toolbar/colours.h"

// Members initialise in the order the struct declares them, so palette must stay declared ahead of
// legend.
Assets::Assets(const std::string& d)
    : dir(d),
      palette(load_palette(d + "/palette.txt")),
      legend(load_legend(d + "/icons/legend.txt", palette)) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(d + "/icons")) {
    std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".txt" && name != "legend")
      art[name] = load_art(entry.path().string(), legend);
  }
  black = ColorBlack;
  white = ColorWhite;
  face = ColorGray;
  blue = ColorBlue;
  dark = palette.index(128, 128, 128);
  pale = palette.index(224, 224, 224);
}

const Art& Assets::icon(const std::string& name) const {
  auto found = art.find(name);
  if (found == art.end()) fail("no pixel art icons/" + name + ".txt");
  return found->second;
}

int Assets::colour(char key) const {
  auto found = legend.find(key);
  if (found == legend.end()) fail(std::string("no legend colour '") + key + "'");
  return found->second;
}
