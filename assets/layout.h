// The screen's layout as data for the tests in other languages (the window
// and page scenarios, the soak), so none of them types a place again.
#pragma once
#include <string>

// Writes the named rectangles and grids of shell/geometry.h, the palette's
// swatch colours and the tool count as JSON; stops the generator when the
// file cannot be written.
void write_layout(const std::string& path);
