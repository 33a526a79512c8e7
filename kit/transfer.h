// Pictures carried between the user's computer and Pics\ (the page's Import
// and Download buttons), through the kit's own reader and writer, so a file
// the program would refuse to open is refused here with the same reason.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The name an imported file gets: its base name up to the first dot, only
// the characters the file-name box takes (letters, digits, '-', '_'), at
// most 8 of them; "picture" when none is left. "My Photo.pcx" -> "MyPhoto".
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
