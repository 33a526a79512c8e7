// The help files of the tool bar and of the menus, read line by line as a
// DOS text stream gives them.
#pragma once
#include <cstdio>

class HelpReader {
 public:
  // Lines longer than LineChars are taken in pieces, the rest read as the
  // next line.
  HelpReader(FILE* file, int LineChars) : file_(file), LineChars_(LineChars) {}
  // The next line without its line end, at most LineChars characters, into
  // line (LineChars + 1 bytes). A line of exactly LineChars characters still
  // ends at its own line end, so it does not turn into two. False at the end
  // of the file or without one.
  bool ReadLine(char* line);

 private:
  static constexpr int kNone = -2;
  int Get();

  FILE* file_;
  int LineChars_;
  int held_ = kNone;  // a character looked at but not yet taken
};
