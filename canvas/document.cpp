/*
 * Keeps the picture's name and saved flag private, exposing them through read-only references.
 */
#include "canvas/document.h"

#include <cstdio>

namespace {

char FileName[128] = "";
unsigned char Unchanged = 1;

}  // namespace

const char (&MFileName)[128] = FileName;
const unsigned char& Saved = Unchanged;

void MarkChanged() { Unchanged = 0; }

void MarkSaved() { Unchanged = 1; }

// Passing MFileName itself changes nothing, as snprintf must not copy a buffer onto itself.
void SetFileName(const char* Name) {
  if (Name != FileName) std::snprintf(FileName, sizeof FileName, "%s", Name);
}
