// Writing the small text and data files a test gives the program.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

// The bytes as they are (no line-end translation), folders made as needed.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}
