// The steps of the spiral out from its centre. They depend on the step
// alone, not on where the spiral stands or how far it reaches, so a drag
// computes each step once and every preview plots a prefix of them.
#pragma once
#include <vector>

class SpiralPath {
 public:
  explicit SpiralPath(float _rad);
  // The spiral around (mx, my) out to the distance ra; c 0 exclusive-or,
  // else normal points, in the kit's colour.
  void Plot(int mx, int my, float ra, int c);

 private:
  struct Step {
    float r;     // the radius the step has reached
    float x, y;  // the point it plots, from the centre, y upwards
  };
  // Adds steps until one lies beyond ra.
  void Extend(float ra);

  float rad;         // how much the radius grows a step
  float r, a, x, y;  // the state after the last step kept
  std::vector<Step> Steps;
};
