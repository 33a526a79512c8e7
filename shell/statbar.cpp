#include "shell/statbar.h"

#include <cstdio>
#include <cstring>

#include "shell/graphics.h"
#include "toolbar/colours.h"

StatusBar StatBar;

StatusBar::StatusBar() : ox(-2), oy(-2) { buf[0] = '\0'; }

// A message may come while a tool has the clip set to the drawing area (a
// snapshot that failed): the status line is drawn whatever the clip.
void StatusBar::PostMessage(const char* Message) {
  int minx, maxx, miny, maxy;
  fg_getclip(&minx, &maxx, &miny, &maxy);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  int previous = fg_getcolor();
  fg_setcolor(ColorGray);
  fg_rect(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
  fg_setcolor(ColorBlack);
  fg_move(3, 596);
  fg_print(Message, static_cast<int>(strlen(Message)));
  fg_setcolor(previous);
  fg_setclip(minx, maxx, miny, maxy);
}

void StatusBar::PostDefMessage() { PostMessage("For Help on functions hover mouse cursor"); }

void StatusBar::Display(int x, int y) {
  if (x == ox && y == oy) return;
  ox = x;
  oy = y;
  int previous = fg_getcolor();
  fg_setcolor(ColorGray);
  fg_rect(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom);
  if (x != -1 && y != -1) {
    snprintf(buf, sizeof buf, "%d,%d", x, y);
    fg_setcolor(ColorBlack);
    fg_move(PositionFieldLeft, StatusFieldBottom);
    fg_print(buf, static_cast<int>(strlen(buf)));
  }
  fg_setcolor(previous);
}
