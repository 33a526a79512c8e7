// A page's keyboard event as DOS keyboard codes, by the rules of the window:
// the text a key types, Ctrl+letter 1..26, Alt+letter its scan code, the
// named keys their codes; Alt and Ctrl combinations type no text.
#pragma once
#include <string>

namespace kit {

// The modifier bits of a DOM keyboard event.
enum DomModifier { DomCtrl = 1, DomAlt = 2, DomAltGraph = 4 };

// key and code are the event's KeyboardEvent.key and .code ("a", "Enter",
// "F5"; "KeyA", "Digit1"). False when the key gives no DOS code (a lone
// Shift, a character outside printable ASCII).
bool dom_key_codes(const std::string& key, const std::string& code, int modifiers,
                   unsigned char& dos_key, unsigned char& dos_aux);

}  // namespace kit
