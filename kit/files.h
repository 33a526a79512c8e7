// File names as the program writes them ("Icons\1n.pcx", ".\Icons\ok.pcx")
// mapped to paths of this system, and the few file services it needs.
#pragma once
#include <cstdio>
#include <string>

// The DOS-style name as a path: backslashes become slashes.
std::string dos_path(const char* name);
// The path to read a file from. The program's own files (fscr8x6.pcx, Icons\,
// Txt\) come from the current directory when they exist there, else from
// the folder named by the PCXPAINT_DATA environment variable, else from
// beside the program: share/pcxpaint beside an installation's bin/ folder,
// or run/ beside the program in its build folder. One missing everywhere is
// named once on standard error with the folders searched. Every other name
// is read in the current directory.
std::string dos_read_path(const char* name);
// fopen of a DOS-style name; reading modes look up dos_read_path.
FILE* dos_fopen(const char* name, const char* mode);
// True when something of that name is there (a file, a folder, a link,
// even a dangling one). A recording notes each answer, and a replay is
// given it, so a question it decides is asked in both.
bool dos_name_taken(const char* name);
// Removes the file directly (no command interpreter); 0 on success.
int dos_remove(const char* name);
// Makes the folder when it is missing; failures are not reported.
void dos_makedir(const char* name);
// The whole of a small regular file of the current directory, read without
// waiting: a FIFO, a device or a folder of that name, or a file longer than
// limit, gives false and an empty text.
bool dos_read_small(const char* name, std::string& text, size_t limit);
