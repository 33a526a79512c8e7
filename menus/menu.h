// One pull-down menu: its title in the bar and up to ten items.
#pragma once
#include "canvas/buffer.h"

class Menu {
 public:
  int Left, Top, Right, Bottom;
  int Color, HltColor, TextColor;
  char Name[10];
  char Options[10][20];
  int OpNo[10];
  int ItemNo;
  unsigned char DefMsg;
  FileBuffer buf;

  Menu();
  void Init(int left, int top, int right, int bottom, const char* name, int color, int hltColor,
            int textColor);
  void Add(const char* option, int no);
  void Show();
  void UnShow();
  unsigned char Range(int x, int y);
  // The item chosen, 0 for none: released over after the press that opened
  // the menu, or under the pointer at a later press (0 outside the items).
  // Esc and the window's close choose nothing.
  int Drive(int MenuNo);
  void ShowOp(int i);
  void UnShowOp(int i);
  void Save();
  void Restore();
  int GetOp(int no);
};
