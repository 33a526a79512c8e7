#include "menus/menu.h"

#include <cstdio>
#include <cstring>

#include "kit/console.h"
#include "kit/files.h"
#include "kit/keys.h"
#include "shell/buttons.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "shell/workfiles.h"
#include "toolbar/colours.h"
#include "toolbar/helpreader.h"

namespace {

constexpr int BoxWidth = 100;  // the drop-down box reaches Left..Left + 100
constexpr int ItemHeight = MenuItemHeight;
constexpr int HelpLineMax = 79;

// Copies src into a field of size bytes, cut to fit, always terminated.
void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = strlen(src);
  if (n > size - 1) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = '\0';
}

void Print(const char* text) { fg_print(text, static_cast<int>(strlen(text))); }

// Line k (from 1) of the menu's help file, empty when the file is missing or
// shorter. The file is read anew each time: the help texts stay on disk.
void ReadHelp(int MenuNo, int k, char* text) {
  text[0] = '\0';
  char name[32];
  snprintf(name, sizeof name, "Txt\\Help%d.txt", MenuNo + 1);
  FILE* f = dos_fopen(name, "r");
  if (f == nullptr) return;
  HelpReader reader(f, HelpLineMax);
  char line[HelpLineMax + 1];
  int read = 0;
  while (read < k && reader.ReadLine(line)) ++read;
  fclose(f);
  if (read == k) strcpy(text, line);
}

// The title centred in its box, in the current colour.
void PrintTitle(const Menu& m) {
  int dist = (m.Right - m.Left - 8 * static_cast<int>(strlen(m.Name))) / 2;
  fg_move(m.Left + dist, m.Bottom - 1);
  Print(m.Name);
}

// The title's box filled and its text centred, then the pointer put back
// where it was.
void DrawTitle(Menu& m, int background, int text) {
  int x, y, buttons;
  fg_mousepos(&x, &y, &buttons);
  {
    PointerHidden hidden;
    ColourKept colour;
    fg_setcolor(background);
    fg_rect(m.Left, m.Right, m.Top, m.Bottom);
    fg_setcolor(text);
    PrintTitle(m);
  }
  fg_mousemov(x, y);
}

// The box with its light upper-left and dark lower-right edges, the labels
// and the separators.
void DrawBox(Menu& m) {
  int bottom = m.Bottom + ItemHeight * m.ItemNo;
  fg_setcolor(ColorWhite);
  fg_rect(m.Left, m.Left + BoxWidth, m.Bottom, bottom);
  fg_move(m.Left + BoxWidth, m.Bottom);
  fg_draw(m.Left, m.Bottom);
  fg_draw(m.Left, bottom);
  fg_setcolor(ColorBlack);
  fg_move(m.Left + BoxWidth, m.Bottom);
  fg_draw(m.Left + BoxWidth, bottom);
  fg_draw(m.Left, bottom);
  for (int k = 1; k <= m.ItemNo; ++k) {
    int line = m.Bottom + ItemHeight * k;
    fg_setcolor(m.TextColor);
    fg_move(m.Left + 10, line - 2);
    Print(m.Options[k - 1]);
    fg_move(m.Left + 1, line);
    fg_draw(m.Left + 99, line);
  }
}

// 0 outside the box, -1 on the title, else the item under (x, y).
int ItemAt(const Menu& m, int x, int y) {
  if (x < m.Left || x > m.Left + BoxWidth || y <= m.Top) return 0;
  if (y <= m.Bottom) return -1;
  for (int k = 1; k <= m.ItemNo; ++k)
    if (y <= m.Bottom + ItemHeight * k) return k;
  return 0;
}

// Item i's band in the background colour, its label in the text colour.
void DrawItem(Menu& m, int i, int background, int text) {
  if (i < 1 || i > 10) return;
  int line = m.Bottom + ItemHeight * i;
  fg_setcolor(background);
  fg_rect(m.Left + 1, m.Left + 99, line - ItemHeight + 1, line - 1);
  fg_setcolor(text);
  fg_move(m.Left + 10, line - 2);
  Print(m.Options[i - 1]);
}

// Item i lit in place of item oi (either may be no item), i's help line on
// the status line, and the pointer put back where it was read.
void MoveHighlight(Menu& m, int MenuNo, int i, int oi, int x, int y) {
  {
    PointerHidden hidden;
    if (i >= 1 && i <= m.ItemNo) {
      m.ShowOp(i);
      char help[HelpLineMax + 1];
      ReadHelp(MenuNo, i, help);
      StatBar.PostMessage(help);
      m.DefMsg = 0;
    }
    if (oi >= 1 && oi <= m.ItemNo) m.UnShowOp(oi);
  }
  fg_mousemov(x, y);
}

// The highlight moved to item a (0 outside, -1 on the title) from item i,
// and the hint posted once the pointer leaves the items.
void Follow(Menu& m, int MenuNo, int& i, int a, int x, int y) {
  if (a != i) MoveHighlight(m, MenuNo, a, i, x, y);
  i = a;
  if (a == 0 && !m.DefMsg) {
    StatBar.PostMessage("For help hover over the menu options");
    m.DefMsg = 1;
  }
}

// One poll of an open menu with the pointer over a (0 outside, -1 on the
// title) and the buttons m: -1 while it stays open, else the item chosen.
int Choice(bool& held, int a, int m) {
  if (held) {
    if (m != 0) return -1;
    if (a >= 1) return a;  // let go over an item
    held = false;          // let go elsewhere: the menu stays open for a click
    return -1;
  }
  if (m == 0) return -1;
  if (a == -1) {
    held = true;  // a press on the title starts a new press and drag
    return -1;
  }
  return a;  // any button chooses the item under it, or nothing outside the items
}

}  // namespace

Menu::Menu()
    : Left(0),
      Top(0),
      Right(0),
      Bottom(0),
      Color(0),
      HltColor(0),
      TextColor(0),
      OpNo{},
      ItemNo(0),
      DefMsg(0) {
  Name[0] = '\0';
  buf.KeepInMemory();  // the screen under the box comes back even without its file
  memset(Options, 0, sizeof Options);
}

void Menu::Init(int left, int top, int right, int bottom, const char* name, int color, int hltColor,
                int textColor) {
  Left = left;
  Top = top;
  Right = right;
  Bottom = bottom;
  CopyCut(Name, sizeof Name, name);
  Color = color;
  HltColor = hltColor;
  TextColor = textColor;
  ItemNo = 0;
  ColourKept colour;
  fg_setcolor(TextColor);
  PrintTitle(*this);
}

void Menu::Add(const char* option, int no) {
  if (ItemNo >= 10) return;  // the box has room for ten items only
  CopyCut(Options[ItemNo], sizeof Options[ItemNo], option);
  OpNo[ItemNo] = no;
  ++ItemNo;
}

void Menu::Show() { DrawTitle(*this, HltColor, ColorWhite); }

void Menu::UnShow() { DrawTitle(*this, Color, TextColor); }

unsigned char Menu::Range(int x, int y) { return Left < x && x < Right && Top < y && y < Bottom; }

int Menu::Drive(int MenuNo) {
  ColourKept colour;
  int x, y, m;
  fg_mousepos(&x, &y, &m);
  // The press on the title that opened the menu may still be down (the kit
  // keeps the pointer at a new press for a few polls): while it is held the
  // menu only follows the pointer, and its release over an item chooses it.
  bool held = m != 0 && ItemAt(*this, x, y) == -1;
  {
    PointerHidden hidden;
    Save();
    DrawBox(*this);
  }
  int i = 0;
  int chosen = -1;
  fg_mousemov(x, y);
  while (chosen < 0) {
    fg_mousepos(&x, &y, &m);
    int a = ItemAt(*this, x, y);
    Follow(*this, MenuNo, i, a, x, y);
    // Esc or the window's close: nothing chosen. Other keys wait for what
    // comes after the menu (a box the chosen item opens, or the main loop).
    chosen = closeasked() || kbtake(KeyEsc) ? 0 : Choice(held, a, m);
  }
  Restore();  // hides the pointer while it puts the screen back
  StatBar.PostDefMessage();
  // The hint has gone from the status line, so the next opening posts it
  // again when the pointer leaves the items.
  DefMsg = 0;
  WaitForRelease();  // the press that chose must not reach what lies under the box
  return chosen;
}

void Menu::ShowOp(int i) { DrawItem(*this, i, ColorBlue, ColorWhite); }

void Menu::UnShowOp(int i) { DrawItem(*this, i, ColorWhite, TextColor); }

void Menu::Save() {
  buf.Save(Left, Left + BoxWidth + 1, Bottom, Bottom + ItemHeight * ItemNo + 1, MenuUnderFile);
}

void Menu::Restore() { buf.Restore(1); }

int Menu::GetOp(int no) {
  // An entry the menu does not have names no command.
  if (no < 0 || no >= ItemNo) return -1;
  return OpNo[no];
}
