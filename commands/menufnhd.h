// The menu command table: a menu choice to the command that carries it out.
#pragma once
#include "canvas/funhnd.h"

class MenuHandler;

class MenuFunction {
 public:
  Function F[5][10];

  MenuFunction();
  void Handle(int MenuStat, MenuHandler& M);
};
