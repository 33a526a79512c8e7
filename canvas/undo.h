// The undo and redo history: two rings of 24 snapshots of the drawing area.
#pragma once
#include "canvas/buffer.h"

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

extern UnDo UndoBuf;
