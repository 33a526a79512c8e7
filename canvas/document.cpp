#include "canvas/document.h"

#include <cstdio>

namespace {

char FileName[128] = "";
unsigned char Unchanged = 1;

void (*Watching)() = nullptr;

// Every change of the name or the flag ends here.
void Changed() {
  if (Watching != nullptr) Watching();
}

}  // namespace

const char (&MFileName)[128] = FileName;
const unsigned char& Saved = Unchanged;

void MarkChanged() {
  if (Unchanged == 0) return;
  Unchanged = 0;
  Changed();
}

void MarkSaved() {
  if (Unchanged == 1) return;
  Unchanged = 1;
  Changed();
}

void SetFileName(const char* Name) {
  if (Name != FileName) std::snprintf(FileName, sizeof FileName, "%s", Name);
  Changed();
}

void WatchDocument(void (*Watcher)()) { Watching = Watcher; }
