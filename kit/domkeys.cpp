#include "kit/domkeys.h"

#include "kit/keyrules.h"

namespace kit {
namespace {

const struct {
  const char* name;
  NamedKey key;
} NamedKeys[] = {
    {"Enter", NamedKey::Enter},         {"Escape", NamedKey::Esc},
    {"Backspace", NamedKey::Backspace}, {"Tab", NamedKey::Tab},
    {"ArrowUp", NamedKey::Up},          {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left},      {"ArrowRight", NamedKey::Right},
    {"Home", NamedKey::Home},           {"End", NamedKey::End},
    {"Delete", NamedKey::Del},          {"Insert", NamedKey::Ins},
    {"PageUp", NamedKey::PgUp},         {"PageDown", NamedKey::PgDn},
};

// The n of "F1".."F99", else 0.
int function_of(const std::string& key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (size_t i = 1; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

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
  Keystroke k;
  for (const auto& n : NamedKeys)
    if (key == n.name) k.named = n.key;
  k.function = function_of(key);
  k.letter = letter_of(key, code);
  if (key.size() == 1) k.text = static_cast<unsigned char>(key[0]);
  k.ctrl = (modifiers & DomCtrl) != 0;
  k.alt = (modifiers & DomAlt) != 0;
  k.altgr = (modifiers & DomAltGraph) != 0;
  return dos_key_codes(k, dos_key, dos_aux);
}

}  // namespace kit
