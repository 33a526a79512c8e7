// The line-thickness selector in the tool bar's sunken frame.
#pragma once

// The dash pattern of style 0, the dashed line.
constexpr int DashedLineMask = 0x3333;

class Style {
 public:
  int CurStyle;         // 0 dashed, 1 thin, 2 three pixels, 3 five pixels
  unsigned char State;  // the panel is on the screen

  Style();
  void Show();
  void Hide();
  void Handler();
  void SetStyle(int style);
  int Range(int x, int y);
  int GetStyle();
  unsigned char GetState();
  void ChangeState();
};

extern Style LineStyle;
