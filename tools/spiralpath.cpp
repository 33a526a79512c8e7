#include "tools/spiralpath.h"

#include <cmath>

#include "shell/graphics.h"

SpiralPath::SpiralPath(float _rad) : rad(_rad), r(0), a(0), x(0), y(0) {}

// Each step plots the point of the step before: the centre comes twice, the
// outermost computed point never. The arithmetic (float state, double
// trigonometry) is what fixes every pixel; it must stay as it is.
void SpiralPath::Extend(float ra) {
  while (Steps.empty() || Steps.back().r <= ra) {
    Steps.push_back({r, x, y});
    x = r * cos((double)a);
    y = r * sin((double)a);
    a = a + 0.01;
    r = r + rad;
  }
}

void SpiralPath::Plot(int mx, int my, float ra, int c) {
  Extend(ra);
  for (const Step& s : Steps) {
    if (s.r > ra) break;
    int px = (int)(mx + s.x), py = (int)(my - s.y);
    if (c == 0)
      fg_pointx(px, py);
    else
      fg_point(px, py);
  }
}
