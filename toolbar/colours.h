// The colour constants every part of the program draws with, and the 28
// palette indices of the colour swatches.
#pragma once

constexpr int ColorBlack = 0;
constexpr int ColorWhite = 255;
constexpr int ColorGray = 243;
constexpr int ColorBlue = 75;

// Column by column: entry 2i the upper swatch of column i, 2i + 1 the lower.
constexpr int ColorDraw[28] = {0,  255, 208, 228, 8, 142, 147, 195, 64, 69,  68, 119, 4, 32,
                               30, 191, 71,  223, 1, 68,  100, 232, 7,  124, 63, 189, 9, 177};
