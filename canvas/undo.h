// The undo and redo history: two rings of 24 snapshots of the drawing area.
#pragma once
#include "canvas/buffer.h"
#include "shell/workfiles.h"

class UnDo {
 public:
  FileBuffer U[UndoSlots];
  FileBuffer R[UndoSlots];
  int Ut, Un, Rt, Rn;

  UnDo();
  ~UnDo();
  void Add();
  void undo();
  void redo();
  void Refresh();
};

extern UnDo UndoBuf;
