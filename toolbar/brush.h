// The brush-shape selector, sharing the thickness selector's frame.
// CurStyle: 0 square, 1 falling right, 2 falling left.
#pragma once
#include "toolbar/selector.h"

typedef SelectorPanel BrushStyle;

extern const SelectorLayout BrushLayout;
extern BrushStyle PBStyle;
