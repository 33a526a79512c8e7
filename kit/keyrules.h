// The one place that decides which DOS keyboard codes a keystroke gives.
// Every backend names its keys in its own terms (SDL's key symbols, a page's
// KeyboardEvent.key, the headless script's words) and fills a Keystroke;
// the codes for Enter, the named keys, F1..F10, Ctrl+letter, Alt+letter and
// typed text follow from here alone, so the three backends agree.
#pragma once

namespace kit {

// The keys that type no text of their own.
enum class NamedKey {
  None,
  Enter,
  Esc,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Del,
  Ins,
  PgUp,
  PgDn
};

struct Keystroke {
  NamedKey named = NamedKey::None;
  int function = 0;  // n for the function key Fn (F11 and above give no code); 0 for none
  int letter = -1;   // 0..25: the letter the key stands for, by layout or by place; -1 none
  int text = -1;     // the character the key types, -1 none
  bool ctrl = false, alt = false;
  bool altgr = false;  // AltGr types its text, even where it is reported as Ctrl and Alt too
};

// The codes of one keystroke: a character in key, or 0 in key and a scan
// code in aux. False when it gives none: a lone modifier, F11, a Ctrl or Alt
// combination with no letter (those type no text), a character outside
// printable ASCII.
bool dos_key_codes(const Keystroke& k, unsigned char& key, unsigned char& aux);

}  // namespace kit
