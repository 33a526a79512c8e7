// The status line: the help field and the pointer's position in the drawing
// area.
#pragma once

#include <string>

class StatusBar {
 public:
  char buf[128];
  int ox, oy;  // position shown last

  StatusBar();
  void PostMessage(const char* Message);
  void PostDefMessage();
  // Before, Name and After as one message within the help field: a name too
  // long for it (a dropped file's whole path) gives up its beginning, so the
  // file's own name and what is said of it stay in view.
  void PostNamed(const std::string& Before, const std::string& Name, const std::string& After);
  // (-1, -1) clears the field; an unchanged value draws nothing.
  void Display(int x, int y);
  // The status band was painted over (the frame drawn again): the next
  // Display draws the position even when it has not changed.
  void Forget() { ox = oy = -2; }
};

extern StatusBar StatBar;
