#include "menus/menuhnd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/keys.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "toolbar/colours.h"

namespace {

constexpr int MaxMenus = 5;
// The bar's result is 10 x menu + item: a tenth item would read as the next
// menu's "nothing chosen". A file with more items than can run is refused
// rather than offer one that does nothing.
constexpr int MaxItems = 9;
constexpr int TokenMax = 39;

std::vector<std::string> Refused;

// What a definition file says, read whole before the menu is built, so a
// file that breaks off half-way builds the same empty menu as a missing one.
// The menu cuts the title and the labels to its own fields.
struct MenuDefinition {
  bool TooMany = false;  // more items than a menu can run
  char Title[TokenMax + 1] = "";
  int Count = 0;
  char Labels[MaxItems][TokenMax + 1] = {};
  int Ops[MaxItems] = {};
};

// The next white-space separated token, cut to TokenMax characters (the
// rest of a longer token is skipped). False at the end of the file.
bool ReadToken(FILE* f, char* token) {
  int c;
  do c = fgetc(f);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
  if (c == EOF) return false;
  int n = 0;
  while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
    if (n < TokenMax) token[n++] = static_cast<char>(c);
    c = fgetc(f);
  }
  token[n] = '\0';
  return true;
}

// A whole token as a decimal integer; false when it is none.
bool ReadNumber(FILE* f, int& value) {
  char token[TokenMax + 1];
  if (!ReadToken(f, token)) return false;
  char* end;
  errno = 0;
  long v = strtol(token, &end, 10);
  if (end == token || *end != '\0') return false;
  if (errno == ERANGE || v > 2147483647L || v < -2147483647L - 1) return false;
  value = static_cast<int>(v);
  return true;
}

// Labels join their words with underscores: they show as blanks.
void UnderscoresToBlanks(char* label) {
  for (; *label != '\0'; ++label)
    if (*label == '_') *label = ' ';
}

bool ParseDefinition(FILE* f, MenuDefinition& def) {
  if (!ReadToken(f, def.Title)) return false;
  int count;
  if (!ReadNumber(f, count) || count < 0) return false;
  if (count > MaxItems) {
    def.TooMany = true;
    return false;
  }
  for (int k = 0; k < count; ++k) {
    if (!ReadToken(f, def.Labels[k])) return false;
    UnderscoresToBlanks(def.Labels[k]);
    if (!ReadNumber(f, def.Ops[k])) return false;
  }
  def.Count = count;
  return true;
}

// Menu k's definition from "Txt\MenuN.txt", N = k + 1; empty (no title, no
// items) when the file is missing, malformed or refused.
MenuDefinition ReadDefinition(int k) {
  char name[32];
  snprintf(name, sizeof name, "Txt\\Menu%d.txt", k + 1);
  MenuDefinition def;
  FILE* f = dos_fopen(name, "r");
  if (f == nullptr) return def;
  if (!ParseDefinition(f, def)) {
    if (def.TooMany) Refused.push_back(dos_path(name));
    def = MenuDefinition();
  }
  fclose(f);
  return def;
}

// The menu that a key selects: Alt+F, Alt+E, Alt+T, Alt+H; -1 for others.
int MenuOfKey(int key) {
  switch (key) {
    case ScanF: return 0;
    case ScanE: return 1;
    case ScanT: return 2;
    case ScanH: return 3;
    default: return -1;
  }
}

// Highlights menu k's title, the one highlighted so far made normal first.
void Highlight(MenuHandler& bar, int k) {
  if (bar.Hlt == k) return;
  if (bar.Hlt != -1) bar.Menus[bar.Hlt].UnShow();
  bar.Menus[k].Show();
}

// Opens menu k and gives the bar's result for the item chosen.
int Open(MenuHandler& bar, int k) {
  int r = bar.Menus[k].Drive(k);
  bar.Menus[k].UnShow();
  bar.Hlt = -1;
  return r == 0 ? 0 : MenuResult(k, r);
}

}  // namespace

const std::vector<std::string>& RefusedMenuFiles() { return Refused; }

MenuHandler::MenuHandler(int No) : Hlt(-1), No(No), Width(MenuTitleWidth) {
  Refused.clear();
  if (this->No > MaxMenus) this->No = MaxMenus;
  if (this->No < 0) this->No = 0;
  for (int k = 0; k < this->No; ++k) {
    MenuDefinition def = ReadDefinition(k);
    Menus[k].Init(k * Width, 26, (k + 1) * Width, 44, def.Title, ColorGray, ColorBlue, ColorBlack);
    for (int i = 0; i < def.Count; ++i) Menus[k].Add(def.Labels[i], def.Ops[i]);
  }
}

int MenuHandler::Handler(int Key) {
  int result = 0;
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  if (Key != -1) {
    // In a pass with a key the pointer does not count, whatever the key.
    int k = MenuOfKey(Key);
    if (k != -1 && k < No) {
      Highlight(*this, k);
      result = Open(*this, k);
    }
    return result;
  }
  for (int k = 0; k < No; ++k) {
    if (Menus[k].Range(x, y)) {
      Highlight(*this, k);
      Hlt = k;
      if (z == 1) result = Open(*this, k);
      break;
    }
    if (Hlt == k) {
      Menus[k].UnShow();
      Hlt = -1;
    }
  }
  return result;
}

int MenuHandler::GetOp(int i, int j) {
  if (i < 0 || i >= MaxMenus) return -1;  // no such menu: an op that names no command
  return Menus[i].GetOp(j);
}
