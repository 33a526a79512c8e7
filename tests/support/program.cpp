/*
 * Gives the tests throwaway run directories, runs the built program in them and reads back what it
 * left. A test takes a directory from FreshRunDir, passes it to RunProgram with a script, then
 * examines the output, the files and the decoded pictures. RunProgram waits for the program to
 * finish, so files can be read as soon as it returns.
 */
#include "tests/support/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/testdir.h"

namespace fs = std::filesystem;

std::string FreshRunDir() {
  static int serial = 0;
  fs::path dir = fs::path(TestDir()) / ("run" + std::to_string(++serial));
  // Only the program's own files: whatever a user left in the run
  // directory (pictures, snapshots, working files) stays out of the tests.
  fs::create_directories(dir);
  for (const char* own : {"fscr8x6.pcx", "Icons", "Txt"})
    fs::copy(fs::path(PCXPAINT_RUN_DIR) / own, dir / own, fs::copy_options::recursive);
  fs::create_directories(dir / "Pics");
  return dir.string();
}

ProgramRun RunProgram(const std::string& dir, const std::string& script,
                      const std::string& script_dir, int timeout_seconds) {
  static int serial = 0;
  fs::path script_path = fs::path(script_dir.empty() ? dir : script_dir) /
                         ("input" + std::to_string(++serial) + ".script");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(script_path) << script;
  const std::string limit = timeout_seconds > 0
                                ? "timeout -k 2 " + std::to_string(timeout_seconds) + " "
                                : "";
  std::string command = "cd '" + dir + "' && PCXPAINT_SCRIPT='" + script_path.string() + "' " +
                        limit + "'" PCXPAINT_BIN "' 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), n);
  int status = pclose(pipe);
  fs::remove(script_path);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

kit::PcxImage ReadPcx(const std::string& path) {
  kit::PcxImage image;
  std::string reason;
  EXPECT_TRUE(kit::pcx_read_file(path, image, &reason)) << path << ": " << reason;
  return image;
}

int PixelAt(const kit::PcxImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
  // Rows are stored one after another: in a picture 800 wide, (3, 2) is index 2 * 800 + 3 = 1603.
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

bool FileExists(const std::string& path) { return fs::exists(path); }

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}
