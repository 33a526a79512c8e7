// Resize and rotate: the selection's pixels scaled by a typed factor or
// turned about its centre by a typed angle, drawn point by point inside the
// drawing area.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "canvas/selection.h"
#include "canvas/undo.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/files.h"
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"

namespace {

const char WorkName[] = "tempp.dat";

struct Region {
  int Left, Top, Right, Bottom;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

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

// The picture without the selection's frame becomes an undo step; the
// drawing that follows stays inside the drawing area.
void BeginTransform() {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  UndoBuf.undo();
  fg_mousevis(0);
  UndoBuf.Add();
}

void EndTransform() {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_mousevis(1);
  Clp.Disable();
  PictureChanged();
}

void FillWithBack(const Region& r) {
  fg_setcolor(ColorHnd.GetBackColor());
  fg_rect(r.Left, r.Right, r.Top, r.Bottom);
}

// --- resize -------------------------------------------------------------

// The region column by column, top to bottom, one byte a pixel.
void WritePixels(FILE* f, const Region& r) {
  for (int x = r.Left; x <= r.Right; ++x)
    for (int y = r.Top; y <= r.Bottom; ++y) fputc(fg_getpixel(x, y), f);
}

// The destination block of source offset (k, l): from the truncated start
// to below the single-precision end, never past the drawing area's right
// and bottom edges.
void DrawBlock(const Region& r, int k, int l, float Sc) {
  float px = r.Left + k * Sc;
  float mx = (k + 1) * Sc;
  float ex = r.Left + mx;
  float py = r.Top + l * Sc;
  float my = (l + 1) * Sc;
  float ey = r.Top + my;
  for (int kx = static_cast<int>(px); kx < ex && kx <= AreaRight; ++kx)
    for (int ky = static_cast<int>(py); ky < ey && ky <= AreaBottom; ++ky) fg_point(kx, ky);
}

// Reads the pixels back in the order they were written; a short file ends
// the drawing where its bytes end.
void DrawScaled(FILE* f, const Region& r, float Sc) {
  for (int k = 0; k < r.Width(); ++k)
    for (int l = 0; l < r.Height(); ++l) {
      int c = fgetc(f);
      if (c == EOF) return;
      fg_setcolor(c);
      DrawBlock(r, k, l, Sc);
    }
}

void Scale(const Region& r, float Sc) {
  FILE* f = dos_fopen(WorkName, "w+b");
  if (f != nullptr) WritePixels(f, r);
  if (Sc < 1) FillWithBack(r);
  if (f == nullptr) return;
  rewind(f);
  DrawScaled(f, r, Sc);
  fclose(f);
  dos_remove(WorkName);
}

// --- rotate -------------------------------------------------------------

void CopyPixels(unsigned char* Pixels, const Region& r) {
  for (int x = r.Left; x <= r.Right; ++x)
    for (int y = r.Top; y <= r.Bottom; ++y) *Pixels++ = static_cast<unsigned char>(fg_getpixel(x, y));
}

// Every source pixel goes to one destination, truncated toward zero; a
// positive angle turns clockwise, as y points down.
void Turn(const unsigned char* Pixels, const Region& r, float ang) {
  float cx = (r.Right + r.Left) / 2;
  float cy = (r.Bottom + r.Top) / 2;
  double c = cos(static_cast<double>(ang)), s = sin(static_cast<double>(ang));
  for (int x = r.Left; x <= r.Right; ++x)
    for (int y = r.Top; y <= r.Bottom; ++y) {
      float dx = x - cx, dy = y - cy;
      float mx = c * dx - s * dy;
      float my = s * dx + c * dy;
      fg_setcolor(*Pixels++);
      fg_point(static_cast<int>(mx + cx), static_cast<int>(my + cy));
    }
}

void Rotate(unsigned char* Pixels, const Region& r, float Degrees) {
  float ang = Degrees * 3.141592653582927 / 180.0f;
  CopyPixels(Pixels, r);
  FillWithBack(r);
  Turn(Pixels, r, ang);
}

}  // namespace

void FResize() {
  int mx, my, mz;
  fg_mousepos(&mx, &my, &mz);
  char Text[32];
  if (Clp.Enabled() && AskNumber("Resize", "Enter the Scale Factor ", "Scale:", Text) == 0) {
    BeginTransform();
    Scale(Selection(), Number(Text));
    EndTransform();
  }
  fg_mousemov(mx, my);
}

void FRotate() {
  int mx, my, mz;
  fg_mousepos(&mx, &my, &mz);
  char Text[32];
  if (Clp.Enabled() &&
      AskNumber("Rotate", "Enter the Angle of Rotation ", "Angle:", Text) == 0) {
    Region r = Selection();
    // Without room for the region's pixels the command changes nothing and
    // the selection stays.
    std::unique_ptr<unsigned char[]> Pixels(
        new (std::nothrow) unsigned char[static_cast<size_t>(r.Width()) * r.Height()]);
    if (Pixels) {
      BeginTransform();
      Rotate(Pixels.get(), r, Number(Text));
      EndTransform();
    }
  }
  fg_mousemov(mx, my);
}
