/*
 * Resolves the file's folder and Pics to canonical paths, compares them, and only then checks the
 * bare file name and builds the picture's name.
 */
#include "commands/dropname.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/filename.h"

bool PictureInPics(const char* Path, char* Name, size_t Size) {
  namespace fs = std::filesystem;
  const fs::path File(Path);
  std::error_code Failed;
  // The folder itself, by whatever way the path reaches it (a link, "..").
  const fs::path Folder = fs::canonical(File.parent_path().empty() ? "." : File.parent_path(),
                                        Failed);
  if (Failed) return false;
  const fs::path Pics = fs::canonical("Pics", Failed);
  if (Failed || Folder != Pics) return false;
  const std::string Base = File.filename().string();
  if (!BoxFileName(Base.c_str(), Base.size())) return false;
  // snprintf returns the uncut length without the terminator, so a result equal to Size already
  // means Name was cut short.
  return std::snprintf(Name, Size, "Pics\\%s", Base.c_str()) < static_cast<int>(Size);
}
