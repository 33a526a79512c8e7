// The user's picture files as Open and Save meet them: the existence test
// that never blocks, the picture shown with what had to change to show it,
// the save that reaches the disk, and the status line's words for each.
#pragma once
#include <string>

// Whether something of that name is there (a link, a FIFO or a device
// counts), asked without opening it: an open of a FIFO would wait for good.
bool PictureFileExists(const char* Name);

// How an open went.
enum class Opened {
  Refused,  // nothing drawn; the status line says why
  Exactly,  // the file as it is: a Save writes it back the same
  Changed,  // cut, placed in the larger area or mapped to our colours
};
// A picture's file: a DOS-style name as the program writes it ("Pics\x.pcx"),
// or a path of this system as it stands (a dropped file's, which may hold a
// backslash).
struct PictureFile {
  const char* Name;
  bool SystemPath = false;
  std::string Path() const;  // as the system names it
};
// Draws the picture at the drawing area's corner, cut to the area and in
// our palette.
Opened ShowPictureFile(const PictureFile& File);
// After a Changed open, once the frame is drawn again: the status line says
// what was done to the file's picture.
void TellHowOpened(const PictureFile& File);

// What a picture file holds: the drawing area, or the whole screen with the
// pointer while it is shown (a snapshot).
enum class Extent { Area, WholeScreen };
// Writes the picture Name, making Pics\ again when it went; false once the
// status line says why not.
bool WritePictureFile(const char* Name, Extent What = Extent::Area);
// A picture file there that the user may not write (or whose mode lets no
// one write it): a Save must not replace it.
bool PictureReadOnly(const char* Name);
// Whether two names (either may be empty) reach the same file.
bool SamePictureFile(const char* A, const char* B);
// Whether Name is a picture file other than a whole-screen snapshot as F9
// and F10 write it: one a snapshot must not replace without asking.
bool HoldsAPicture(const char* Name);
