// A recording and the files beside it as one tar archive, for the page to
// offer as a download: `tar xf` gives back FILE and FILE.files/ to replay.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/record.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

void octal(uint8_t* field, int width, unsigned long value) {
  std::snprintf(reinterpret_cast<char*>(field), static_cast<size_t>(width), "%0*lo", width - 1,
                value);
}

// One file of a ustar archive: its 512-byte header, its bytes, padding.
void add_file(std::vector<uint8_t>& tar, const std::string& name, const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
  uint8_t h[512] = {};
  std::memcpy(h, name.data(), std::min<size_t>(name.size(), 99));
  octal(h + 100, 8, 0644);
  octal(h + 108, 8, 0);
  octal(h + 116, 8, 0);
  octal(h + 124, 12, data.size());
  octal(h + 136, 12, 0);
  std::memset(h + 148, ' ', 8);
  h[156] = '0';
  std::memcpy(h + 257, "ustar", 6);
  std::memcpy(h + 263, "00", 2);
  unsigned long sum = 0;
  for (uint8_t b : h) sum += b;
  octal(h + 148, 7, sum);
  tar.insert(tar.end(), h, h + 512);
  tar.insert(tar.end(), data.begin(), data.end());
  tar.resize((tar.size() + 511) / 512 * 512, 0);
}

}  // namespace

bool record_bundle(std::vector<uint8_t>& tar, std::string& name) {
  const std::string path = record_flush();
  if (path.empty()) return false;
  const fs::path recording(path);
  name = recording.filename().string();
  tar.clear();
  add_file(tar, name, recording);
  std::error_code failed;
  const fs::path files = path + ".files";
  for (fs::recursive_directory_iterator it(files, failed), end; !failed && it != end;
       it.increment(failed))
    if (it->is_regular_file(failed))
      add_file(tar, name + ".files/" + it->path().lexically_relative(files).string(), it->path());
  tar.resize(tar.size() + 1024, 0);  // the archive's end
  name += ".tar";
  return true;
}

}  // namespace kit
