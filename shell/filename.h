// What a picture's name in Pics\ may hold: the keys the file-name box takes,
// and the rule a dropped or an imported file is named by.
#pragma once
#include <cstring>

constexpr unsigned FileNameLength = 8;  // characters before ".pcx"

// A letter, a digit, '-' or '_'.
inline bool FileNameChar(char Key) {
  return (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
         Key == '-' || Key == '_';
}

// A file name the box could have typed: 1 to 8 name characters, then ".pcx".
inline bool BoxFileName(const char* File, size_t Length) {
  if (Length < 5 || Length > FileNameLength + 4 || std::strcmp(File + Length - 4, ".pcx") != 0)
    return false;
  for (size_t i = 0; i + 4 < Length; ++i)
    if (!FileNameChar(File[i])) return false;
  return true;
}

// A picture's name as the box gives it: "Pics\" and such a file name. Only
// a name of this form may decide where a Save writes.
inline bool BoxPictureName(const char* Name) {
  constexpr size_t Prefix = 5;  // "Pics\"
  return std::strncmp(Name, "Pics\\", Prefix) == 0 &&
         BoxFileName(Name + Prefix, std::strlen(Name + Prefix));
}
