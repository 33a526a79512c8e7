// Pictures carried between the user's computer and Pics\ (the page's Import
// and Download buttons), through the kit's own reader and writer, so a file
// the program would refuse to open is refused here with the same reason.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program's rule for a picture's name in Pics\, told to the kit once at
// start: the characters the name may hold and how many (before ".pcx").
void kit_name_pictures(bool (*name_char)(char), unsigned length);

namespace kit {

// The name an imported file gets: its base name up to the first dot, only
// the characters the program's rule allows, as many as it allows;
// "picture" when none is left (or no rule was told). With the file-name
// box's rule, "My Photo.pcx" -> "MyPhoto".
std::string import_name(const std::string& file_name);

enum class ImportResult { Imported, Exists, Refused };

// Puts a PCX file's bytes, unchanged, into Pics\ under import_name when the
// kit's reader accepts them. An existing file is replaced only when replace
// is set (Exists otherwise). path: the DOS name written or meant
// ("Pics\NAME.pcx"); message: what to tell the user.
ImportResult import_picture(const std::string& file_name, const std::vector<uint8_t>& bytes,
                            bool replace, std::string& path, std::string& message);

// The bytes of the picture's file (a DOS name, "" for none) to download,
// and the name to offer them under. False with a message when there is no
// file to give; unsaved says the picture has changed since that file.
bool export_picture(const char* name, bool unsaved, std::vector<uint8_t>& bytes,
                    std::string& download_name, std::string& message);

}  // namespace kit
