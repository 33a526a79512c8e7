// The menu bar, built from the menu definition files.
#pragma once
#include "menus/menu.h"

class MenuHandler {
 public:
  int Hlt;
  int No;
  int Width;
  Menu Menus[5];

  explicit MenuHandler(int No);
  // One poll; Key is this pass's keystroke from the keyboard poll, -1 for
  // none. 0, or the menu's place x 10 + the item's number.
  int Handler(int Key);
  int GetOp(int i, int j);
};
