// The main loop's keyboard: one keystroke a pass, its shortcut run here.
#pragma once

// Handler's result for Alt+X, the key that ends the program.
constexpr int KeybExit = 10;

class KeybHnd {
 public:
  unsigned char Key;  // character code of this pass's keystroke, or 0
  unsigned char Aux;  // extended code, or 0

  // Reads at most one keystroke and runs its command; the key's value,
  // KeybExit for Alt+X, or -1 when none waited.
  int Handler();
  // This pass's keystroke without reading again: Key, else Aux, else -1.
  int Get();
};

extern KeybHnd KeyBoardHnd;
