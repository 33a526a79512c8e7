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
  // 0, or the menu's place x 10 + the item's number.
  int Handler();
  int GetOp(int i, int j);
};
