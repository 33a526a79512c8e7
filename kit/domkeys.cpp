#include "kit/domkeys.h"

#include "shell/keys.h"

namespace kit {
namespace {

struct NamedKey {
  const char* name;
  unsigned char key, aux;
};

const NamedKey NamedKeys[] = {
    {"Escape", KeyEsc, 0},        {"Backspace", KeyBackspace, 0}, {"Tab", KeyTab, 0},
    {"ArrowUp", 0, ScanUp},       {"ArrowDown", 0, ScanDown},     {"ArrowLeft", 0, ScanLeft},
    {"ArrowRight", 0, ScanRight}, {"Home", 0, ScanHome},          {"End", 0, ScanEnd},
    {"Delete", 0, ScanDel},       {"Insert", 0, ScanIns},         {"PageUp", 0, ScanPgUp},
    {"PageDown", 0, ScanPgDn},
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
    dos_key = ctrl ? KeyCtrlEnter : KeyEnter;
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
      dos_aux = static_cast<unsigned char>(ScanF1 + n - 1);
      return true;
    }
  }
  if (alt || ctrl) {
    const int letter = letter_of(key, code);
    if (letter < 0) return false;
    if (alt)
      dos_aux = LetterScanCode(static_cast<char>('a' + letter));
    else
      dos_key = CtrlKey(static_cast<char>('a' + letter));
    return true;
  }
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
    dos_key = static_cast<unsigned char>(key[0]);
    return true;
  }
  return false;
}

}  // namespace kit
