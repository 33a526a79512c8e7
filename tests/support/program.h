// Running the whole program headless from a script, in a directory of its
// own, and looking at what it left behind.
#pragma once
#include <set>
#include <string>

#include "kit/pcx.h"

struct ProgramRun {
  int status = -1;     // exit code, or -1 when it did not exit normally
  std::string output;  // what it wrote to stdout and stderr
};

// A fresh directory holding a copy of the generated run directory.
std::string FreshRunDir();
// Runs the program in dir with the script (see kit/headless.h), kept for
// the run in script_dir (dir itself when empty: give another one where dir
// cannot be written). With a timeout, a run still going after that many
// seconds is ended (status 124).
ProgramRun RunProgram(const std::string& dir, const std::string& script,
                      const std::string& script_dir = "", int timeout_seconds = 0);
// Reads a PCX file; fails the current test when it cannot be read.
kit::PcxImage ReadPcx(const std::string& path);
// The pixel at (x, y) of a decoded picture.
int PixelAt(const kit::PcxImage& image, int x, int y);
bool FileExists(const std::string& path);
// The names of the files in a directory.
std::set<std::string> FilesIn(const std::string& dir);
