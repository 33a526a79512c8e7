// The main loop's step that puts the thickness or the brush panel in the
// tool bar's box for the current tool: what each change of tool draws and
// the panels' shown flags after it.
#include <gtest/gtest.h>

#include "shell/testicon.h"
#include "tests/support/screen.h"
#include "toolbar/brush.h"
#include "toolbar/colours.h"
#include "toolbar/iconhnd.h"
#include "toolbar/thick.h"
#include "tools/tooltable.h"

namespace {

// Places within the selector box, from its upper-left corner.
constexpr int X0 = SelectorBox.Left, Y0 = SelectorBox.Top;

using screen_test::AllOf;

constexpr int Marker = 7;
const int Pencil = ToolOf(DrawPencil), Line = ToolOf(DrawLine), Rect = ToolOf(DrawRect),
          Poly = ToolOf(DrawPoly), Brush = ToolOf(DrawBrush);

// What the box shows: 'l' the thickness panel, 'b' the brush panel, '-' the
// empty box, '.' the marker (nothing drawn), '?' anything else.
char Box() {
  if (AllOf(SelectorInside.Left, SelectorInside.Right, SelectorInside.Top, SelectorInside.Bottom,
            Marker))
    return '.';
  if (AllOf(SelectorInside.Left, SelectorInside.Right, SelectorInside.Top, SelectorInside.Bottom,
            ColorGray))
    return '-';
  // The selected items' backgrounds: thickness item 1, brush item 0.
  bool line = AllOf(X0 + 5, X0 + 45, Y0 + 27, Y0 + 31, ColorBlue) &&
              AllOf(X0 + 5, X0 + 45, Y0 + 11, Y0 + 15, ColorGray);
  bool brush = AllOf(X0 + 15, X0 + 35, Y0 + 10, Y0 + 14, ColorBlue) &&
               AllOf(X0 + 15, X0 + 35, Y0 + 31, Y0 + 34, ColorGray);
  return line && !brush ? 'l' : brush && !line ? 'b' : '?';
}

struct Change {
  int from, to;
  char box;  // after the pass of the new tool, the box marked before it
  unsigned char line, brush;
};

TEST(Panels, ChangeOfToolTable) {
  const Change cases[] = {
      {Pencil, Pencil, '.', 0, 0},  // the pencil at start: no panel
      {Pencil, Line, 'l', 1, 0},   {Pencil, Rect, 'l', 1, 0}, {Pencil, Poly, 'l', 1, 0},
      {Line, Rect, '.', 1, 0},  // line to rectangle: the panel stays as it is
      {Rect, Poly, '.', 1, 0},     {Line, Pencil, '-', 0, 0}, {Line, Brush, 'b', 0, 1},
      {Pencil, Brush, 'b', 0, 1},  {Brush, Brush, '.', 0, 1}, {Brush, Pencil, '-', 0, 0},
      {Brush, Line, 'l', 1, 0},  // the brush panel's hiding wiped the box: drawn again
      {Brush, Rect, 'l', 1, 0},    {Brush, Poly, 'l', 1, 0},
  };
  IconHandler bar;
  for (const Change& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.from << " to " << c.to);
    LineStyle.State = 0;
    PBStyle.State = 0;
    bar.Clk = c.from;
    UpdatePanels(bar.GetOp());
    fg_setcolor(Marker);
    fg_rect(SelectorInside.Left, SelectorInside.Right, SelectorInside.Top, SelectorInside.Bottom);
    bar.Clk = c.to;
    UpdatePanels(bar.GetOp());
    EXPECT_EQ(Box(), c.box);
    EXPECT_EQ(LineStyle.GetState(), c.line);
    EXPECT_EQ(PBStyle.GetState(), c.brush);
  }
}

}  // namespace
