// The line-thickness selector in the tool bar's sunken frame. CurStyle:
// 0 dashed, 1 thin, 2 three pixels, 3 five pixels.
#pragma once
#include "toolbar/selector.h"

typedef SelectorPanel Style;

extern const SelectorLayout ThicknessLayout;
extern Style LineStyle;
