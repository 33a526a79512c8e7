#include "commands/menufnhd.h"

#include "canvas/pending.h"
#include "commands/menufun.h"
#include "menus/menuhnd.h"

namespace {

constexpr int Rows = 5;
constexpr int Columns = 10;

}  // namespace

MenuFunction::MenuFunction() {
  for (auto& row : F)
    for (Function& slot : row) slot = nullptr;
  F[0][0] = FNew;
  F[0][1] = FOpen;
  F[0][2] = FSave;
  F[0][3] = FSave_as;
  F[1][0] = FCut;
  F[1][1] = FCopy;
  F[1][2] = FPaste;
  F[1][3] = FUndo;
  F[1][4] = FRedo;
  F[1][5] = FClear;
  F[2][0] = FResize;
  F[2][1] = FRotate;
  F[2][2] = FClipIn;
  F[2][3] = FClipOut;
  F[3][0] = FAbout;
}

void MenuFunction::Handle(int MenuStat, MenuHandler& M) {
  int item = MenuStat % 10;
  int menu = MenuStat / 10;
  if (item == 0) return;  // nothing was chosen
  int position = item - 1;
  // The commands mark the picture changed themselves, only when they change it.
  if (menu < 0 || menu >= Rows) return;
  int op = M.GetOp(menu, position);
  // A definition file may give any number; only the table's columns name commands.
  if (op < 0 || op >= Columns) return;
  if (F[menu][op] != nullptr) RunCommand(F[menu][op]);
}
