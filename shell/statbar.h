// The status line: the help field and the pointer's position in the drawing
// area.
#pragma once

class StatusBar {
 public:
  char buf[128];
  int ox, oy;  // position shown last

  StatusBar();
  void PostMessage(const char* Message);
  void PostDefMessage();
  // (-1, -1) clears the field; an unchanged value draws nothing.
  void Display(int x, int y);
};

extern StatusBar StatBar;
