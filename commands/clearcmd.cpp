// Clear, clip in and clip out: parts of the drawing area filled with the
// palette's back colour. Each leaves the kit's colour as it found it.
#include "canvas/selection.h"
#include "canvas/undo.h"
#include "commands/menufun.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"

namespace {

// Clip out crops to the selection: the bands above, left of, below and
// right of it. A band is empty where the selection touches that edge.
void FillOutside(int Left, int Top, int Right, int Bottom) {
  fg_rect(AreaLeft, AreaRight, AreaTop, Top - 1);
  fg_rect(AreaLeft, Left - 1, Top, Bottom);
  fg_rect(AreaLeft, AreaRight, Bottom + 1, AreaBottom);
  fg_rect(Right + 1, AreaRight, Top, Bottom);
}

// The selection ends, its frame gone; the picture becomes the undo step,
// then the rectangle is filled inside or out.
void FillSelection(bool Inside) {
  int Left, Top, Right, Bottom;
  if (!TakeSelection(Left, Top, Right, Bottom)) return;
  UndoBuf.Add();
  {
    PointerHidden hidden;
    ColourKept colour;
    fg_setcolor(ColorHnd.GetBackColor());
    if (Inside)
      fg_rect(Left, Right, Top, Bottom);
    else
      FillOutside(Left, Top, Right, Bottom);
  }
  PictureChanged();
}

}  // namespace

void FClear() {
  UndoBuf.Add();
  {
    PointerHidden hidden;
    ColourKept colour;
    fg_setcolor(ColorHnd.GetBackColor());
    fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  }
  PictureChanged();
}

void FClipIn() { FillSelection(true); }
void FClipOut() { FillSelection(false); }
