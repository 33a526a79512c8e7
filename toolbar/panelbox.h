// The sunken box of the tool bar that the thickness and the brush panels
// take turns in.
#pragma once
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colours.h"

// Paints the inside of the box grey. Both panels hide this way, so hiding
// either wipes whatever the box held; the main loop counts on that when it
// draws the thickness panel again after the brush panel has gone.
inline void ClearPanelBox() {
  PointerHidden hidden;
  fg_setcolor(ColorGray);
  fg_rect(SelectorInside.Left, SelectorInside.Right, SelectorInside.Top, SelectorInside.Bottom);
}
