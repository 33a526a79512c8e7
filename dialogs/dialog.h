// The modal boxes: one line of text, a question with OK and Cancel, and a
// picture with an OK button.
#pragma once
#include "shell/filename.h"
#include "toolbar/icon.h"

class Dialog {
 public:
  Icon icExit;
  Icon icOk;
  Icon icCancel;

  void Init();
  // 0 confirmed, 1 cancelled, 2 the exit button.
  int Show(const char* Title, const char* Message, const char* Caption, char* TextBuffer,
           const char* DefMsg, int _CursorPos, int TypeIp, int SizeIp);
  // Esc gives EscReturn: Cancel's 1, or 2 where Cancel is an answer and Esc
  // must only go back, as the exit button does.
  int ShowOkCancel(const char* Title, const char* Message, int EscReturn = 1);
  // 0 OK, 2 the exit button, -1 Enter.
  int SingPicOkBox(const char* FileName, int _StartX, int _StartY, int _OkX, int _OkY, int _ExitX,
                   int _ExitY, int _DlgSzX, int _DlgSzY);
  void About();
  int IcoHnd(Icon& ic, int IcIndx, unsigned char& Done, int& CurHlt, int x, int y, int z);
  void ClearRect();
  void DisplayText(char* TextBuffer, int CursorPos);
};

void InsKey(char* TextBuffer, int& CursorPos, char Key);
void DelKey(char* TextBuffer, int& CursorPos);

extern Dialog DialogBox;
