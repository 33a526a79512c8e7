// Scope guards for what a drawing sequence sets and must set back: the
// pointer hidden, the kit's colour, the clipping rectangle (opened to the
// whole screen, or narrowed to the drawing area). However the scope
// is left, an early return included, the pointer shows again, the colour is
// the one found and the clip is put back.
#pragma once
#include "shell/geometry.h"
#include "shell/graphics.h"

// Hides the pointer; shows it when the scope ends. The kit's pointer is a
// flag, not a count: an inner guard shows it again as an inner pair would.
class PointerHidden {
 public:
  PointerHidden() { fg_mousevis(0); }
  ~PointerHidden() { fg_mousevis(1); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

// Keeps the kit's current colour; sets it back when the scope ends.
class ColourKept {
 public:
  ColourKept() : previous_(fg_getcolor()) {}
  ~ColourKept() { fg_setcolor(previous_); }
  ColourKept(const ColourKept&) = delete;
  ColourKept& operator=(const ColourKept&) = delete;

 private:
  int previous_;
};

// Opens the clip to the whole screen; puts back the clip it found when the
// scope ends (the status line draws whatever clip a tool has set).
class WholeScreenClip {
 public:
  WholeScreenClip() {
    fg_getclip(&minx_, &maxx_, &miny_, &maxy_);
    fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  }
  ~WholeScreenClip() { fg_setclip(minx_, maxx_, miny_, maxy_); }
  WholeScreenClip(const WholeScreenClip&) = delete;
  WholeScreenClip& operator=(const WholeScreenClip&) = delete;

 private:
  int minx_, maxx_, miny_, maxy_;
};

// Narrows the clip to the drawing area while a tool or a picture file draws
// into it; opens it to the whole screen when the scope ends, the clip the
// rest of the program draws in.
class AreaClip {
 public:
  AreaClip() { fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom); }
  ~AreaClip() { fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom); }
  AreaClip(const AreaClip&) = delete;
  AreaClip& operator=(const AreaClip&) = delete;
};
