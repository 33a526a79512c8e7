/*
 * Turns the screen's geometry constants, the tool count and the swatch colours into one JSON
 * object. Two helpers format a rectangle and a grid as values, and the writer strings them
 * together under fixed keys. The whole text is built in memory first, so the output file is
 * opened, and an old one emptied, only once the text is complete.
 */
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
  // ScreenRect is filled as left, right, top, bottom, as the table below shows; the output order
  // differs, so readers get corner pairs.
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
  // Rounds up so that a part-filled last row counts: 14 tools in 2 columns give (14 + 1) / 2 = 7
  // rows, 15 would give 8.
  tools.Rows = (ToolCount + tools.Columns - 1) / tools.Columns;
  // Each named place once; a new one is one more row.
  const struct {
    // Written between quotes without escaping, so a name must hold no quote or backslash.
    const char* name;
    ScreenRect rect;
  } rects[] = {
      {"area", {AreaLeft, AreaRight, AreaTop, AreaBottom}},
      {"menu_bar", {ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom}},
      {"exit_button", ExitButton},
      {"selector_box", SelectorBox},
      {"selector_inside", SelectorInside},
      {"fore_shown", ForeColourShown},
      {"back_shown", BackColourShown},
      {"help_field", {HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom}},
      {"position_field",
       {PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom}},
      {"dialog_frame", DialogFrame},
      {"dialog_ok", DialogOk},
      {"dialog_cancel", DialogCancel},
      {"dialog_exit", DialogExit},
      {"dialog_text_field", DialogTextField},
      {"about_frame", AboutFrame},
      {"about_ok", AboutOk},
      {"about_exit", AboutExit},
  };
  std::ostringstream s;
  s << "{\n";
  // Each row may end in a comma because more keys follow.
  for (const auto& r : rects) s << "  \"" << r.name << "\": " << Rect(r.rect) << ",\n";
  s << "  \"menu_title_width\": " << MenuTitleWidth << ",\n";
  s << "  \"menu_item_height\": " << MenuItemHeight << ",\n";
  s << "  \"tool_count\": " << ToolCount << ",\n";
  s << "  \"tool_grid\": " << Grid(tools) << ",\n";
  s << "  \"palette_grid\": " << Grid(PaletteGrid) << ",\n";
  s << "  \"color_draw\": [";
  // The separator goes before every entry but the first, since JSON allows no trailing comma.
  for (int k = 0; k < 28; ++k) s << (k ? ", " : "") << ColorDraw[k];
  s << "]\n}\n";
  std::ofstream out(path, std::ios::binary);
  out << s.str();
  // A failed open or write leaves the stream in a failed state, so this one test after flushing
  // covers them too.
  if (!out.flush()) fail("cannot write " + path);
}
