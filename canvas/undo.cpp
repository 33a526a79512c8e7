#include <cstdio>

#include "canvas/funhnd.h"

UnDo UndoBuf;

namespace {

constexpr int Slots = 24;

int Next(int slot) { return slot == Slots - 1 ? 0 : slot + 1; }
int Prev(int slot) { return slot == 0 ? Slots - 1 : slot - 1; }
int Grow(int count) { return count < Slots ? count + 1 : Slots; }

// Every slot keeps one file name for good, so a full ring overwrites its
// oldest state in place.
void SaveSlot(FileBuffer& buffer, const char* format, int slot) {
  char name[12];
  snprintf(name, sizeof name, format, slot);
  buffer.Save(71, 796, 46, 519, name);
}

}  // namespace

UnDo::UnDo() : Ut(0), Un(0), Rt(0), Rn(0) {}

UnDo::~UnDo() {
  for (FileBuffer& buffer : R) buffer.Destroy();
  for (FileBuffer& buffer : U) buffer.Destroy();
}

void UnDo::Add() {
  Rn = 0;  // a new action makes the undone states unreachable
  SaveSlot(U[Ut], "Undo%d.pcx", Ut);
  Ut = Next(Ut);
  Un = Grow(Un);
}

void UnDo::undo() {
  if (Un == 0) return;
  SaveSlot(R[Rt], "Redo%d.pcx", Rt);
  Rt = Next(Rt);
  Rn = Grow(Rn);
  Ut = Prev(Ut);
  Un = Un - 1;
  U[Ut].Restore(1);
}

void UnDo::redo() {
  if (Rn == 0) return;
  SaveSlot(U[Ut], "Undo%d.pcx", Ut);
  Ut = Next(Ut);
  Un = Grow(Un);
  Rt = Prev(Rt);
  Rn = Rn - 1;
  R[Rt].Restore(1);
}

// Opening a picture starts a new history; the old files stay until their
// slots are reused or the program ends.
void UnDo::Refresh() {
  Ut = 0;
  Un = 0;
  Rt = 0;
  Rn = 0;
}
