// The brush-shape selector, sharing the thickness selector's frame.
#pragma once

class BrushStyle {
 public:
  int CurStyle;         // 0 square, 1 falling right, 2 falling left
  unsigned char State;  // the panel is on the screen

  BrushStyle();
  void Show();
  void Hide();
  void Handler();
  void SetStyle(int style);
  int Range(int x, int y);
  int GetStyle();
  unsigned char GetState();
  void ChangeState();
};

extern BrushStyle PBStyle;
