// The folder the program works in, and the one it moves to when that one
// cannot be written or goes away: the folder the desktop entry starts it in.
#pragma once
#include <string>

// The desktop entry's folder: pcxpaint in the user's pictures folder
// (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures), found as
// install/pcxpaint-desktop finds it. Empty when there is no home.
std::string desktop_folder();
// Whether a file can be made in the folder; the reason, in the system's
// words, when not.
bool folder_writable(const std::string& dir, std::string* reason);
// The current folder as a path for the user ("." when it cannot be told).
std::string current_folder();
// Whether the current folder has been removed while the program worked in it.
bool current_folder_gone();
// Makes the folder and its Pics/ as needed and works there from now on;
// false with the reason when it cannot be made or entered.
bool work_in(const std::string& dir, std::string* reason);
