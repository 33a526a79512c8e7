// Everything the pictures are drawn from, read once: the palette, the
// legend and pixel art of icons/, and the named colours of the bevelled
// look.
#pragma once
#include <map>
#include <string>

#include "canvas.h"
#include "sources.h"

struct Assets {
  std::string dir;
  Palette palette;
  Legend legend;
  std::map<std::string, Art> art;  // icons/NAME.txt by NAME

  // The look's colours.
  int black, white, face, dark, pale, blue;

  explicit Assets(const std::string& dir);
  const Art& icon(const std::string& name) const;
  // The palette index of a legend character.
  int colour(char key) const;
};
