// Pictures in true colours shown in the palette: a PNG or JPEG file opened
// where a PCX would be, and any RGB picture (the desktop's clipboard, the
// page's Import) mapped by the nearest colour, as a 24-bit PCX is.
#pragma once
#include <string>

#include "kit/pcx.h"
#include "kit/rgbpicture.h"

namespace kit {

// Keeps the part of picture that options ask for (cut to the picture) as
// indices of options.target, each pixel the nearest colour; out says the
// picture's own size and that it was mapped. True when every colour kept
// was one of the palette's own.
bool map_picture(const RgbPicture& picture, const PcxOptions& options, PcxImage& out);

// True when the file is there, regular, and begins as a PNG or a JPEG does.
bool foreign_file(const std::string& path);
// Reads such a file (at most 64 MB, at most PicturePixelLimit pixels) and
// maps the part options ask for. False with a short reason.
bool foreign_read_file(const std::string& path, PcxImage& out, std::string* reason,
                       const PcxOptions& options);

}  // namespace kit
