/*
 * Cuts a help file into bounded lines; held_ hands a character that ReadLine took too early to the
 * next Get.
 */
#include "toolbar/helpreader.h"

// CR LF is one line end, as DOS text mode reads it.
int HelpReader::Get() {
  if (held_ != kNone) {
    int c = held_;
    held_ = kNone;
    return c;
  }
  int c = getc(file_);
  if (c != '\r') return c;
  int next = getc(file_);
  if (next == '\n') return next;
  if (next != EOF) ungetc(next, file_);
  return c;
}

bool HelpReader::ReadLine(char* line) {
  if (file_ == nullptr) return false;
  int n = 0;
  int c = Get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line[n++] = static_cast<char>(c);
    c = Get();
    if (n == LineChars_) {
      // With a limit of 3, "abcd" gives "abc" and holds the d for the next line.
      if (c != '\n' && c != EOF) held_ = c;
      break;
    }
  }
  line[n] = '\0';
  return true;
}
