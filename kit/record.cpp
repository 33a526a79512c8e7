// The recorder: what the program received and read, written as it happens
// into a recording (kit/record.h), with copies of the files it read and the
// screen at each gesture's steps beside it in FILE.files/.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/pcx.h"
#include "kit/record.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

struct Recorder {
  FILE* out = nullptr;
  std::string path;                 // the recording
  std::string files;                // the folder of the copies beside the recording
  fs::path folder;                  // the working folder
  long last_read = 0;               // the read of the last group written
  int x = -1, y = -1, buttons = 0;  // the input as the program last saw it
  std::string events;               // input taken since the last group
  bool gesture = true;              // a button, key, close or drop: the screen is kept
  uint64_t screen = 0;              // the screen's digest as last written
  std::vector<uint8_t> shot;        // the screen at the last shot
  double shot_ms = 0;               // when it was kept
  uint8_t shot_palette[768] = {};
  std::set<std::string> known;  // files read or written so far
  int outside = 0;              // copies of files from outside the folder
};

Recorder& rec() {
  static Recorder* r = new Recorder;  // never destroyed: global destructors still poll
  return *r;
}

constexpr double ShotEveryMs = 1000;

const char Header[] =
    "# A pcxpaint recording. Replay it with: pcxpaint --replay THIS-FILE (in an empty folder)\n"
    "# It holds only what pcxpaint received while it ran (pointer moves, buttons, keys, the\n"
    "# window's close, dropped files, signals, the time a spray was seeded with) and the files\n"
    "# it read (copied beside it, in the folder named as this file with .files added), with\n"
    "# digests of its screen to check a replay by. Nothing else of this computer is in it.\n"
    "recording 1\n";

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string hex(uint64_t h) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, h);
  return text;
}

// A path inside the working folder, relative to it; others as they are.
std::string inside_folder(const std::string& path) {
  const fs::path p(path);
  if (!p.is_absolute()) return path;
  const fs::path rel = p.lexically_normal().lexically_relative(rec().folder);
  if (rel.empty() || *rel.begin() == "..") return path;
  return rel.string();
}

void line(const std::string& text) {
  if (rec().out != nullptr) std::fputs(text.c_str(), rec().out);
}

// A band of rows that changed, with its columns.
struct Band {
  int minx, maxx, miny, maxy;
};

// The bands of the screen that differ from the one kept: rows apart by more
// than a few unchanged ones make bands of their own, so a stroke and the
// status line's position make two small pictures, not one tall one.
std::vector<Band> changed_bands(const uint8_t* screen, const uint8_t* kept) {
  constexpr int Gap = 16;
  std::vector<Band> bands;
  for (int y = 0; y < ScreenHeight; ++y) {
    const uint8_t* now = screen + y * ScreenWidth;
    const uint8_t* was = kept + y * ScreenWidth;
    if (std::memcmp(now, was, ScreenWidth) == 0) continue;
    int left = 0, right = ScreenWidth - 1;
    while (now[left] == was[left]) ++left;
    while (now[right] == was[right]) --right;
    if (bands.empty() || y - bands.back().maxy > Gap) {
      bands.push_back({left, right, y, y});
      continue;
    }
    Band& b = bands.back();
    b.minx = std::min(b.minx, left), b.maxx = std::max(b.maxx, right), b.maxy = y;
  }
  return bands;
}

// The parts of the screen that changed since the last shot, beside the
// recording, so a replay that differs can show what the recording showed.
void keep_shot(long read, std::string& body) {
  Recorder& r = rec();
  const State& s = state();
  std::vector<Band> bands;
  if (r.shot.empty() || std::memcmp(r.shot_palette, s.palette, 768) != 0)
    bands.push_back({0, ScreenWidth - 1, 0, ScreenHeight - 1});
  else
    bands = changed_bands(s.screen, r.shot.data());
  for (size_t i = 0; i < bands.size(); ++i) {
    const Band& b = bands[i];
    const std::string name = "screens/" + std::to_string(read) +
                             (i > 0 ? "-" + std::to_string(i + 1) : "") + ".pcx";
    if (!write_bytes(r.files + "/" + name, pcx_encode(b.maxx - b.minx + 1, b.maxy - b.miny + 1,
                                                      s.screen + b.miny * ScreenWidth + b.minx,
                                                      ScreenWidth, s.palette, b.minx, b.miny)))
      return;
    body += "shot " + name + "\n";
  }
  r.shot.assign(s.screen, s.screen + sizeof s.screen);
  std::memcpy(r.shot_palette, s.palette, 768);
}

// What changed at this read, as one group of lines: "+N" (reads since the
// group before) in front of the first.
void write_group(long read) {
  Recorder& r = rec();
  const State& s = state();
  std::string body;
  if (s.pointer_x != r.x || s.pointer_y != r.y) {
    r.x = s.pointer_x, r.y = s.pointer_y;
    body += "move " + std::to_string(r.x) + " " + std::to_string(r.y) + "\n";
  }
  const int buttons = observed_buttons();
  if (buttons != r.buttons) {
    r.buttons = buttons;
    r.gesture = r.gesture || buttons == 0;  // a gesture's end
    body += "buttons " + std::to_string(buttons) + "\n";
  }
  body += r.events;
  r.events.clear();
  if (body.empty()) return;
  const uint64_t screen = screen_digest();
  if (screen != r.screen) {
    r.screen = screen;
    body += "screen " + hex(screen) + "\n";
  }
  const bool gesture = r.gesture;
  // At most one shot a second keeps a long session's recording small; a
  // replay that differs shows the screens at the first shot after it.
  const double now = backend().now_ms();
  if (gesture && (r.shot.empty() || now - r.shot_ms >= ShotEveryMs)) {
    keep_shot(read, body);
    r.shot_ms = now;
  }
  r.gesture = false;
  line("+" + std::to_string(read - r.last_read) + " " + body);
  r.last_read = read;
  if (gesture) std::fflush(r.out);
}

void finish() {
  Recorder& r = rec();
  if (r.out == nullptr) return;
  if (!r.events.empty()) write_group(reads());
  line("end\n");
  std::fclose(r.out);
  r.out = nullptr;
}

}  // namespace

bool recording() { return rec().out != nullptr; }

void record_start(const std::string& path) {
  Recorder& r = rec();
  r.out = std::fopen(path.c_str(), "w");
  if (r.out == nullptr) {
    std::fprintf(stderr, "pcxpaint: cannot write the recording %s\n", path.c_str());
    std::exit(2);
  }
  std::setvbuf(r.out, nullptr, _IOFBF, 1 << 16);
  r.path = path;
  r.files = path + ".files";
  std::error_code ignored;
  fs::remove_all(r.files, ignored);  // the copies of an earlier recording of that name
  r.folder = fs::current_path(ignored);
  line(Header);
  std::atexit(finish);
}

std::string record_flush() {
  Recorder& r = rec();
  if (r.out == nullptr) return "";
  std::fflush(r.out);
  return r.path;
}

void record_event(InputEvent& e) {
  Recorder& r = rec();
  if (r.out == nullptr) return;
  switch (e.type) {
    case InputEvent::Key:
      if (e.key > 32 && e.key < 127)
        r.events += std::string("key ") + static_cast<char>(e.key) + "\n";
      else if (e.key == 32)
        r.events += "key space\n";
      else
        r.events += "key " + std::to_string(e.key) + " " + std::to_string(e.aux) + "\n";
      break;
    case InputEvent::Close: r.events += "close\n"; break;
    case InputEvent::Drop:
      // Named as the replay can name it too: from the folder it runs in.
      e.path = inside_folder(e.path);
      r.events += "drop " + e.path + "\n";
      break;
    default: return;
  }
  r.gesture = true;
}

void record_read() {
  if (recording()) write_group(reads());
}

void record_pointer_set() {
  rec().x = state().pointer_x;
  rec().y = state().pointer_y;
}

void record_seed(unsigned long seconds) { line("seed " + std::to_string(seconds) + "\n"); }

// Written at once, with the screen as the program left it at this read:
// what the program does on its way out comes after.
void record_signal(int signal) {
  if (!recording()) return;
  rec().events += "signal " + std::to_string(signal) + "\n";
  write_group(reads());
  std::fflush(rec().out);
}

void record_window(int width, int height) {
  if (recording()) line("window " + std::to_string(width) + " " + std::to_string(height) + "\n");
}

void note_reading(const std::string& path) {
  Recorder& r = rec();
  if (r.out == nullptr) return;
  const std::string name = inside_folder(path);
  if (!r.known.insert(name).second) return;
  std::error_code failed;
  if (!fs::is_regular_file(path, failed)) {
    line("absent " + name + "\n");
    return;
  }
  const std::vector<uint8_t> bytes = read_bytes(path);
  const std::string sums = std::to_string(bytes.size()) + " " +
                           hex(digest(bytes.data(), bytes.size()));
  if (!fs::path(name).is_absolute()) {
    write_bytes(r.files + "/" + name, bytes);
    line("file " + sums + " " + name + "\n");
    return;
  }
  const std::string copy = "outside/" + std::to_string(++r.outside) + ".pcx";
  write_bytes(r.files + "/" + copy, bytes);
  line("outside " + sums + " " + copy + " " + name + "\n");
}

void note_written(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (replaying()) {
    replay_written(path, bytes);
    return;
  }
  Recorder& r = rec();
  if (r.out == nullptr) return;
  const std::string name = inside_folder(path);
  r.known.insert(name);
  if (name.rfind("Pics/", 0) != 0) return;
  // Said at the read it came after, so a replay can check that too.
  if (reads() > r.last_read) line("+" + std::to_string(reads() - r.last_read) + " ");
  r.last_read = reads();
  line("wrote " + std::to_string(bytes.size()) + " " + hex(digest(bytes.data(), bytes.size())) +
       " " + name + "\n");
}

}  // namespace kit
