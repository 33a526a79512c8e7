// The tool table: every tool in tool-bar order, its function and what the
// dispatcher, the tool bar and the main loop need to know of it. A tool's
// number is its row; a new tool is a new row (with its art and help line).
#pragma once
#include "tools/function.h"

typedef void (*ToolFunction)(int x, int y);

// The selector panel that a tool shows in the tool bar's box.
enum class ToolPanel : unsigned char { None, Thickness, Brush };

struct ToolRow {
  ToolFunction Draw;             // called with the press position
  unsigned char OnePress;        // acts once per press, however long it is held
  unsigned char RightButton;     // a right-button press reaches it too
  unsigned char ChangesPicture;  // its press marks the picture changed (a selection's frame is
                                 // no change: whatever uses the selection marks it)
  ToolPanel Panel;
};

// clang-format off
inline constexpr ToolRow ToolTable[] = {
    {DrawSpiral, 0, 0, 1, ToolPanel::None},
    {DrawClip, 0, 0, 0, ToolPanel::None},
    {DrawEraser, 0, 0, 1, ToolPanel::None},
    {DrawFlood, 1, 0, 1, ToolPanel::None},
    {DrawGetColor, 1, 1, 0, ToolPanel::None},
    {DrawPencil, 0, 0, 1, ToolPanel::None},
    {DrawLine, 0, 0, 1, ToolPanel::Thickness},
    {DrawCurve, 0, 0, 1, ToolPanel::None},
    {DrawRect, 0, 0, 1, ToolPanel::Thickness},
    {DrawEllipse, 0, 0, 1, ToolPanel::None},
    {DrawBrush, 0, 0, 1, ToolPanel::Brush},
    {DrawPoly, 0, 0, 1, ToolPanel::Thickness},
    {DrawText, 1, 0, 1, ToolPanel::None},
    {DrawSprayPaint, 0, 0, 1, ToolPanel::None},
};
// clang-format on

inline constexpr int ToolCount = sizeof ToolTable / sizeof ToolTable[0];

// The number of the tool with this function, -1 for none.
constexpr int ToolOf(ToolFunction Draw) {
  for (int n = 0; n < ToolCount; ++n)
    if (ToolTable[n].Draw == Draw) return n;
  return -1;
}

// The row of tool n, or null for a number outside the table.
constexpr const ToolRow* ToolAt(int n) { return n >= 0 && n < ToolCount ? &ToolTable[n] : nullptr; }

// The panel tool n shows; none for a number outside the table.
constexpr ToolPanel PanelOf(int n) { return ToolAt(n) ? ToolAt(n)->Panel : ToolPanel::None; }

// Tool numbers found with ToolOf are const, not constexpr: under GCC's
// null-pointer sanitizer two functions' addresses cannot be compared at
// compile time. The start tool stays a constant (a dynamic one would link
// every tool into whatever includes this header), checked against its row.
inline constexpr int StartTool = 5;  // current when the program starts
static_assert(ToolTable[StartTool].Draw == DrawPencil, "the program starts with the pencil");
