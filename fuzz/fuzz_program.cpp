#include "fuzz/fuzz_program.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "kit/headless.h"
#include "shell/cginit.h"
#include "shell/graphics.h"

// The fuzz targets never open a window.
extern "C" int kit_prefer_headless() { return 1; }

namespace {

std::string& Scratch() {
  static std::string path;
  return path;
}

void RemoveScratch() {
  if (Scratch().empty() || chdir("/") != 0) return;
  std::error_code ignored;
  std::filesystem::remove_all(Scratch(), ignored);
}

}  // namespace

void StartProgram() {
  if (!Scratch().empty()) return;
  (void)&GlobalStartupObject;  // the screen, set up by the start-up object
  char pattern[] = "/tmp/pcxpaint-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
  Scratch() = pattern;
  std::filesystem::create_directory("Txt");
  std::filesystem::create_directory("Pics");
  // The pictures (dialog frames, buttons) come from the generated run
  // directory, as in the tests.
  setenv("PCXPAINT_DATA", PCXPAINT_RUN_DIR, 0);
  atexit(RemoveScratch);
  // The program's palette from its start picture, as its start-up takes it:
  // in any other, every picture it shows would be mapped colour by colour.
  fg_move(0, 0);
  fg_showpcx("fscr8x6.pcx", 2);
  fg_erase();
}

void NewScript(const std::string& text) {
  kit::script_clear();
  kit::script(text);
}

void WriteFile(const char* path, const unsigned char* data, size_t size) {
  FILE* f = fopen(path, "wb");
  if (f == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, f) != size) abort();
  fclose(f);
}

void RemoveFile(const char* path) { remove(path); }
