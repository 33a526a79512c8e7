// The colour palette at the foot of the screen and the fore and back colours.
#pragma once

struct ScreenRect;

class ColorHandler {
 public:
  int ForeColor;
  int BackColor;

  ColorHandler();
  unsigned char Show();
  void Handler();
  void ColorChanged();
  void CoolRect(int x1, int x2, int y1, int y2, int fillcolor);
  void CoolRect(const ScreenRect& r, int fillcolor);
  unsigned char Range(int x, int y);
  int GetForeColor();
  int GetBackColor();
  void SetForeColor(int _ForeColor);
  void SetBackColor(int _BackColor);
};

extern ColorHandler ColorHnd;
