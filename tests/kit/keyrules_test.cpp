// The kit's one set of key rules, which the window, the page and the
// headless script all go through: which codes a keystroke gives when
// modifiers meet letters, named keys, function keys and text.
#include "kit/keyrules.h"

#include <gtest/gtest.h>

namespace {

using kit::Keystroke;
using kit::NamedKey;

// The letter is stored as an index from 'a', so c must be lowercase: 'a' gives 0 and 'z' gives 25.
Keystroke Letter(char c, bool ctrl, bool alt, bool altgr = false) {
  Keystroke k;
  k.letter = c - 'a';
  k.ctrl = ctrl;
  k.alt = alt;
  k.altgr = altgr;
  return k;
}

// Borrows Letter only to set the three modifiers. c is an int so that a code past ASCII such as
// 0xe9 arrives unchanged.
Keystroke Text(int c, bool ctrl = false, bool alt = false, bool altgr = false) {
  Keystroke k = Letter('a', ctrl, alt, altgr);
  // Index 0 would still mean the letter a, so -1 takes the letter out and leaves the text alone to
  // decide.
  k.letter = -1;
  k.text = c;
  return k;
}

Keystroke Named(NamedKey n, bool ctrl = false, bool alt = false) {
  Keystroke k;
  k.named = n;
  k.ctrl = ctrl;
  k.alt = alt;
  return k;
}

// n counts from 1, as on the keycaps: F1 expects aux 59 and F10 expects 68, which is 58 + n.
Keystroke Function(int n, bool ctrl = false) {
  Keystroke k;
  k.function = n;
  k.ctrl = ctrl;
  return k;
}

TEST(KeyRules, DecideTheDosCodes) {
  const struct {
    const char* what;
    Keystroke k;
    bool gives;
    // A plain code stands in key with aux 0, an extended one in aux with key 0. Where gives is
    // false, both are only fillers.
    int key, aux;
  } cases[] = {
      {"Ctrl+Z", Letter('z', true, false), true, 26, 0},
      {"Alt+X", Letter('x', false, true), true, 0, 45},
      {"Ctrl+Alt+F: Alt wins", Letter('f', true, true), true, 0, 33},
      {"AltGr+Q types, gives no Alt code", Letter('q', true, true, true), false, 0, 0},
      {"a plain letter key types through its text", Letter('a', false, false), false, 0, 0},
      {"the text 'a'", Text('a'), true, 'a', 0},
      {"AltGr's text", Text('@', true, true, true), true, '@', 0},
      {"Ctrl types no text", Text('5', true), false, 0, 0},
      {"Alt types no text", Text('5', false, true), false, 0, 0},
      {"no code past ASCII", Text(0xe9), false, 0, 0},
      {"Enter", Named(NamedKey::Enter), true, 13, 0},
      {"Ctrl+Enter", Named(NamedKey::Enter, true), true, 10, 0},
      {"Esc with Ctrl is Esc", Named(NamedKey::Esc, true), true, 27, 0},
      {"Alt+Left is Left", Named(NamedKey::Left, false, true), true, 0, 75},
      {"PgDn", Named(NamedKey::PgDn), true, 0, 81},
      {"F1", Function(1), true, 0, 59},
      {"Ctrl+F10 is F10", Function(10, true), true, 0, 68},
      {"F11", Function(11), false, 0, 0},
      {"a lone modifier", Keystroke{}, false, 0, 0},
  };
  for (const auto& c : cases) {
    // No row expects 99, so a code left unwritten by a call that returns true fails the
    // comparison.
    unsigned char key = 99, aux = 99;
    const bool gives = kit::dos_key_codes(c.k, key, aux);
    EXPECT_EQ(gives, c.gives) << c.what;
    // The codes are compared only when a code was both expected and given; a mismatch in gives has
    // already been reported above.
    if (gives && c.gives) {
      EXPECT_EQ(key, c.key) << c.what;
      EXPECT_EQ(aux, c.aux) << c.what;
    }
  }
}

}  // namespace
