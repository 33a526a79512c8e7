/*
 * Tries a keystroke's fields in a fixed order, named key, function key, Alt or Ctrl letter, then
 * text; a function number or combination without a code ends the search instead of falling through
 * to text.
 */
#include "kit/keyrules.h"

#include "kit/keys.h"

namespace kit {
namespace {

struct NamedCodes {
  NamedKey name;
  unsigned char key, aux;
};

const NamedCodes Named[] = {
    {NamedKey::Esc, KeyEsc, 0},      {NamedKey::Backspace, KeyBackspace, 0},
    {NamedKey::Tab, KeyTab, 0},      {NamedKey::Up, 0, ScanUp},
    {NamedKey::Down, 0, ScanDown},   {NamedKey::Left, 0, ScanLeft},
    {NamedKey::Right, 0, ScanRight}, {NamedKey::Home, 0, ScanHome},
    {NamedKey::End, 0, ScanEnd},     {NamedKey::Del, 0, ScanDel},
    {NamedKey::Ins, 0, ScanIns},     {NamedKey::PgUp, 0, ScanPgUp},
    {NamedKey::PgDn, 0, ScanPgDn},
};

}  // namespace

bool dos_key_codes(const Keystroke& k, unsigned char& key, unsigned char& aux) {
  // Without the altgr test, an AltGr+Q typing '@' but reported as Ctrl and Alt would give ScanQ in
  // aux instead of 64 in key.
  const bool ctrl = k.ctrl && !k.altgr;
  const bool alt = k.alt && !k.altgr;
  key = aux = 0;
  if (k.named == NamedKey::Enter) {
    key = ctrl ? KeyCtrlEnter : KeyEnter;
    return true;
  }
  // Modifiers are ignored here, so Ctrl+Left gives the same codes as Left; None has no entry and
  // falls through.
  for (const NamedCodes& n : Named)
    if (k.named == n.name) {
      key = n.key;
      aux = n.aux;
      return true;
    }
  if (k.function != 0) {
    if (k.function < 1 || k.function > 10) return false;
    // Relies on ScanF1..ScanF10 being consecutive: F10 gives 59 + 10 - 1 = 68.
    aux = static_cast<unsigned char>(ScanF1 + k.function - 1);
    return true;
  }
  // Alt and Ctrl combinations type no text; Alt wins when both are held.
  if (alt || ctrl) {
    if (k.letter < 0 || k.letter > 25) return false;
    const char letter = static_cast<char>('a' + k.letter);
    if (alt)
      aux = LetterScanCode(letter);
    else
      key = CtrlKey(letter);
    return true;
  }
  if (k.text >= 32 && k.text <= 126) {
    key = static_cast<unsigned char>(k.text);
    return true;
  }
  return false;
}

}  // namespace kit
