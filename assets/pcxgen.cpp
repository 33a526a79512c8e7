// Writes the run directory: the start picture, Icons/ (every picture the
// program shows), Txt/ (the help texts and menu definitions, copied as they
// stand in txt/), and nothing else: the program makes Pics/ where it is
// started. Everything is drawn from the sources
// in this folder; the output depends on nothing else, so two runs write the
// same bytes. A second argument names where the screen's layout goes, as
// data for the tests.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "kit/pcx.h"
#include "layout.h"
#include "pictures.h"
#include "tools/tooltable.h"

namespace fs = std::filesystem;

namespace {

void write_picture(const fs::path& path, const Canvas& c, const Palette& palette) {
  std::vector<uint8_t> bytes = kit::pcx_encode(c.width, c.height, c.pixels.data(), size_t(c.width),
                                               palette.rgb);
  if (!kit::write_file_atomic(path.string(), bytes)) fail("cannot write " + path.string());
}

void write_text(const fs::path& path, const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (!kit::write_file_atomic(path.string(), bytes)) fail("cannot write " + path.string());
}

// The three looks of a picture button and the letters of their file names.
struct Looks {
  Look look;
  const char* tool;  // 1n, 1c, 1r
  const char* exit;  // ExitIco, ExitDIco, ExitTIco
  const char* push;  // oknrm, okclk, okhlt
};
const Looks AllLooks[] = {{Look::Normal, "n", "", "nrm"},
                          {Look::Depressed, "c", "D", "clk"},
                          {Look::Highlighted, "r", "T", "hlt"}};

void write_icons(const fs::path& icons, const Assets& a) {
  const Palette& p = a.palette;
  write_picture(icons / "fscr8x6.pcx", background_picture(a), p);
  for (const Looks& l : AllLooks) {
    for (int n = 1; n <= ToolCount; ++n)  // one button a row of the tool table
      write_picture(icons / (std::to_string(n) + l.tool + ".pcx"), tool_icon(a, n, l.look), p);
    write_picture(icons / (std::string("Exit") + l.exit + "Ico.pcx"), exit_icon(a, l.look), p);
    write_picture(icons / (std::string("ok") + l.push + ".pcx"), dialog_button(a, "OK", l.look), p);
    write_picture(icons / (std::string("can") + l.push + ".pcx"),
                  dialog_button(a, "Cancel", l.look), p);
  }
  write_picture(icons / "Dlg.pcx", text_box(a), p);
  write_picture(icons / "DlgOkCan.pcx", question_box(a), p);
  write_picture(icons / "About.pcx", about_box(a), p);
}

void write_texts(const fs::path& txt, const Assets& a) {
  const char* names[] = {"iconhelp.txt", "Menu1.txt", "Menu2.txt", "Menu3.txt", "Menu4.txt",
                         "Help1.txt",    "Help2.txt", "Help3.txt", "Help4.txt"};
  for (const char* name : names) write_text(txt / name, read_text(a.dir + "/txt/" + name));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: pcxgen RUN_DIRECTORY [LAYOUT_JSON]\n";
    return 2;
  }
  fs::path run = argv[1];
  std::error_code error;
  for (const char* dir : {"Icons", "Txt"}) {
    fs::create_directories(run / dir, error);
    if (error) fail("cannot make " + (run / dir).string() + ": " + error.message());
  }
  Assets a(PCXPAINT_ASSETS_DIR);
  write_picture(run / "fscr8x6.pcx", start_picture(a), a.palette);
  write_icons(run / "Icons", a);
  write_texts(run / "Txt", a);
  if (argc == 3) write_layout(argv[2]);
  return 0;
}
