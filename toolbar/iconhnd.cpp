#include "toolbar/iconhnd.h"

#include <cstdio>
#include <cstring>

#include "kit/console.h"
#include "kit/files.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "toolbar/helpreader.h"

namespace {

// The tool buttons, as many rows as the tool table needs; they end above
// the selector box.
constexpr ScreenGrid Tools = {ToolGrid.Left, ToolGrid.Top,     ToolGrid.Pitch,
                              ToolGrid.Size, ToolGrid.Columns, (ToolCount + 1) / 2};
static_assert(Tools.Whole().Bottom < SelectorBox.Top, "the tool buttons run into the selector box");

char* CopyText(const char* text) {
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  return copy;
}

// The three looks of the tool with this picture number.
void AddToolPictures(Icon& icon, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Icons\\%dn.pcx", number);
  icon.AddImage(name, 0);
  std::snprintf(name, sizeof name, "Icons\\%dc.pcx", number);
  icon.AddImage(name, 1);
  std::snprintf(name, sizeof name, "Icons\\%dr.pcx", number);
  icon.AddImage(name, 2);
}

// Line n of the help file is the text of tool n - 1; tools without a line
// of their own, or all of them without the file, get an empty text.
void ReadHelpTexts(char* texts[ToolCount]) {
  constexpr int HelpLineMax = 127;
  char line[HelpLineMax + 1];
  FILE* help = dos_fopen("Txt\\iconhelp.txt", "r");
  HelpReader reader(help, HelpLineMax);
  for (int k = 0; k < ToolCount; ++k) {
    if (!reader.ReadLine(line)) line[0] = '\0';
    texts[k] = CopyText(line);
  }
  if (help != nullptr) std::fclose(help);
}

void PostHelp(const char* text) {
  PointerHidden hidden;
  StatBar.PostMessage(text);
}

void PostDefaultHelp() {
  PointerHidden hidden;
  StatBar.PostDefMessage();
}

// One look of an icon, with the pointer hidden while it is drawn.
void DrawIcon(Icon& icon, int Choice) {
  PointerHidden hidden;
  icon.Draw(Choice, 1);
}

// Highlights the exit button while the pointer is on it; true when the
// left button alone presses it, shown depressed for a moment to be seen.
bool PollExitButton(Icon& button, int& flag, int x, int y, int z) {
  if (!button.Range(x, y)) {
    if (flag != 0) {
      DrawIcon(button, 0);
      flag = 0;
    }
    return false;
  }
  if (flag != 2) {
    DrawIcon(button, 2);
    flag = 2;
  }
  if (z != 1) return false;
  PointerHidden hidden;
  button.Draw(1, 1);
  delay(150);
  return true;
}

// The tool whose button holds the point, or -1.
int ToolUnder(Icon* icons, int x, int y) {
  int Pos = -1;
  for (int k = 0; k < ToolCount; ++k)
    if (icons[k].Range(x, y)) Pos = k;
  return Pos;
}

}  // namespace

IconHandler::IconHandler()
    : ContextHelp{},
      ExitBtn(ExitButton.Left, ExitButton.Top, ExitButton.Right - ExitButton.Left,
              ExitButton.Bottom - ExitButton.Top),
      flag(0),
      StartX(Tools.Left),
      StartY(Tools.Top),
      Hlt(-1),
      Clk(StartTool),
      DefMsg(0) {
  for (int k = 0; k < ToolCount; ++k) {
    const ScreenRect cell = Tools.Cell(k % Tools.Columns, k / Tools.Columns);
    Icons[k].Init(cell.Left, cell.Top, Tools.Size, Tools.Size);
    AddToolPictures(Icons[k], k + 1);
  }
  ExitBtn.AddImage("Icons\\ExitIco.pcx", 0);
  ExitBtn.AddImage("Icons\\ExitDIco.pcx", 1);
  ExitBtn.AddImage("Icons\\ExitTIco.pcx", 2);
  ReadHelpTexts(ContextHelp);
}

IconHandler::~IconHandler() {
  for (char* text : ContextHelp) delete[] text;
}

unsigned char IconHandler::Show() {
  for (Icon& icon : Icons) icon.Draw(0, 1);
  Icons[Clk].Draw(1, 1);
  return 1;
}

int IconHandler::Handler() {
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  int R = 0;

  if (PollExitButton(ExitBtn, flag, x, y, z)) return IconExitChosen;

  if (Hlt != -1 && !Icons[Hlt].Range(x, y)) {
    DrawIcon(Icons[Hlt], 0);
    Hlt = -1;
  }

  // None also on the empty place beside an odd last tool.
  int Pos = Range(x, y) ? ToolUnder(Icons, x, y) : -1;
  if (Pos != -1) {
    if (Hlt == -1 && Pos != Clk) {
      DrawIcon(Icons[Pos], 2);
      Hlt = Pos;
      PostHelp(ContextHelp[Hlt]);
      DefMsg = 0;
    }
    if (z == 1 && Pos != Clk) {
      DrawIcon(Icons[Pos], 1);
      Hlt = -1;
      if (Clk != -1) DrawIcon(Icons[Clk], 0);
      Clk = Pos;
      R = IconToolChosen + Pos;
    }
  }

  if (Hlt == -1 && !DefMsg) {
    PostDefaultHelp();
    DefMsg = 1;
  }
  return R;
}

int IconHandler::GetOp() { return Clk; }

unsigned char IconHandler::Range(int x, int y) { return Tools.Whole().Holds(x, y); }
