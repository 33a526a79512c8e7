// What the tool bar's tests share: the screen's pixels, small fixture
// pictures written through the kit, and the pointer placed for the next
// poll of the code under test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/files.h"
#include "kit/headless.h"
#include "shell/graphics.h"
#include "tests/support/rest.h"
#include "tests/support/screen.h"
#include "tools/tooltable.h"

namespace toolbar_test {

using screen_test::AllOf;
using screen_test::Count;
using screen_test::Pixel;

inline void Fill(int minx, int maxx, int miny, int maxy, int colour) {
  fg_mousevis(0);
  fg_setcolor(colour);
  fg_rect(minx, maxx, miny, maxy);
  fg_mousevis(1);
}

// A picture of one colour, width x height, written in the test's own
// directory under its DOS-style name (so it is found before the real ones).
inline void MakePicture(const std::string& name, int width, int height, int colour) {
  std::filesystem::path path = dos_path(name.c_str());
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  Fill(0, width - 1, 0, height - 1, colour);
  fg_mousevis(0);  // the pointer must not end up in the picture
  ASSERT_EQ(fg_makepcx(0, width - 1, 0, height - 1, name.c_str()), 0) << name;
  fg_mousevis(1);
}

// Tool k's three looks, each picture of one colour of its own, so the
// screen tells every look apart; and its icon's upper-left corner.
inline int Normal(int k) { return 100 + k; }
inline int Clicked(int k) { return 120 + k; }
inline int Lit(int k) { return 140 + k; }
inline int Left(int k) { return 10 + 26 * (k % 2); }
inline int Top(int k) { return 50 + 26 * (k / 2); }

// Every tool's pictures in the Icons folder under dir ("" for the
// test's own directory).
inline void MakeToolPictures(const std::string& dir) {
  const std::string icons = dir.empty() ? "Icons/" : dir + "/Icons/";
  for (int k = 0; k < ToolCount; ++k) {
    const std::string n = std::to_string(k + 1);
    MakePicture(icons + n + "n.pcx", 26, 26, Normal(k));
    MakePicture(icons + n + "c.pcx", 26, 26, Clicked(k));
    MakePicture(icons + n + "r.pcx", 26, 26, Lit(k));
  }
}

// The pointer and buttons the next mouse poll sees.
inline void Pointer(int x, int y, int buttons) {
  Rest();
  kit::script("move " + std::to_string(x) + " " + std::to_string(y) + "\nbuttons " +
              std::to_string(buttons) + "\n");
}

}  // namespace toolbar_test
