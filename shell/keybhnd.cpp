#include "shell/keybhnd.h"

#include "commands/menufun.h"
#include "shell/graphics.h"

KeybHnd KeyBoardHnd;

namespace {

constexpr int AltX = 45;

// Ctrl+letter shortcuts arrive as their character codes. Undo and redo go
// through the edit menu's commands, so a selection is dealt with alike.
void RunKeyCommand(unsigned char key) {
  switch (key) {
    case 1: FSave_as(); break;
    case 3: FCopy(); break;
    case 15: FOpen(); break;
    case 19: FSave(); break;
    case 22: FPaste(); break;
    case 24: FCut(); break;
    case 25: FRedo(); break;
    case 26: FUndo(); break;
    default: break;
  }
}

// Function keys arrive as extended codes.
void RunAuxCommand(unsigned char aux) {
  switch (aux) {
    case 59: FAbout(); break;
    case 60: FSave(); break;
    case 61: FOpen(); break;
    case 67: FPrintScreen(); break;
    case 68: FPrintScreenWithMouse(); break;
    default: break;
  }
}

}  // namespace

int KeybHnd::Handler() {
  fg_intkey(&Key, &Aux);
  if (Key != 0) {
    RunKeyCommand(Key);
    return Key;
  }
  if (Aux != 0) {
    RunAuxCommand(Aux);
    return Aux == AltX ? 10 : Aux;
  }
  return -1;
}

int KeybHnd::Get() {
  if (Key != 0) return Key;
  if (Aux != 0) return Aux;
  return -1;
}
