#include "shell/statbar.h"

#include <cstdio>
#include <cstring>

#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colours.h"

StatusBar StatBar;

// A message or a position may come while a tool has the clip set to the
// drawing area (a snapshot that failed, a drag): the status line is drawn
// whatever the clip, and the clip is left as it was.

StatusBar::StatusBar() : ox(-2), oy(-2) { buf[0] = '\0'; }

void StatusBar::PostMessage(const char* Message) {
  WholeScreenClip whole;
  ColourKept colour;
  fg_setcolor(ColorGray);
  fg_rect(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
  fg_setcolor(ColorBlack);
  fg_move(3, 596);
  fg_print(Message, static_cast<int>(strlen(Message)));
}

void StatusBar::PostNamed(const std::string& Before, const std::string& Name,
                          const std::string& After) {
  constexpr size_t Fits = (HelpFieldRight - 3 + 1) / 8;  // characters from x 3 to the field's end
  const std::string Gap = "...";
  std::string text = Before + Name + After;
  const size_t Others = Before.size() + Gap.size() + After.size();
  if (text.size() > Fits && Others < Fits)
    text = Before + Gap + Name.substr(Name.size() - (Fits - Others)) + After;
  if (text.size() > Fits) text.resize(Fits);
  PostMessage(text.c_str());
}

void StatusBar::PostDefMessage() { PostMessage("For Help on functions hover mouse cursor"); }

void StatusBar::Display(int x, int y) {
  if (x == ox && y == oy) return;
  ox = x;
  oy = y;
  WholeScreenClip whole;
  ColourKept colour;
  fg_setcolor(ColorGray);
  fg_rect(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom);
  if (x != -1 && y != -1) {
    snprintf(buf, sizeof buf, "%d,%d", x, y);
    fg_setcolor(ColorBlack);
    fg_move(PositionFieldLeft, StatusFieldBottom);
    fg_print(buf, static_cast<int>(strlen(buf)));
  }
}
