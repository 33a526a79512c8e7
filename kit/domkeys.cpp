#include "kit/domkeys.h"

namespace kit {
namespace {

// The PC scan codes of the letters A..Z (Alt+letter gives 0 and this).
const unsigned char LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct NamedKey {
  const char* name;
  unsigned char key, aux;
};

const NamedKey NamedKeys[] = {
    {"Escape", 27, 0},    {"Backspace", 8, 0},  {"Tab", 9, 0},         {"ArrowUp", 0, 72},
    {"ArrowDown", 0, 80}, {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77}, {"Home", 0, 71},
    {"End", 0, 79},       {"Delete", 0, 83},    {"Insert", 0, 82},     {"PageUp", 0, 73},
    {"PageDown", 0, 81},
};

// The letter a key stands for: the one it types in the layout, else the one
// at its place on the keyboard, so Alt and Ctrl work whatever the layout.
int letter_of(const std::string& key, const std::string& code) {
  if (key.size() == 1) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
  }
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A';
  return -1;
}

}  // namespace

bool dom_key_codes(const std::string& key, const std::string& code, int modifiers,
                   unsigned char& dos_key, unsigned char& dos_aux) {
  // AltGr types its text; some systems report it as Ctrl and Alt as well.
  const bool altgr = (modifiers & DomAltGraph) != 0;
  const bool ctrl = (modifiers & DomCtrl) != 0 && !altgr;
  const bool alt = (modifiers & DomAlt) != 0 && !altgr;
  dos_key = dos_aux = 0;
  if (key == "Enter") {
    dos_key = ctrl ? 10 : 13;
    return true;
  }
  for (const NamedKey& k : NamedKeys)
    if (key == k.name) {
      dos_key = k.key;
      dos_aux = k.aux;
      return true;
    }
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = key[1] - '0';
    if (key.size() == 3) n = key[1] == '1' && key[2] == '0' ? 10 : 0;
    if (n >= 1 && n <= 10) {
      dos_aux = static_cast<unsigned char>(58 + n);
      return true;
    }
  }
  if (alt || ctrl) {
    const int letter = letter_of(key, code);
    if (letter < 0) return false;
    if (alt)
      dos_aux = LetterScanCodes[letter];
    else
      dos_key = static_cast<unsigned char>(letter + 1);
    return true;
  }
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
    dos_key = static_cast<unsigned char>(key[0]);
    return true;
  }
  return false;
}

}  // namespace kit
