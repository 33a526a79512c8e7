#include "shell/keybhnd.h"

#include "commands/menufun.h"
#include "kit/keys.h"
#include "shell/graphics.h"

KeybHnd KeyBoardHnd;

namespace {

// Ctrl+letter shortcuts arrive as their character codes. Undo and redo go
// through the edit menu's commands, so a selection is dealt with alike.
void RunKeyCommand(unsigned char key) {
  switch (key) {
    case CtrlKey('a'): FSave_as(); break;
    case CtrlKey('c'): FCopy(); break;
    case CtrlKey('o'): FOpen(); break;
    case CtrlKey('s'): FSave(); break;
    case CtrlKey('v'): FPaste(); break;
    case CtrlKey('x'): FCut(); break;
    case CtrlKey('y'): FRedo(); break;
    case CtrlKey('z'): FUndo(); break;
    default: break;
  }
}

// Function keys arrive as extended codes.
void RunAuxCommand(unsigned char aux) {
  switch (aux) {
    case ScanF1: FAbout(); break;
    case ScanF2: FSave(); break;
    case ScanF3: FOpen(); break;
    case ScanF9: FPrintScreen(); break;
    case ScanF10: FPrintScreenWithMouse(); break;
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
    return Aux == ScanX ? KeybExit : Aux;
  }
  return -1;
}

int KeybHnd::Get() {
  if (Key != 0) return Key;
  if (Aux != 0) return Aux;
  return -1;
}
