// The undo and redo history, the tool dispatcher, the current selection and
// the button that started the current tool.
#pragma once
#include "canvas/buffer.h"

class IconHandler;

typedef void (*Function)();
typedef void (*ToolFunction)(int x, int y);

class UnDo {
 public:
  FileBuffer U[24];
  FileBuffer R[24];
  int Ut, Un, Rt, Rn;

  UnDo();
  ~UnDo();
  void Add();
  void undo();
  void redo();
  void Refresh();
};

class FunctionHandler {
 public:
  ToolFunction F[14];
  unsigned char Held;  // a one-shot tool acted and the button is still down

  FunctionHandler();
  void Handler(IconHandler& I);
  unsigned char Range(unsigned x, unsigned y);
};

// The dash pattern of the selection's black frame.
constexpr int SelectionDashMask = 0x2222;

class ClipRect {
 public:
  int x1, y1, x2, y2;

  ClipRect();
  void Disable();
  void Enable(int x, int y);
  void Add(int x, int y);
  void Get(int& x, int& y, int& xx, int& yy);
  unsigned char Enabled();
};

class CurrentClick {
 public:
  int z;
  void Set(int _z);
  void Get(int& _z);
};

extern UnDo UndoBuf;
extern ClipRect Clp;
extern CurrentClick __gz;

// Ends an active selection: its frame leaves the picture by one step back
// in the history, which holds the picture as it was before the frame.
void EndSelection();
