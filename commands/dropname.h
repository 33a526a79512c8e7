// The name a dropped file keeps as the picture's name.
#pragma once
#include <cstddef>

// True when Path is a file of the working directory's Pics folder whose name
// the file-name box takes (1 to 8 letters, digits, '-' or '_', then
// ".pcx"); Name then gets its program name, "Pics\NAME.pcx".
bool PictureInPics(const char* Path, char* Name, size_t Size);
