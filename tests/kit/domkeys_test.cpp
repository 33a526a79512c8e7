// A page's keyboard events as the DOS codes the window gives for the same
// keys: text, Ctrl and Alt letters by layout or by place, the named keys.
#include <gtest/gtest.h>

#include <string>

#include "kit/domkeys.h"

namespace {

using kit::DomAlt;
using kit::DomAltGraph;
using kit::DomCtrl;

struct Case {
  const char* key;
  const char* code;
  int modifiers;
  bool gives;
  int dos_key, dos_aux;
};

TEST(DomKeys, GiveTheWindowsCodes) {
  const Case cases[] = {
      {"a", "KeyA", 0, true, 'a', 0},
      {"A", "KeyA", 0, true, 'A', 0},  // Shift is in the text
      {"#", "Digit3", 0, true, '#', 0},
      {" ", "Space", 0, true, 32, 0},
      {"Enter", "Enter", 0, true, 13, 0},
      {"Enter", "NumpadEnter", DomCtrl, true, 10, 0},
      {"Escape", "Escape", 0, true, 27, 0},
      {"Backspace", "Backspace", 0, true, 8, 0},
      {"Tab", "Tab", 0, true, 9, 0},
      {"ArrowLeft", "ArrowLeft", 0, true, 0, 75},
      {"Delete", "Delete", 0, true, 0, 83},
      {"F1", "F1", 0, true, 0, 59},
      {"F10", "F10", 0, true, 0, 68},
      {"F11", "F11", 0, false, 0, 0},
      {"x", "KeyX", DomAlt, true, 0, 45},  // Alt+X leaves the program
      {"f", "KeyF", DomAlt, true, 0, 33},
      {"z", "KeyZ", DomCtrl, true, 26, 0},
      {"z", "KeyY", DomCtrl, true, 26, 0},        // a German layout: the letter typed counts
      {"\xd1\x84", "KeyA", DomCtrl, true, 1, 0},  // a Cyrillic layout: the key's place counts
      {"@", "KeyQ", DomCtrl | DomAlt | DomAltGraph, true, '@', 0},  // AltGr types its text
      {"5", "Digit5", DomCtrl, false, 0, 0},                        // Ctrl types no text
      {"Shift", "ShiftLeft", 0, false, 0, 0},
      {"\xc3\xa9", "Digit2", 0, false, 0, 0},  // no DOS code for a character past ASCII
  };
  for (const Case& c : cases) {
    unsigned char key = 99, aux = 99;
    const bool gives = kit::dom_key_codes(c.key, c.code, c.modifiers, key, aux);
    EXPECT_EQ(gives, c.gives) << c.key << " " << c.code;
    if (gives && c.gives) {
      EXPECT_EQ(key, c.dos_key) << c.key << " " << c.code;
      EXPECT_EQ(aux, c.dos_aux) << c.key << " " << c.code;
    }
  }
}

}  // namespace
