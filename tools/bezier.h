// The curve in progress between the curve tool's drags, and the sampled
// cubic Bezier curve.
#pragma once

class Bezier {
 public:
  int x1, y1, x2, y2, x3, y3, x4, y4;
  int no;            // 0 no curve, 2 end points set, 3 first control point set
  int PreviewColor;  // the colour its preview on the screen was drawn in

  Bezier();
  void Enable(int x, int y, int xx, int yy);
  void Add(int x, int y);
  void Disable();
  int Enabled();
  void Get(int& _x1, int& _y1, int& _x2, int& _y2, int& _x3, int& _y3, int& _x4, int& _y4);
  // The curve in progress for good, in the fore colour: at stage 2 the
  // straight line between its end points, at stage 3 the curve.
  void Draw();
  // A curve in progress drawn for good and ended; nothing when there is none.
  void Finish();
};

// 1001 samples; no 0: exclusive-or in fore XOR back, else the fore colour.
void DrawBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int no);
// How many samples a curve has, and one coordinate of sample i (0 first)
// of the cubic through p1..p4.
int BezierSampleCount();
int BezierCoordinate(int i, int p1, int p2, int p3, int p4);
// Every sample of the curve through (x1, y1)..(x4, y4) at once, into xs and
// ys of BezierSampleCount() each.
void BezierSamples(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* xs,
                   int* ys);
// The same samples in the kit's colour as it is; no 0: exclusive-or.
void PlotBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int no);

extern Bezier Bez;

// A waiting curve's end as pending work (canvas/pending.h): drawn for good,
// cut to the drawing area, whoever ends it; the undo step taken at its first
// press takes it back.
void FinishCurve();
