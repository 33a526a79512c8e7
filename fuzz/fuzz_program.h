// What the fuzz targets of the program's parts share: the headless screen
// set up as before the program's main, a scratch working directory, and
// input scripts (kit/headless.h) run one at a time.
#pragma once
#include <string>

// Once per process: the screen, the scratch directory (the current
// directory from then on, holding Txt/ and Pics/), the data directory.
void StartProgram();
// Forgets what is left of the previous script and its keys, then appends
// this one.
void NewScript(const std::string& text);
// Writes bytes to a file of the scratch directory; an empty path removes it.
void WriteFile(const char* path, const unsigned char* data, size_t size);
void RemoveFile(const char* path);
