#include "canvas/recovery.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "canvas/document.h"
#include "canvas/selection.h"
#include "kit/files.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tools/bezier.h"

namespace {

const char PictureName[] = "Recover.pcx";
const char NameFile[] = "Recover.txt";
const char NameTemp[] = "Recover.txt.tmp";

// The name the copy on disk was written with; null until the first copy.
const char* Written = nullptr;
char WrittenName[sizeof MFileName];

bool WriteName(const char* Name) {
  FILE* f = dos_fopen(NameTemp, "wb");
  if (f == nullptr) return false;
  bool ok = fputs(Name, f) >= 0;
  ok = fclose(f) == 0 && ok;
  ok = ok && std::rename(dos_path(NameTemp).c_str(), dos_path(NameFile).c_str()) == 0;
  if (!ok) dos_remove(NameTemp);
  return ok;
}

// A new name goes on disk before the picture, and the old picture leaves
// first: a crash in between must never pair a picture with another
// picture's name, or the next Save would write it over that file.
bool NameOnDisk() {
  if (Written != nullptr && std::strcmp(WrittenName, MFileName) == 0) return true;
  dos_remove(PictureName);
  Written = nullptr;
  if (!WriteName(MFileName)) return false;
  std::snprintf(WrittenName, sizeof WrittenName, "%s", MFileName);
  Written = WrittenName;
  return true;
}

void ReadName(char* Name, size_t Size) {
  Name[0] = '\0';
  FILE* f = dos_fopen(NameFile, "rb");
  if (f == nullptr) return;
  size_t n = fread(Name, 1, Size - 1, f);
  Name[n] = '\0';
  fclose(f);
}

}  // namespace

void KeepRecoveryCopy() {
  if (Saved || Clp.Enabled() || Bez.Enabled()) return;
  if (!NameOnDisk()) return;
  fg_mousevis(0);  // the pointer is no part of the picture
  fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, PictureName);
  fg_mousevis(1);
}

void DropRecoveryCopy() {
  dos_remove(PictureName);
  dos_remove(NameFile);
  Written = nullptr;
}

unsigned char RecoveryCopyFound() {
  FILE* f = dos_fopen(PictureName, "rb");
  if (f == nullptr) return 0;
  fclose(f);
  return 1;
}

unsigned char RecoverPicture() {
  fg_mousevis(0);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_move(AreaLeft, AreaTop);
  int result = fg_showpcx(PictureName, 3);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_mousevis(1);
  if (result != 0) return 0;
  char Name[sizeof MFileName];
  ReadName(Name, sizeof Name);
  SetFileName(Name);
  MarkChanged();
  std::snprintf(WrittenName, sizeof WrittenName, "%s", MFileName);
  Written = WrittenName;
  return 1;
}
