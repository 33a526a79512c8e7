// The menu bar, built from the menu definition files.
#pragma once
#include <string>
#include <vector>

#include "menus/menu.h"

// Handler's result for an item: its menu's place in the bar (from 0) and its
// number in the menu (from 1).
constexpr int MenuResult(int menu, int item) { return 10 * menu + item; }
// Exit, the fifth item of the first menu.
constexpr int MenuExitChosen = MenuResult(0, 5);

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

// The definition files refused when the menus were built, as paths: a menu
// runs at most nine items (the result 10 x menu + item), so a file with more
// gives an empty menu instead of items that would do nothing.
const std::vector<std::string>& RefusedMenuFiles();
