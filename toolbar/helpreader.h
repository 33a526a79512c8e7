// The tool bar's help file read line by line as a DOS text stream gives it.
#pragma once
#include <cstdio>

class HelpReader {
 public:
  // Longer lines are taken in pieces, the rest read as the next line.
  static constexpr int LineChars = 127;

  explicit HelpReader(FILE* file) : file_(file) {}
  // The next line without its line end, at most LineChars characters, into
  // line (LineChars + 1 bytes). A line of exactly LineChars characters still
  // ends at its own line end. False at the end of the file or without one.
  bool ReadLine(char* line);

 private:
  static constexpr int kNone = -2;
  int Get();

  FILE* file_;
  int held_ = kNone;  // a character looked at but not yet taken
};
