#include "dialogs/dialog.h"

#include <cstring>

#include "canvas/buffer.h"
#include "kit/console.h"
#include "kit/keys.h"
#include "shell/buttons.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/workfiles.h"
#include "toolbar/colours.h"

Dialog DialogBox;

// The cursor line of the text field: spaces with "_" at the cursor's index,
// printed over the text. Prepared on the first display.
static char Blank[32];
static unsigned char firstTime = 1;

namespace {

// The rectangle under the text box and the question box.
constexpr int BoxLeft = DialogFrame.Left, BoxRight = DialogFrame.Right;
constexpr int BoxTop = DialogFrame.Top, BoxBottom = DialogFrame.Bottom;
constexpr int ButtonWidth = DialogButtonWidth, ButtonHeight = DialogButtonHeight;
constexpr int OkLeft = DialogOk.Left, OkTop = DialogOk.Top;
constexpr int CancelLeft = DialogCancel.Left, CancelTop = DialogCancel.Top;
constexpr int ExitLeft = DialogExit.Left, ExitTop = DialogExit.Top;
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
bool ClosedAsCancel(unsigned char& Done, int& Return, int Cancel) {
  if (Done || !closeasked()) return false;
  Return = Cancel;
  Done = 1;
  return true;
}

// The answer the buttons leave while none is pressed; a key whose answer
// is KeyDoesNothing leaves the box open.
constexpr int Unanswered = -1;
constexpr int KeyDoesNothing = -2;

// The line typed into the text box: the characters before Force are
// protected, at most SizeIp may follow, TypeIp says which (0 file name,
// 1 number, 2 any printable text).
struct TextLine {
  char* Buffer;
  int CursorPos, Force, TypeIp, SizeIp;
  // True when the key changed the text.
  bool Type(signed char Key) {
    if (Accepts(TypeIp, Key) && CursorPos < Force + SizeIp) {
      InsKey(Buffer, CursorPos, Key);
      return true;
    }
    if (Key == KeyBackspace && CursorPos > Force) {
      DelKey(Buffer, CursorPos);
      return true;
    }
    return false;
  }
};

// A modal box by its parts: the screen it covers (kept and given back), its
// buttons (each answers with its place here; none where nullptr), the
// answer of each key and of the window's close, and the line typed in.
struct BoxParts {
  int Left, Right, Top, Bottom;
  Icon* Buttons[3];
  int EnterAnswer, EscAnswer, CloseAnswer;
  TextLine* Text = nullptr;
};

// The one loop of every box: draws it (draw paints what is the box's own,
// then come its buttons and its text line), polls the buttons, the window's
// close and the keys until one answers, and puts the screen back. The box
// closes on the press; it returns only once the button is up, so the click
// never reaches what lies under the box.
template <class Draw>
int RunBox(Dialog& d, const BoxParts& box, Draw draw) {
  FileBuffer under;
  under.KeepInMemory();
  under.Save(box.Left, box.Right, box.Top, box.Bottom, SaveName);
  ColourKept colour;
  {
    PointerHidden hidden;
    draw();
    for (Icon* button : box.Buttons)
      if (button != nullptr) button->Draw(0, 1);
    if (box.Text != nullptr) d.DisplayText(box.Text->Buffer, box.Text->CursorPos);
  }
  unsigned char Done = 0;
  int hlt = -1, Return = Unanswered, z = 0;
  while (!Done) {
    int x, y;
    fg_mousepos(&x, &y, &z);
    for (int i = 0; i < 3 && !Done; ++i)
      if (box.Buttons[i] != nullptr) Return = d.IcoHnd(*box.Buttons[i], i, Done, hlt, x, y, z);
    // A key that came with the closing click is for what runs next.
    if (Done || ClosedAsCancel(Done, Return, box.CloseAnswer)) break;
    const signed char Key = ReadKey();
    const int KeyAnswer = Key == KeyEnter || Key == KeyCtrlEnter ? box.EnterAnswer
                          : Key == KeyEsc                        ? box.EscAnswer
                                                                 : KeyDoesNothing;
    if (box.Text != nullptr && box.Text->Type(Key)) {
      d.DisplayText(box.Text->Buffer, box.Text->CursorPos);
    } else if (KeyAnswer != KeyDoesNothing) {
      Return = KeyAnswer;
      Done = 1;
    }
  }
  under.Restore(1);
  WaitForRelease(z);
  return Return;
}

// The text box and the question box: the same place, OK, Cancel and the
// exit button; Enter confirms, Esc and the window's close cancel.
BoxParts FramedBox(Dialog& d) {
  return {BoxLeft, BoxRight, BoxTop, BoxBottom, {&d.icOk, &d.icCancel, &d.icExit}, 0, 1, 1};
}

// What the text box and the question box draw of their own: the picture
// with its palette, the title, the message.
void DrawFrame(const char* Picture, const char* Title, const char* Message) {
  fg_move(BoxLeft, BoxTop);
  fg_showpcx(Picture, 2);
  fg_setcolor(ColorWhite);
  PrintAt(267, 230, Title);
  fg_setcolor(ColorBlack);
  PrintMessage(Message);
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
  strcpy(TextBuffer, DefMsg);
  TextLine line = {TextBuffer, _CursorPos, _CursorPos, TypeIp, SizeIp};
  BoxParts box = FramedBox(*this);
  box.Text = &line;
  return RunBox(*this, box, [&] {
    DrawFrame(".\\Icons\\Dlg.pcx", Title, Message);
    PrintAt(236, 317, Caption);
  });
}

int Dialog::ShowOkCancel(const char* Title, const char* Message, int EscReturn) {
  BoxParts box = FramedBox(*this);
  box.EscAnswer = EscReturn;
  return RunBox(*this, box, [&] { DrawFrame("Icons\\DlgOkCan.pcx", Title, Message); });
}

int Dialog::SingPicOkBox(const char* FileName, int _StartX, int _StartY, int _OkX, int _OkY,
                         int _ExitX, int _ExitY, int _DlgSzX, int _DlgSzY) {
  icOk.Init(_StartX + _OkX, _StartY + _OkY, ButtonWidth, ButtonHeight);
  icExit.Init(_StartX + _ExitX, _StartY + _ExitY, ButtonWidth, ButtonHeight);
  // OK and the exit button, no Cancel: Enter closes the box with no
  // button's answer, Esc does nothing, the window's close shuts it as the
  // exit button does.
  const BoxParts box = {
      _StartX,    _StartX + _DlgSzX, _StartY, _StartY + _DlgSzY, {&icOk, nullptr, &icExit},
      Unanswered, KeyDoesNothing,    2};
  const int Return = RunBox(*this, box, [&] {
    fg_move(_StartX, _StartY);
    fg_showpcx(FileName, 2);
  });
  // The other boxes expect the buttons where Init put them.
  icOk.Init(OkLeft, OkTop, ButtonWidth, ButtonHeight);
  icExit.Init(ExitLeft, ExitTop, ButtonWidth, ButtonHeight);
  return Return;
}

void Dialog::About() {
  // OK and the exit button from the picture's corner, and how far the box
  // reaches beyond it.
  constexpr ScreenRect P = AboutFrame;
  SingPicOkBox("Icons\\About.pcx", P.Left, P.Top, AboutOk.Left - P.Left, AboutOk.Top - P.Top,
               AboutExit.Left - P.Left, AboutExit.Top - P.Top, P.Right - P.Left, P.Bottom - P.Top);
}

int Dialog::IcoHnd(Icon& ic, int IcIndx, unsigned char& Done, int& CurHlt, int x, int y, int z) {
  if (ic.Range(x, y)) {
    if (CurHlt != IcIndx) {
      PointerHidden hidden;
      ic.Draw(2, 1);
      CurHlt = IcIndx;
    }
    if (z == 1) {
      PointerHidden hidden;
      ic.Draw(1, 0);  // a push button: the tool bar's pressed icon stays as it is
      delay(150);
      Done = 1;
      return IcIndx;
    }
  } else if (CurHlt == IcIndx) {
    PointerHidden hidden;
    ic.Draw(0, 1);
    CurHlt = -1;
  }
  return -1;
}

void Dialog::ClearRect() {
  ColourKept colour;
  fg_setcolor(ColorWhite);
  fg_rect(DialogTextField.Left, DialogTextField.Right, DialogTextField.Top, DialogTextField.Bottom);
}

void Dialog::DisplayText(char* TextBuffer, int CursorPos) {
  if (firstTime) {
    memset(Blank, ' ', 31);
    Blank[31] = '\0';
    firstTime = 0;
  }
  PointerHidden hidden;
  ClearRect();
  PrintAt(DialogTextField.Left, DialogTextField.Bottom, TextBuffer);
  // The cursor line is printed over the text: its spaces draw nothing.
  bool inLine = CursorPos >= 0 && CursorPos < 31;
  if (inLine) Blank[CursorPos] = '_';
  fg_move(DialogTextField.Left, DialogTextField.Bottom);
  fg_print(Blank, 32);
  if (inLine) Blank[CursorPos] = ' ';
}
