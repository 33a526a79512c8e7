// What a picture's name in Pics\ may hold: the keys the file-name box takes,
// and the rule a dropped or an imported file is named by.
#pragma once

constexpr unsigned FileNameLength = 8;  // characters before ".pcx"

// A letter, a digit, '-' or '_'.
inline bool FileNameChar(char Key) {
  return (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
         Key == '-' || Key == '_';
}
