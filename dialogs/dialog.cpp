#include "dialogs/dialog.h"

#include <cstring>

#include "canvas/buffer.h"
#include "kit/console.h"
#include "shell/buttons.h"
#include "shell/graphics.h"
#include "shell/keys.h"
#include "shell/workfiles.h"
#include "toolbar/colours.h"

Dialog DialogBox;

// The cursor line of the text field: spaces with "_" at the cursor's index,
// printed over the text. Prepared on the first display.
static char Blank[32];
static unsigned char firstTime = 1;

namespace {

// The rectangle under the text box and the question box.
constexpr int BoxLeft = 227, BoxRight = 574, BoxTop = 207, BoxBottom = 393;
constexpr int ButtonWidth = 75, ButtonHeight = 23;
constexpr int OkLeft = 404, OkTop = 350;
constexpr int CancelLeft = 485, CancelTop = 350;
constexpr int ExitLeft = 547, ExitTop = 211;
const char* const SaveName = BoxUnderFile;

void PrintAt(int x, int y, const char* text) {
  fg_move(x, y);
  fg_print(text, static_cast<int>(strlen(text)));
}

// A key code from the console as the boxes judge it: a signed 8-bit value,
// 0 when none waits. An extended key types nothing: its scan code would
// otherwise read as a letter (Left as "K", Alt+X as "-").
signed char ReadKey() { return static_cast<signed char>(kbchar()); }

bool Accepts(int TypeIp, signed char Key) {
  switch (TypeIp) {
    case 0: return FileNameChar(Key);
    case 1: return (Key >= '0' && Key <= '9') || Key == '.';
    case 2: return Key >= 32 && Key <= 126;
    default: return false;
  }
}

// The message on as many lines as it needs, up to four above the buttons,
// each broken at the last space that fits (a long word, such as a path,
// where the line ends). The first two stand beside the box's picture, the
// others under it, from the caption's place.
void PrintMessage(const char* Message) {
  constexpr int Lines = 4, LineHeight = 16, Beside = 2;
  size_t n = strlen(Message);
  for (int line = 0; line < Lines && n > 0; ++line) {
    const int Left = line < Beside ? 284 : 236;
    const size_t Room = (BoxRight - 6 - Left) / 8;  // characters to the frame
    size_t cut = n;
    if (n > Room) {
      for (cut = Room; cut > 0 && Message[cut] != ' '; --cut) {
      }
      if (cut < Room / 2) cut = Room;  // rather than leave most of the line empty
    }
    fg_move(Left, 277 + line * LineHeight);
    fg_print(Message, static_cast<int>(cut));
    Message += cut;
    n -= cut;
    while (n > 0 && *Message == ' ') ++Message, --n;
  }
}

// Closing the window while a box is open cancels the box (Return takes
// Cancel's value); the main loop then takes the close as the way out.
bool ClosedAsCancel(unsigned char& Done, int& Return, int Cancel = 1) {
  if (Done || !closeasked()) return false;
  Return = Cancel;
  Done = 1;
  return true;
}

// The text box and the question box share their frame: the saved screen,
// the picture with its palette, the title, the message and the buttons.
void DrawFrame(FileBuffer& under, const char* Picture, const char* Title, const char* Message,
               int& PrevColor) {
  under.Save(BoxLeft, BoxRight, BoxTop, BoxBottom, SaveName);
  fg_mousevis(0);
  fg_move(BoxLeft, BoxTop);
  fg_showpcx(Picture, 2);
  PrevColor = fg_getcolor();
  fg_setcolor(ColorWhite);
  PrintAt(267, 230, Title);
  fg_setcolor(ColorBlack);
  PrintMessage(Message);
}

void DrawButtons(Dialog& d) {
  d.icOk.Draw(0, 1);
  d.icCancel.Draw(0, 1);
  d.icExit.Draw(0, 1);
}

// One pass over the three buttons; the pressed one's index, else -1. z: the
// buttons down at this poll.
int PollButtons(Dialog& d, unsigned char& Done, int& hlt, int& z) {
  int x, y;
  fg_mousepos(&x, &y, &z);
  Icon* buttons[3] = {&d.icOk, &d.icCancel, &d.icExit};
  int Return = -1;
  for (int i = 0; i < 3 && !Done; ++i) Return = d.IcoHnd(*buttons[i], i, Done, hlt, x, y, z);
  return Return;
}

// The box closes on the press; the caller resumes only once the button is
// up, so the click never reaches what lies under the box. Buttons: those
// down at the box's last poll.
void Close(FileBuffer& under, int PrevColor, int Buttons) {
  fg_setcolor(PrevColor);
  under.Restore(1);
  WaitForRelease(Buttons);
}

}  // namespace

void Dialog::Init() {
  icOk.Init(OkLeft, OkTop, ButtonWidth, ButtonHeight);
  icOk.AddImage(".\\Icons\\oknrm.pcx", 0);
  icOk.AddImage(".\\Icons\\okclk.pcx", 1);
  icOk.AddImage(".\\Icons\\okhlt.pcx", 2);
  icCancel.Init(CancelLeft, CancelTop, ButtonWidth, ButtonHeight);
  icCancel.AddImage(".\\Icons\\cannrm.pcx", 0);
  icCancel.AddImage(".\\Icons\\canclk.pcx", 1);
  icCancel.AddImage(".\\Icons\\canhlt.pcx", 2);
  icExit.Init(ExitLeft, ExitTop, ButtonWidth, ButtonHeight);
  icExit.AddImage(".\\Icons\\ExitIco.pcx", 0);
  icExit.AddImage(".\\Icons\\ExitDIco.pcx", 1);
  icExit.AddImage(".\\Icons\\ExitTIco.pcx", 2);
}

int Dialog::Show(const char* Title, const char* Message, const char* Caption, char* TextBuffer,
                 const char* DefMsg, int _CursorPos, int TypeIp, int SizeIp) {
  FileBuffer under;
  under.KeepInMemory();
  int PrevColor;
  DrawFrame(under, ".\\Icons\\Dlg.pcx", Title, Message, PrevColor);
  PrintAt(236, 317, Caption);
  DrawButtons(*this);
  unsigned char Done = 0;
  int hlt = -1;
  int Return = -1;
  int Buttons = 0;
  strcpy(TextBuffer, DefMsg);
  int CursorPos = _CursorPos;
  int Force = _CursorPos;  // the protected prefix
  fg_setcolor(ColorBlack);
  DisplayText(TextBuffer, CursorPos);
  fg_mousevis(1);
  while (!Done) {
    Return = PollButtons(*this, Done, hlt, Buttons);
    if (ClosedAsCancel(Done, Return)) break;
    signed char Key = ReadKey();
    if (Key == 0) continue;
    bool changed = false;
    if (Accepts(TypeIp, Key) && CursorPos < Force + SizeIp) {
      InsKey(TextBuffer, CursorPos, Key);
      changed = true;
    } else if (Key == KeyBackspace && CursorPos > Force) {
      DelKey(TextBuffer, CursorPos);
      changed = true;
    } else if (Key == KeyEnter || Key == KeyCtrlEnter) {
      Return = 0;
      Done = 1;
    } else if (Key == KeyEsc) {
      Return = 1;
      Done = 1;
    }
    if (changed) DisplayText(TextBuffer, CursorPos);
  }
  Close(under, PrevColor, Buttons);
  return Return;
}

int Dialog::ShowOkCancel(const char* Title, const char* Message, int EscReturn) {
  FileBuffer under;
  under.KeepInMemory();
  int PrevColor;
  DrawFrame(under, "Icons\\DlgOkCan.pcx", Title, Message, PrevColor);
  DrawButtons(*this);
  unsigned char Done = 0;
  int hlt = -1;
  int Return = -1;
  int Buttons = 0;
  fg_setcolor(ColorBlack);
  fg_mousevis(1);
  while (!Done) {
    Return = PollButtons(*this, Done, hlt, Buttons);
    if (ClosedAsCancel(Done, Return)) break;
    signed char Key = ReadKey();
    if (Key == KeyEnter || Key == KeyCtrlEnter) {
      Return = 0;
      Done = 1;
    } else if (Key == KeyEsc) {
      Return = EscReturn;
      Done = 1;
    }
  }
  Close(under, PrevColor, Buttons);
  return Return;
}

int Dialog::SingPicOkBox(const char* FileName, int _StartX, int _StartY, int _OkX, int _OkY,
                         int _ExitX, int _ExitY, int _DlgSzX, int _DlgSzY) {
  icOk.Init(_StartX + _OkX, _StartY + _OkY, ButtonWidth, ButtonHeight);
  icExit.Init(_StartX + _ExitX, _StartY + _ExitY, ButtonWidth, ButtonHeight);
  FileBuffer under;
  under.KeepInMemory();
  under.Save(_StartX, _StartX + _DlgSzX, _StartY, _StartY + _DlgSzY, SaveName);
  fg_mousevis(0);
  fg_move(_StartX, _StartY);
  fg_showpcx(FileName, 2);
  icOk.Draw(0, 1);
  icExit.Draw(0, 1);
  fg_mousevis(1);
  unsigned char Done = 0;
  int hlt = -1;
  int Return = 0;
  int z = 0;
  while (!Done) {
    int x, y;
    fg_mousepos(&x, &y, &z);
    Return = IcoHnd(icOk, 0, Done, hlt, x, y, z);
    if (!Done) Return = IcoHnd(icExit, 2, Done, hlt, x, y, z);
    // The picture box has no Cancel: closing the window shuts it as its
    // exit button does.
    if (ClosedAsCancel(Done, Return, 2)) break;
    // Enter closes the box with -1 left from the buttons; Esc does not.
    signed char Key = ReadKey();
    if (Key == KeyEnter || Key == KeyCtrlEnter) Done = 1;
  }
  // The other boxes expect the buttons where Init put them.
  icOk.Init(OkLeft, OkTop, ButtonWidth, ButtonHeight);
  icExit.Init(ExitLeft, ExitTop, ButtonWidth, ButtonHeight);
  under.Restore(1);
  WaitForRelease(z);  // as the other boxes do
  return Return;
}

void Dialog::About() { SingPicOkBox("Icons\\About.pcx", 190, 123, 332, 317, 391, 3, 419, 354); }

int Dialog::IcoHnd(Icon& ic, int IcIndx, unsigned char& Done, int& CurHlt, int x, int y, int z) {
  if (ic.Range(x, y)) {
    if (CurHlt != IcIndx) {
      fg_mousevis(0);
      ic.Draw(2, 1);
      CurHlt = IcIndx;
      fg_mousevis(1);
    }
    if (z == 1) {
      fg_mousevis(0);
      ic.Draw(1, 0);  // a push button: the tool bar's pressed icon stays as it is
      delay(150);
      Done = 1;
      fg_mousevis(1);
      return IcIndx;
    }
  } else if (CurHlt == IcIndx) {
    fg_mousevis(0);
    ic.Draw(0, 1);
    CurHlt = -1;
    fg_mousevis(1);
  }
  return -1;
}

void Dialog::ClearRect() {
  int previous = fg_getcolor();
  fg_setcolor(ColorWhite);
  fg_rect(287, 557, 297, 315);
  fg_setcolor(previous);
}

void Dialog::DisplayText(char* TextBuffer, int CursorPos) {
  if (firstTime) {
    memset(Blank, ' ', 31);
    Blank[31] = '\0';
    firstTime = 0;
  }
  fg_mousevis(0);
  ClearRect();
  PrintAt(287, 315, TextBuffer);
  // The cursor line is printed over the text: its spaces draw nothing.
  bool inLine = CursorPos >= 0 && CursorPos < 31;
  if (inLine) Blank[CursorPos] = '_';
  fg_move(287, 315);
  fg_print(Blank, 32);
  if (inLine) Blank[CursorPos] = ' ';
  fg_mousevis(1);
}
