#include "kit/transfer.h"

#include <cstdio>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/pcx.h"

namespace kit {
namespace {

bool (*NameChar)(char) = nullptr;
unsigned NameLength = 0;

constexpr size_t SizeLimit = 64u << 20;  // more than any picture of 800 x 600 needs

// On failure bytes may hold a partial file, so callers must go by the result.
bool read_whole(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes.clear();
  uint8_t chunk[65536];
  size_t n;
  // The size is tested after each read, so an oversized file stops the loop at most one chunk past
  // the limit and is then refused below.
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= SizeLimit)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = !std::ferror(f) && bytes.size() <= SizeLimit;
  std::fclose(f);
  return ok;
}

}  // namespace
}  // namespace kit

void kit_name_pictures(bool (*name_char)(char), unsigned length) {
  kit::NameChar = name_char;
  kit::NameLength = length;
}

namespace kit {

std::string import_name(const std::string& file_name) {
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
  // name.
  std::string base = file_name.substr(file_name.find_last_of("/\\") + 1);
  base = base.substr(0, base.find('.'));
  std::string name;
  for (char c : base)
    if (NameChar != nullptr && NameChar(c) && name.size() < NameLength) name += c;
  return name.empty() ? "picture" : name;
}

ImportResult import_picture(const std::string& file_name, const std::vector<uint8_t>& bytes,
                            bool replace, std::string& path, std::string& message) {
  path = "Pics\\" + import_name(file_name) + ".pcx";
  PcxImage image;
  std::string reason;
  // The decoded image is dropped; decoding before the write keeps a refused file from replacing a
  // good one.
  if (!pcx_decode(bytes.data(), bytes.size(), image, &reason, state().palette)) {
    message = "Could not import " + file_name + ": " + reason;
    return ImportResult::Refused;
  }
  const std::string target = dos_path(path.c_str());
  if (!replace) {
    if (FILE* f = std::fopen(target.c_str(), "rb")) {
      std::fclose(f);
      message = path + " exists";
      return ImportResult::Exists;
    }
  }
  std::string why;
  if (!write_file_durable(target, bytes, &why)) {
    message = "Could not write " + path + ": " + why;
    return ImportResult::Refused;
  }
  message = "Imported " + path + ": open it with File, Open";
  return ImportResult::Imported;
}

bool export_picture(const char* name, bool unsaved, std::vector<uint8_t>& bytes,
                    std::string& download_name, std::string& message) {
  if (name == nullptr || name[0] == '\0') {
    message = "The picture has no file yet: save it first";
    return false;
  }
  const std::string path = dos_path(name);
  if (!read_whole(path, bytes)) {
    message = std::string("Could not read ") + name;
    return false;
  }
  download_name = path.substr(path.find_last_of('/') + 1);
  message = std::string("Downloaded ") + name;
  if (unsaved) message += " as last saved; the changes since are not in it";
  return true;
}

}  // namespace kit
