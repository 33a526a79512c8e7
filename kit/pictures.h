// The picture services the program needs beside the kit's own routines:
// saving a user's picture for good, and what the last fg_showpcx found.
#pragma once
#include <string>

// Writes the screen rectangle (cut to the screen, without the pointer) as
// the user's picture: flushed to the disk, in the mode of the file it
// replaces, through a symbolic link to its target. 0 on success; otherwise
// the reason, in a few words, in *reason.
int save_picture(int minx, int maxx, int miny, int maxy, const char* file, std::string* reason);
// The whole screen, with the pointer while it is shown, saved as save_picture
// saves: a snapshot for the user.
int save_screen(const char* file, std::string* reason);
// Whether the file is a whole-screen snapshot as save_screen writes it: a
// PCX picture of 800 x 600 from the screen's corner.
bool screen_snapshot_file(const char* file);

// fg_showpcx of a path of this system as it stands, not a DOS-style name:
// a file dropped on the window, whose name may hold a backslash.
int show_picture_at(const std::string& path, int flags);

// What the last fg_showpcx did: why it refused the file, or how the picture
// it drew differs from the one in the file.
struct ShownPicture {
  bool shown = false;
  std::string reason;                   // when refused
  int file_width = 0, file_height = 0;  // of the picture in the file
  bool mapped = false;                  // colours mapped to the current palette
};
const ShownPicture& last_shown_picture();
