// Writes the run directory. For now only its folders; the pictures and
// texts come with the asset sources.
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pcxgen RUN_DIRECTORY\n";
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path run = argv[1];
  for (const char* dir : {"Icons", "Txt", "Pics"}) fs::create_directories(run / dir);
  return 0;
}
