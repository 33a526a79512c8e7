// The tool bar: a button for each tool of the tool table with their help texts, and the exit
// button in the top right-hand corner.
#pragma once
#include "toolbar/icon.h"
#include "tools/tooltable.h"

// Handler's results beside 0 (nothing chosen).
constexpr int IconExitChosen = 101;
constexpr int IconToolChosen = 102;  // + the tool's number

class IconHandler {
 public:
  Icon Icons[ToolCount];
  char* ContextHelp[ToolCount];
  Icon ExitBtn;
  int flag;  // exit button's look: 0 normal, 2 highlighted
  int StartX, StartY;
  int Hlt;  // highlighted tool icon, or -1
  int Clk;  // current tool
  unsigned char DefMsg;

  IconHandler();
  ~IconHandler();
  IconHandler(const IconHandler&) = delete;
  IconHandler& operator=(const IconHandler&) = delete;

  unsigned char Show();
  // 0 nothing chosen, IconExitChosen the exit button, IconToolChosen + k
  // tool k chosen.
  int Handler();
  int GetOp();
  unsigned char Range(int x, int y);
};
