// The folder the program works in: its pictures in Pics/, its working files,
// the recovery copy. Started where it cannot write, or left without a folder
// when someone removes it, the program works in the desktop entry's folder.
#pragma once
#include <string>

// Why the pictures cannot be kept where the program was started: empty
// when the folder and its Pics/ can be written.
std::string WhyNoPicturesHere();
// A path as the user reads it best in a box: the home as "~".
std::string Shortened(const std::string& Path);
// Where the program works instead: the desktop entry's folder.
std::string FolderInstead();
// Works in that folder from now on; false with the reason when it cannot.
bool MoveToFolderInstead(std::string* Reason);
// Before a file of the user's is written: a working folder removed while
// the program ran is left for the desktop entry's folder, and the status
// line says so. True when the program moved: files it had written are gone.
bool KeepAWorkingFolder();
// Once the folder is locked for this run: the working files a run killed
// outright (kill -9, a crash) left behind go, and the half-written files of
// a save it was in the middle of, here and in Pics/.
void RemoveLeftovers();
