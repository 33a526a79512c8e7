// The menu definition file, the menu help file and the tool bar's help
// file against any bytes: split at NULs, the first part is Txt/Menu1.txt,
// the second Txt/Help1.txt, the third Txt/iconhelp.txt (a missing part: no
// file). The menu bar is built from them and its first menu opened with
// Alt+F, the pointer passing over the title, every item band and below the
// box, then a press outside; the tool bar is built and the pointer passes
// over every tool, whose help goes to the status line. Titles, labels and
// help lines longer than their fields must be cut, never overflow.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_program.h"
#include "kit/keys.h"
#include "menus/menuhnd.h"
#include "toolbar/iconhnd.h"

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
  std::fprintf(stderr, "menu_fuzz: %s\n", what);
  std::abort();
}

// The tool bar's help: the pointer over each tool in turn, one pass each.
void TourOfTheToolBar() {
  IconHandler icons;
  for (int k = 0; k < 14; ++k) {
    if (icons.ContextHelp[k] != nullptr && std::strlen(icons.ContextHelp[k]) > 127)
      Broken("tool help longer than a line");
    NewScript("move " + std::to_string(20 + 26 * (k % 2)) + " " +
              std::to_string(60 + 26 * (k / 2)) + "\n");
    icons.Handler();
  }
  NewScript("move 400 300\n");
  icons.Handler();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartProgram();
  const char* const files[3] = {"Txt/Menu1.txt", "Txt/Help1.txt", "Txt/iconhelp.txt"};
  const uint8_t* part = data;
  size_t left = size;
  for (int i = 0; i < 3; ++i) {
    if (part == nullptr) {
      RemoveFile(files[i]);
      continue;
    }
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(part, 0, left));
    const size_t n = nul ? size_t(nul - part) : left;
    WriteFile(files[i], part, n);
    part = nul ? nul + 1 : nullptr;
    left = nul ? left - n - 1 : 0;
  }

  MenuHandler bar(1);
  const Menu& m = bar.Menus[0];
  if (m.ItemNo < 0 || m.ItemNo > 10) Broken("item count out of range");
  if (strnlen(m.Name, sizeof m.Name) == sizeof m.Name) Broken("title not terminated");
  for (int i = 0; i < m.ItemNo; ++i)
    if (strnlen(m.Options[i], sizeof m.Options[i]) == sizeof m.Options[i])
      Broken("label not terminated");

  NewScript(TourOfTheMenu());
  const int result = bar.Handler(ScanF);  // Alt+F, as the keyboard poll gives it for the pass
  if (result != 0) Broken("a press outside the items chose something");
  for (int j = -1; j <= 10; ++j) bar.GetOp(0, j);
  TourOfTheToolBar();
  return 0;
}
