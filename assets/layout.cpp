#include "layout.h"

#include <fstream>
#include <sstream>

#include "shell/geometry.h"
#include "sources.h"
#include "toolbar/colours.h"
#include "tools/tooltable.h"

namespace {

// A rectangle as [left, top, right, bottom], bounds included.
std::string Rect(const ScreenRect& r) {
  std::ostringstream s;
  s << "[" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "]";
  return s.str();
}

std::string Grid(const ScreenGrid& g) {
  std::ostringstream s;
  s << "{\"left\": " << g.Left << ", \"top\": " << g.Top << ", \"pitch\": " << g.Pitch
    << ", \"size\": " << g.Size << ", \"columns\": " << g.Columns << ", \"rows\": " << g.Rows
    << "}";
  return s.str();
}

}  // namespace

void write_layout(const std::string& path) {
  ScreenGrid tools = ToolGrid;
  tools.Rows = (ToolCount + tools.Columns - 1) / tools.Columns;
  std::ostringstream s;
  s << "{\n";
  s << "  \"area\": " << Rect({AreaLeft, AreaRight, AreaTop, AreaBottom}) << ",\n";
  s << "  \"menu_bar\": " << Rect({ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom}) << ",\n";
  s << "  \"menu_title_width\": " << MenuTitleWidth << ",\n";
  s << "  \"menu_item_height\": " << MenuItemHeight << ",\n";
  s << "  \"tool_count\": " << ToolCount << ",\n";
  s << "  \"tool_grid\": " << Grid(tools) << ",\n";
  s << "  \"exit_button\": " << Rect(ExitButton) << ",\n";
  s << "  \"selector_box\": " << Rect(SelectorBox) << ",\n";
  s << "  \"selector_inside\": " << Rect(SelectorInside) << ",\n";
  s << "  \"palette_grid\": " << Grid(PaletteGrid) << ",\n";
  s << "  \"fore_shown\": " << Rect(ForeColourShown) << ",\n";
  s << "  \"back_shown\": " << Rect(BackColourShown) << ",\n";
  s << "  \"help_field\": "
    << Rect({HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom}) << ",\n";
  s << "  \"position_field\": "
    << Rect({PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom}) << ",\n";
  s << "  \"dialog_frame\": " << Rect(DialogFrame) << ",\n";
  s << "  \"dialog_ok\": " << Rect(DialogOk) << ",\n";
  s << "  \"dialog_cancel\": " << Rect(DialogCancel) << ",\n";
  s << "  \"dialog_exit\": " << Rect(DialogExit) << ",\n";
  s << "  \"dialog_text_field\": " << Rect(DialogTextField) << ",\n";
  s << "  \"about_frame\": " << Rect(AboutFrame) << ",\n";
  s << "  \"about_ok\": " << Rect(AboutOk) << ",\n";
  s << "  \"about_exit\": " << Rect(AboutExit) << ",\n";
  s << "  \"color_draw\": [";
  for (int k = 0; k < 28; ++k) s << (k ? ", " : "") << ColorDraw[k];
  s << "]\n}\n";
  std::ofstream out(path, std::ios::binary);
  out << s.str();
  if (!out.flush()) fail("cannot write " + path);
}
