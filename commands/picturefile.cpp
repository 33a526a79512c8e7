#include "commands/picturefile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/pcx.h"
#include "kit/pictures.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "shell/workfolder.h"
#include "toolbar/colours.h"

namespace {

// "Could not open Pics/x.pcx: truncated": the path as the system writes it,
// and the reason in a few words.
void Complain(const char* What, const char* Name, const std::string& Reason) {
  StatBar.PostNamed(What, dos_path(Name), ": " + Reason);
}

}  // namespace

bool PictureFileExists(const char* Name) { return dos_name_taken(Name); }

std::string PictureFile::Path() const { return SystemPath ? std::string(Name) : dos_path(Name); }

namespace {

void WhitenArea() {
  ColourKept colour;
  fg_setcolor(ColorWhite);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
}

// The file drawn from the area's corner, cut to the area; 0 when shown.
int ShowInArea(const PictureFile& File) {
  AreaClip area;
  fg_move(AreaLeft, AreaTop);
  return File.SystemPath ? show_picture_at(File.Name, 3) : fg_showpcx(File.Name, 3);
}

}  // namespace

// On white, so a smaller picture leaves nothing of the old one around it;
// one that cannot be read leaves the area as it was.
Opened ShowPictureFile(const PictureFile& File) {
  std::vector<unsigned char> before(AreaWidth * AreaHeight);
  int result;
  {
    PointerHidden hidden;
    fg_getrect(AreaLeft, AreaRight, AreaTop, AreaBottom, before.data());
    WhitenArea();
    result = ShowInArea(File);
    if (result != 0) fg_putrect(AreaLeft, AreaRight, AreaTop, AreaBottom, before.data());
  }
  const ShownPicture& shown = last_shown_picture();
  if (result != 0) {
    StatBar.PostNamed("Could not open ", File.Path(), ": " + shown.reason);
    return Opened::Refused;
  }
  const bool fits = shown.file_width == AreaWidth && shown.file_height == AreaHeight;
  return fits && !shown.mapped ? Opened::Exactly : Opened::Changed;
}

void TellHowOpened(const PictureFile& File) {
  const ShownPicture& shown = last_shown_picture();
  char size[64], text[100];
  if (shown.file_width > AreaWidth || shown.file_height > AreaHeight)
    snprintf(size, sizeof size, "cut to %d x %d", std::min(shown.file_width, AreaWidth),
             std::min(shown.file_height, AreaHeight));
  else if (shown.file_width < AreaWidth || shown.file_height < AreaHeight)
    snprintf(size, sizeof size, "%d x %d at the corner", shown.file_width, shown.file_height);
  else
    size[0] = '\0';
  const char* colours = shown.mapped ? "colours mapped to the palette" : "";
  snprintf(text, sizeof text, " %s%s%s", size, size[0] != '\0' && colours[0] != '\0' ? ", " : "",
           colours);
  StatBar.PostNamed("", File.Path(), text);
}

bool WritePictureFile(const char* Name, Extent What) {
  KeepAWorkingFolder();
  // Someone may have removed Pics\ while the program ran: a save is where
  // the picture must not be lost for want of the folder.
  if (std::strncmp(Name, "Pics\\", 5) == 0) dos_makedir("Pics");
  std::string reason;
  int result;
  if (What == Extent::WholeScreen) {
    result = save_screen(Name, &reason);
  } else {
    PointerHidden hidden;
    result = save_picture(AreaLeft, AreaRight, AreaTop, AreaBottom, Name, &reason);
  }
  if (result != 0) Complain("Could not save ", Name, reason);
  return result == 0;
}

bool PictureReadOnly(const char* Name) { return kit::read_only_file(dos_path(Name)); }

bool SamePictureFile(const char* A, const char* B) {
  if (A[0] == '\0' || B[0] == '\0') return false;
  if (dos_path(A) == dos_path(B)) return true;
  struct stat a, b;
  return stat(dos_path(A).c_str(), &a) == 0 && stat(dos_path(B).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool HoldsAPicture(const char* Name) {
  struct stat st;
  return stat(dos_path(Name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         !screen_snapshot_file(Name);
}
