#include "canvas/recovery.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "canvas/document.h"
#include "canvas/pending.h"
#include "kit/files.h"
#include "kit/pcx.h"
#include "shell/filename.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "shell/workfolder.h"

namespace {

// The copy goes to the two names in turn, and the older one leaves only
// once the newer is whole: one complete copy is on disk at every moment,
// and no write replaces a file, which costs the file system a flush of the
// new file's data (ten times the encode itself here).
const char* const PictureNames[2] = {"Recover0.pcx", "Recover1.pcx"};
const char NameFile[] = "Recover.txt";

int NextSlot = 0;
// The name the copy on disk was written with, once there is a copy.
bool NameWritten = false;
char WrittenName[sizeof MFileName];

void RemovePictures() {
  for (const char* name : PictureNames) dos_remove(name);
}

bool WriteName(const char* Name) {
  return kit::write_file_atomic(dos_path(NameFile),
                                std::vector<uint8_t>(Name, Name + std::strlen(Name)));
}

void Remember(const char* Name) {
  std::snprintf(WrittenName, sizeof WrittenName, "%s", Name);
  NameWritten = true;
}

// A new name goes on disk before the picture, and the old picture leaves
// first: a crash in between must never pair a picture with another
// picture's name, or the next Save would write it over that file.
bool NameOnDisk() {
  if (NameWritten && std::strcmp(WrittenName, MFileName) == 0) return true;
  RemovePictures();
  NameWritten = false;
  if (!WriteName(MFileName)) return false;
  Remember(MFileName);
  return true;
}

// The name the copy was kept under. Recover.txt is only a file in the
// working folder, which anyone may have put there: a name the name box could
// not have typed would let it decide where the next Save writes, so the
// picture then comes back without a name and Save asks for one.
void ReadName(char* Name, size_t Size) {
  std::string text;
  const bool read = dos_read_small(NameFile, text, Size - 1);
  std::snprintf(Name, Size, "%s", read && BoxPictureName(text.c_str()) ? text.c_str() : "");
}

// The newer of the two copies (both are whole when a run died between
// writing one and removing the other); -1 for none.
int NewestSlot() {
  std::error_code none[2];
  std::filesystem::file_time_type when[2];
  for (int i = 0; i < 2; ++i)
    when[i] = std::filesystem::last_write_time(dos_path(PictureNames[i]), none[i]);
  if (none[0] && none[1]) return -1;
  if (none[0]) return 1;
  if (none[1]) return 0;
  return when[1] > when[0] ? 1 : 0;
}

// A copy that could not be written is told once, and told again once one
// is written: without it a crash or a kill costs the work since the last
// save, and the user should know to save.
bool Failing = false;

void Tell(bool Written) {
  if (Written == !Failing) return;
  Failing = !Written;
  StatBar.PostMessage(Written ? "The recovery copy is kept again"
                              : "Could not keep the recovery copy: save the picture");
}

bool WriteCopy() {
  if (!NameOnDisk()) return false;
  int result;
  {
    PointerHidden hidden;  // the pointer is no part of the picture
    result = fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, PictureNames[NextSlot]);
  }
  if (result != 0) return false;  // the older copy stays
  dos_remove(PictureNames[1 - NextSlot]);
  NextSlot = 1 - NextSlot;
  return true;
}

}  // namespace

void KeepRecoveryCopy() {
  if (Saved || PendingShown()) return;
  if (KeepAWorkingFolder()) NameWritten = false;  // the name file went with the folder
  Tell(WriteCopy());
}

void DropRecoveryCopy() {
  RemovePictures();
  dos_remove(NameFile);
  NameWritten = false;
}

unsigned char RecoveryCopyFound() { return NewestSlot() >= 0; }

unsigned char RecoverPicture() {
  int slot = NewestSlot();
  if (slot < 0) return 0;
  int result;
  {
    PointerHidden hidden;
    AreaClip area;
    fg_move(AreaLeft, AreaTop);
    result = fg_showpcx(PictureNames[slot], 3);
  }
  if (result != 0) return 0;
  char Name[sizeof MFileName];
  ReadName(Name, sizeof Name);
  SetFileName(Name);
  MarkChanged();
  Remember(MFileName);
  NextSlot = 1 - slot;  // the next copy goes beside this one
  return 1;
}
