// The paste's preview: the clipboard picture following the pointer. The
// picture and what lies under its place are both kept in memory, so a step
// is three block copies; the clipboard file is read once, at the first.
#pragma once
#include <vector>

#include "canvas/buffer.h"

class PasteView {
 public:
  // Clip: the clipboard's buffer; w, h: the picture's size less one, as
  // the paste counts it. Keeps the 2 x 2 corner x 1..2, y 1..2 as what lies
  // under, so that the first putting back changes nothing that matters.
  PasteView(FileBuffer& Clip, int w, int h);
  // A picture already in memory (another program's, from the desktop's
  // clipboard): w x h indices; the program's own clipboard is not touched.
  PasteView(std::vector<unsigned char> _Picture, int w, int h);
  // Puts back what lay under the previous place, keeps what lies under the
  // place at (x1, y1) and draws the picture there.
  void MoveTo(int x1, int y1);
  // True once the picture has a place.
  bool Placed() const { return UL != 1 || UT != 1 || UR != 2 || UB != 2; }
  // Draws the picture at its place once more, for good; the paste shows the
  // pointer again.
  void Drop();

 private:
  FileBuffer* Clip;    // null for a picture in memory
  int W, H;            // the picture's size, pixels
  int UL, UR, UT, UB;  // the rectangle kept in Under
  std::vector<unsigned char> Picture, Under;
  bool Tried = false;   // the clipboard file was read once
  bool Loaded = false;  // and Picture holds it
};
