// The tool functions, called by the dispatcher with the press position (the
// tool table in tooltable.h puts them in order), and their drawing helpers.
#pragma once

void DrawSpiral(int x, int y);
void DrawClip(int x, int y);
void DrawEraser(int x, int y);
void DrawFlood(int x, int y);
void DrawGetColor(int x, int y);
void DrawPencil(int x, int y);
void DrawLine(int x, int y);
void DrawCurve(int x, int y);
void DrawRect(int x, int y);
void DrawEllipse(int x, int y);
void DrawBrush(int x, int y);
void DrawPoly(int x, int y);
void DrawText(int x, int y);
void DrawSprayPaint(int x, int y);

// One burst of ten spray dots around (x, y) in the current colour.
void Spray(int x, int y);
// Follows a drag from (_x, _y) with an exclusive-or line; its end point.
// The last preview is left on the screen. The caller hides the pointer for
// the drag and for what it draws over the preview.
void DrLine(int _x, int _y, int* ox, int* oy);
// Follows a drag from (x, y) with an exclusive-or box in Color; its other
// corner. The last preview is left on the screen; the caller hides the
// pointer, as for DrLine.
void DrBox(int x, int y, int Color, int* ox, int* oy);
// A segment in the fore colour (already set) by the thickness rule of style St.
void DrThickLine(int x1, int y1, int x2, int y2, int St);
// An exclusive-or line in the kit's colour; drawn again, it is gone.
void XorLine(int x1, int y1, int x2, int y2);
void Swap(int* a, int* b);
// The box spanned by two corners in any order: x1 <= x2, y1 <= y2.
void Corners(int x, int y, int xx, int yy, int& x1, int& x2, int& y1, int& y2);
// The ellipse inscribed in the box; c 0 exclusive-or, else normal points.
void MpEllipse(int x1, int y1, int x2, int y2, int c);
void EllipsePoints(int x, int y, int cx, int cy, int c);
// The spiral around (_x, _y) reaching the distance to (ox, oy).
void DrSpiral(int _x, int _y, int ox, int oy, float rad, int c);
