#include <cstdio>

#include "canvas/undo.h"
#include "shell/geometry.h"
#include "shell/statbar.h"

UnDo UndoBuf;

namespace {

int Next(int slot) { return slot == UndoSlots - 1 ? 0 : slot + 1; }
int Prev(int slot) { return slot == 0 ? UndoSlots - 1 : slot - 1; }
int Grow(int count) { return count < UndoSlots ? count + 1 : UndoSlots; }

// Whether the last snapshot could not be written.
bool Failing = false;

// Every slot keeps one file name for good, so a full ring overwrites its
// oldest state in place. A snapshot that cannot be written is told on the
// status line, once until one is written again, which is told too: the step
// it should give back will change nothing.
void SaveSlot(FileBuffer& buffer, const char* format, int slot) {
  char name[12];
  snprintf(name, sizeof name, format, slot);
  const bool written = buffer.Save(AreaLeft, AreaRight, AreaTop, AreaBottom, name);
  if (written == !Failing) return;
  Failing = !written;
  char text[64];
  snprintf(text, sizeof text, "Could not keep the undo step in %s", name);
  StatBar.PostMessage(written ? "Undo steps are kept again" : text);
}

// The drawing area becomes the newest state of a ring.
void Push(FileBuffer* ring, const char* format, int& top, int& count) {
  SaveSlot(ring[top], format, top);
  top = Next(top);
  count = Grow(count);
}

// The newest state of a ring leaves it and is shown; one whose snapshot
// was never written changes nothing, and the status line says why.
void Pop(FileBuffer* ring, int& top, int& count, const char* What) {
  top = Prev(top);
  count = count - 1;
  if (ring[top].Restore(1)) return;
  char text[64];
  snprintf(text, sizeof text, "Could not %s: that step could not be kept", What);
  StatBar.PostMessage(text);
}

}  // namespace

UnDo::UnDo() : Ut(0), Un(0), Rt(0), Rn(0) {}

UnDo::~UnDo() {
  for (FileBuffer& buffer : R) buffer.Destroy();
  for (FileBuffer& buffer : U) buffer.Destroy();
}

void UnDo::Add() {
  Rn = 0;  // a new action makes the undone states unreachable
  Push(U, UndoFileFormat, Ut, Un);
}

// The two mirror each other, so undo then redo (or the other way round)
// leaves the counters and the picture as they were.
void UnDo::undo() {
  if (Un == 0) return;
  Push(R, RedoFileFormat, Rt, Rn);
  Pop(U, Ut, Un, "undo");
}

void UnDo::redo() {
  if (Rn == 0) return;
  Push(U, UndoFileFormat, Ut, Un);
  Pop(R, Rt, Rn, "redo");
}

void UnDo::Back() {
  if (Un == 0) return;
  Pop(U, Ut, Un, "take the selection's frame off");
}

// Opening a picture starts a new history; the old files stay until their
// slots are reused or the program ends.
void UnDo::Refresh() {
  Ut = 0;
  Un = 0;
  Rt = 0;
  Rn = 0;
}
