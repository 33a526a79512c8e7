// The line-thickness selector in the tool bar's sunken frame. CurStyle:
// 0 dashed, 1 thin, 2 three pixels, 3 five pixels.
#pragma once
#include "toolbar/selector.h"

// The dash pattern of style 0, the dashed line.
constexpr int DashedLineMask = 0x3333;

typedef SelectorPanel Style;

extern const SelectorLayout ThicknessLayout;
extern Style LineStyle;
