// The menu definition file and the menu help file against any bytes: the
// bytes before the first NUL are Txt/Menu1.txt, the rest Txt/Help1.txt
// (none without a NUL). The menu bar is built from them and its first menu
// opened with Alt+F, the pointer passing over the title, every item band
// and below the box, then a press outside. Titles, labels and help lines
// longer than their fields must be cut, never overflow.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_program.h"
#include "menus/menuhnd.h"
#include "shell/keybhnd.h"

namespace {

// Over the title, then down through the ten possible item bands (20 pixels
// each below y 44), then off the box; a press outside chooses nothing.
std::string TourOfTheMenu() {
  std::string s = "move 50 35\nwait 1\n";
  for (int k = 1; k <= 11; ++k) s += "move 50 " + std::to_string(44 + 20 * k - 10) + "\nwait 1\n";
  s += "move 300 300\nwait 1\nclick 300 300\n";
  return s;
}

[[noreturn]] void Broken(const char* what) {
  __builtin_printf("menu_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartProgram();
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t menu_size = nul ? size_t(nul - data) : size;
  WriteFile("Txt/Menu1.txt", data, menu_size);
  if (nul)
    WriteFile("Txt/Help1.txt", nul + 1, size - menu_size - 1);
  else
    RemoveFile("Txt/Help1.txt");

  MenuHandler bar(1);
  const Menu& m = bar.Menus[0];
  if (m.ItemNo < 0 || m.ItemNo > 10) Broken("item count out of range");
  if (strnlen(m.Name, sizeof m.Name) == sizeof m.Name) Broken("title not terminated");
  for (int i = 0; i < m.ItemNo; ++i)
    if (strnlen(m.Options[i], sizeof m.Options[i]) == sizeof m.Options[i])
      Broken("label not terminated");

  NewScript(TourOfTheMenu());
  KeyBoardHnd.Key = 0;
  KeyBoardHnd.Aux = 33;  // Alt+F, as the keyboard poller leaves it for the pass
  const int result = bar.Handler();
  KeyBoardHnd.Aux = 0;
  if (result != 0) Broken("a press outside the items chose something");
  for (int j = -1; j <= 10; ++j) bar.GetOp(0, j);
  return 0;
}
