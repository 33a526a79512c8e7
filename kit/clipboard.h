// The desktop's clipboard as Copy, Cut and Paste meet it, beside the
// program's own clipboard file: pictures offered to other programs in their
// true colours, and theirs taken in the palette's colours.
#pragma once
#include <string>
#include <vector>

// Offers the screen rectangle (cut to the screen, without the pointer) to
// other programs; the offer stands until another program copies or this one
// ends. Nothing happens where there is no desktop clipboard.
void kit_offer_clipboard(int minx, int maxx, int miny, int maxy);

// A picture another program copied, as Paste shows it.
struct DesktopPicture {
  int width = 0, height = 0;            // as shown: at most the size asked for
  int file_width = 0, file_height = 0;  // as it came
  bool mapped = false;                  // some colour was not in the palette
  std::vector<unsigned char> pixels;    // width x height indices of the palette
};
enum class DesktopPaste {
  Own,      // our own copy is the newest, or the clipboard holds no picture
  Picture,  // another program's picture is newer: in picture
  Failed,   // one was there but did not come (an owner gone or silent): reason
};
// What Paste shows: another program's picture when it is newer than this
// program's own offer, its upper-left part of at most max_width x
// max_height kept and each colour mapped to the palette's nearest. An owner
// that does not answer is given up within a second.
DesktopPaste kit_desktop_paste(int max_width, int max_height, DesktopPicture& picture,
                               std::string* reason);
