#include "shell/keybhnd.h"

#include "canvas/pending.h"
#include "commands/menufun.h"
#include "kit/keys.h"
#include "shell/graphics.h"

KeybHnd KeyBoardHnd;

namespace {

using Command = void (*)();

// Ctrl+letter shortcuts arrive as their character codes. They run the edit
// and file menus' commands, through the same door as the menus.
Command KeyCommand(unsigned char key) {
  switch (key) {
    case CtrlKey('a'): return FSave_as;
    case CtrlKey('c'): return FCopy;
    case CtrlKey('o'): return FOpen;
    case CtrlKey('s'): return FSave;
    case CtrlKey('v'): return FPaste;
    case CtrlKey('x'): return FCut;
    case CtrlKey('y'): return FRedo;
    case CtrlKey('z'): return FUndo;
    default: return nullptr;
  }
}

// Function keys arrive as extended codes.
Command AuxCommand(unsigned char aux) {
  switch (aux) {
    case ScanF1: return FAbout;
    case ScanF2: return FSave;
    case ScanF3: return FOpen;
    default: return nullptr;
  }
}

// The two screen snapshots take the screen as it is shown, pending work
// and all: they end nothing.
void RunAuxCommand(unsigned char aux) {
  if (aux == ScanF9) return FPrintScreen();
  if (aux == ScanF10) return FPrintScreenWithMouse();
  if (Command command = AuxCommand(aux)) RunCommand(command);
}

}  // namespace

int KeybHnd::Handler() {
  fg_intkey(&Key, &Aux);
  if (Key != 0) {
    if (Command command = KeyCommand(Key)) RunCommand(command);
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
