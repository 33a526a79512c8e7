// The pixel work of Resize and Rotate, in memory: the selection's pixels
// read in one block, then scaled or turned onto the screen, inside the
// clipping rectangle (the drawing area while the commands run).
#pragma once
#include <memory>

struct Region {
  int Left, Top, Right, Bottom;  // bounds included
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

// The region's pixels. The memory is taken when made, so a command can
// change nothing when there is none; Read takes the pixels from the screen.
class RegionPixels {
 public:
  explicit RegionPixels(const Region& _R);
  bool Ok() const { return Pixels != nullptr; }
  void Read();
  // The pixel at column offset k, row offset l.
  int At(int k, int l) const { return Pixels[static_cast<long>(l) * R.Width() + k]; }

  const Region R;

 private:
  std::unique_ptr<unsigned char[]> Pixels;
};

// Scale Sc from the region's upper-left corner: the source pixel (k, l)
// fills every point from trunc(Left + k Sc) to below Left + (k + 1) Sc,
// and likewise down, in single precision; where blocks overlap the later
// column wins, and within a column the lower row; nothing past the drawing
// area's right and bottom edges. Leaves the colour of the last pixel set.
void DrawScaled(const RegionPixels& p, float Sc);
// Turned by Degrees about the region's centre; a positive angle turns
// clockwise, as y points down. Each pixel of the drawing area that the turned
// region covers takes the source pixel that lands on its centre, so no turn
// leaves holes, and a multiple of 90 degrees moves every pixel exactly.
// Leaves the colour of the last pixel set.
void DrawTurned(const RegionPixels& p, float Degrees);
