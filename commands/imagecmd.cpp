// Resize and rotate: the selection's pixels scaled by a typed factor or
// turned about its centre by a typed angle, inside the drawing area; the
// pixel work is in commands/transform.cpp.
#include <cstdlib>

#include "canvas/selection.h"
#include "canvas/undo.h"
#include "commands/menufun.h"
#include "commands/transform.h"
#include "dialogs/dialog.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"

namespace {

Region Selection() {
  Region r;
  Clp.Get(r.Left, r.Top, r.Right, r.Bottom);
  return r;
}

// The number box of both commands; 0 when confirmed.
int AskNumber(const char* Title, const char* Message, const char* Caption, char* Text) {
  return DialogBox.Show(Title, Message, Caption, Text, "", 0, 1, 6);
}

// The number as atof reads it, in single precision.
float Number(const char* Text) { return static_cast<float>(atof(Text)); }

// The selection ends and the picture without its frame becomes an undo
// step; then its pixels are read and Draw draws inside the drawing area.
template <class Draw>
void Transform(RegionPixels& Pixels, Draw draw) {
  Region r;
  TakeSelection(r.Left, r.Top, r.Right, r.Bottom);
  {
    AreaClip area;
    PointerHidden hidden;
    UndoBuf.Add();
    Pixels.Read();
    draw();
  }
  PictureChanged();
}

void FillWithBack(const Region& r) {
  fg_setcolor(ColorHnd.GetBackColor());
  fg_rect(r.Left, r.Right, r.Top, r.Bottom);
}

}  // namespace

// Without room for the region's pixels either command changes nothing and
// the selection stays.
void FResize() {
  int mx, my, mz;
  fg_mousepos(&mx, &my, &mz);
  char Text[32];
  if (Clp.Enabled() && AskNumber("Resize", "Enter the Scale Factor ", "Scale:", Text) == 0) {
    RegionPixels Pixels(Selection());
    if (Pixels.Ok()) {
      Transform(Pixels, [&] {
        float Sc = Number(Text);
        if (Sc < 1) FillWithBack(Pixels.R);
        DrawScaled(Pixels, Sc);
      });
    }
  }
  fg_mousemov(mx, my);
}

void FRotate() {
  int mx, my, mz;
  fg_mousepos(&mx, &my, &mz);
  char Text[32];
  if (Clp.Enabled() && AskNumber("Rotate", "Enter the Angle of Rotation ", "Angle:", Text) == 0) {
    RegionPixels Pixels(Selection());
    if (Pixels.Ok()) {
      Transform(Pixels, [&] {
        FillWithBack(Pixels.R);
        DrawTurned(Pixels, Number(Text));
      });
    }
  }
  fg_mousemov(mx, my);
}
