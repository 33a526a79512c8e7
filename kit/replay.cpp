// The replay of a recording (kit/record.h): at each read of the program's
// the input recorded for it, the screen checked against the recorded digest,
// the files written checked against the recorded ones. The first difference
// is reported with the read and the line, and the screens the recording and
// the replay showed there are written beside the recording as PCX files.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/pcx.h"
#include "kit/record.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// One input line of a group. The kind decides which fields count: a and b are the position for
// Move and the two codes for Key, a alone is the value for Buttons and Signal, hash belongs to
// Screen, text to Drop and Shot.
struct Line {
  enum Kind { Move, Buttons, Key, Close, Drop, Signal, Screen, Shot } kind;
  int a = 0, b = 0;
  uint64_t hash = 0;
  std::string text;
  int number = 0;  // in the recording
};

// What is fed at one read. Since parse adds a step of at least 1 for each group, groups stand in
// the queue in rising order of read.
struct Group {
  long read = 0;
  std::vector<Line> lines;
};

struct Written {
  long read = 0;  // after the group of this read
  std::string path;
  size_t size = 0;
  uint64_t hash = 0;
  int number = 0;
};

// A paste's outcome as recorded.
struct Paste {
  DesktopPaste outcome = DesktopPaste::Own;
  std::string text;  // the reason, or the copy of the picture
  int file_width = 0, file_height = 0;
  bool mapped = false;
  int number = 0;
};

// A look for a name, and what it found.
struct Look {
  bool taken = false;
  std::string path;
  int number = 0;
};

// The queues are filled by parse and then taken from the front only, so the program must ask for
// seeds, pastes, looks and writes in the order recorded.
struct Replay {
  bool on = false;
  std::string path, files;
  std::deque<Group> groups;
  std::deque<unsigned long> seeds;
  std::deque<Written> writes;
  std::deque<Paste> pastes;
  std::deque<Look> looks;
  std::map<std::string, std::string> outside;  // a recorded path from outside: its copy
  std::vector<std::string> shots;              // the shots passed so far
  long fed = -1;                               // the last read fed
  long waiting = 0;                            // polls of one read that found nothing
  // Counts new reads, not polls, that came after the last group was used up; unlike waiting it is
  // not reset.
  long ran_out = 0;
  long screens = 0;
  bool diverged = false;
  bool shown = false;     // the two screens are written
  bool ending = false;    // in the program's exit: no second exit
  bool complete = false;  // the recording saw the program end
};

// Made on first use and never destroyed, so that finish can still use it while the program exits.
Replay& rp() {
  static Replay* r = new Replay;
  return *r;
}

// Ends the run with status 2. It is called only while parse runs, before replay_start registers
// finish, so no replay result is reported for a malformed recording.
[[noreturn]] void bad_line(int number, const std::string& text, const char* what) {
  std::fprintf(stderr, "pcxpaint: recording %s line %d: %s: %s\n", rp().path.c_str(), number, what,
               text.c_str());
  std::exit(2);
}

// Takes everything up to the line's end, so a file name may hold spaces; only leading blanks are
// dropped. Empty when nothing is left.
std::string rest_of(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

uint64_t hex_value(const std::string& word, int number, const std::string& text) {
  char* end;
  const uint64_t v = std::strtoull(word.c_str(), &end, 16);
  // The whole word must be hexadecimal: "12g" stops at the g and is refused.
  if (word.empty() || *end != '\0') bad_line(number, text, "expected a digest");
  return v;
}

// The key line as the recorder writes it: one character, "space", or the
// two codes.
void parse_key(std::istringstream& in, Line& l, int number, const std::string& text) {
  std::string first, second;
  in >> first >> second;
  // A lone digit is a character, not a code: "7" gives a = 55, while "13 28" gives a = 13 and b =
  // 28. A space needs its own word because reading a word skips blanks.
  if (second.empty() && first.size() == 1) {
    l.a = static_cast<unsigned char>(first[0]);
  } else if (second.empty() && first == "space") {
    l.a = ' ';
  } else {
    char *e1, *e2;
    l.a = static_cast<int>(std::strtol(first.c_str(), &e1, 10));
    l.b = static_cast<int>(std::strtol(second.c_str(), &e2, 10));
    // An empty word also leaves its end pointer at a terminator, hence the separate tests for it.
    // The range matters because feed narrows both codes to unsigned char.
    if (first.empty() || second.empty() || *e1 != '\0' || *e2 != '\0' || l.a < 0 || l.a > 255 ||
        l.b < 0 || l.b > 255)
      bad_line(number, text, "unknown key");
  }
}

// One line of a group; false when it is not input of a read.
bool parse_input(const std::string& cmd, std::istringstream& in, Line& l, int number,
                 const std::string& text) {
  if (cmd == "move") {
    l.kind = Line::Move;
    if (!(in >> l.a >> l.b)) bad_line(number, text, "expected two numbers");
  } else if (cmd == "buttons" || cmd == "signal") {
    l.kind = cmd == "buttons" ? Line::Buttons : Line::Signal;
    if (!(in >> l.a)) bad_line(number, text, "expected a number");
  } else if (cmd == "key") {
    l.kind = Line::Key;
    parse_key(in, l, number, text);
  } else if (cmd == "close") {
    l.kind = Line::Close;
  } else if (cmd == "drop" || cmd == "shot") {
    l.kind = cmd == "drop" ? Line::Drop : Line::Shot;
    l.text = rest_of(in);
    if (l.text.empty()) bad_line(number, text, "expected a file name");
  } else if (cmd == "screen") {
    l.kind = Line::Screen;
    std::string word;
    in >> word;
    l.hash = hex_value(word, number, text);
  } else {
    return false;
  }
  return true;
}

// The files the run started from: put in place from their copies, or
// named when the folder holds other ones.
void start_file(std::istringstream& in, bool outside, int number, const std::string& text) {
  Replay& r = rp();
  size_t size = 0;
  std::string hash, copy;
  in >> size >> hash;
  if (outside) in >> copy;
  const uint64_t want = hex_value(hash, number, text);
  const std::string name = rest_of(in);
  if (name.empty()) bad_line(number, text, "expected a file name");
  // A file from outside is not put in place; its name is only mapped to the copy, for replay_path
  // to look up. The copy's name comes before the path on the line and is read as one word, so it
  // cannot hold blanks.
  if (outside) {
    r.outside[name] = r.files + "/" + copy;
    return;
  }
  std::error_code failed;
  // A file already here is never overwritten. A different one only brings a message, and the
  // replay goes on with it.
  if (fs::exists(name, failed)) {
    std::ifstream f(name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    if (bytes.size() != size || digest(bytes.data(), bytes.size()) != want)
      std::fprintf(stderr, "pcxpaint: replay: %s is not the file the recording started from\n",
                   name.c_str());
    return;
  }
  // For "Pics/a.pcx" the folder Pics is made first, as copy_file makes none. The copy then sets
  // the error code anew, so the test below is about the copy alone.
  if (fs::path(name).has_parent_path())
    fs::create_directories(fs::path(name).parent_path(), failed);
  fs::copy_file(r.files + "/" + name, name, failed);
  if (failed)
    std::fprintf(stderr, "pcxpaint: replay: no copy of %s beside the recording\n", name.c_str());
}

// Fills the queues and, on the way, puts the starting files in place, so all of this is done
// before any input is fed.
void parse(const std::string& text) {
  Replay& r = rp();
  std::istringstream all(text);
  std::string raw;
  int number = 0;
  long read = 0;
  while (std::getline(all, raw)) {
    ++number;
    // A recording with CR LF line ends would otherwise keep the CR at the end of its file names.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::istringstream in(raw.substr(first));
    std::string cmd;
    in >> cmd;
    // Steps are relative: "+3" and then "+2" make groups for reads 3 and 5. The group's first
    // command follows on the same line; a step standing alone ends as an unknown command.
    if (cmd[0] == '+') {
      char* end;
      const long step = std::strtol(cmd.c_str() + 1, &end, 10);
      if (*end != '\0' || step < 1) bad_line(number, raw, "expected +READS");
      read += step;
      r.groups.push_back({read, {}});
      in >> cmd;
    }
    // The braces give kind a defined value even for commands that parse_input does not take.
    Line l{};
    l.number = number;
    if (parse_input(cmd, in, l, number, raw)) {
      if (r.groups.empty()) bad_line(number, raw, "input before the first +READS");
      r.groups.back().lines.push_back(l);
    } else if (cmd == "seed") {
      unsigned long s;
      if (!(in >> s)) bad_line(number, raw, "expected a number");
      r.seeds.push_back(s);
    } else if (cmd == "wrote") {
      Written w;
      std::string hash;
      in >> w.size >> hash;
      w.hash = hex_value(hash, number, raw);
      w.path = rest_of(in);
      // The running total places the write after the latest group's read, or at 0 before the first
      // group.
      w.read = read;
      w.number = number;
      r.writes.push_back(w);
    } else if (cmd == "paste") {
      Paste p;
      p.number = number;
      std::string word;
      in >> word;
      if (word == "failed") {
        p.outcome = DesktopPaste::Failed;
        p.text = rest_of(in);
      } else if (word != "own") {
        int mapped = 0;
        // The first word was needed to tell the three outcomes apart, so the width is read back
        // out of it: "320 200 1 name" has its 320 in word and the rest still in the stream. "own"
        // keeps the default outcome.
        std::istringstream sizes(word);
        if (!(sizes >> p.file_width) || !(in >> p.file_height >> mapped))
          bad_line(number, raw, "expected own, failed or the picture's size");
        p.outcome = DesktopPaste::Picture;
        p.mapped = mapped != 0;
        p.text = rest_of(in);
        if (p.text.empty()) bad_line(number, raw, "expected a file name");
      }
      r.pastes.push_back(p);
    } else if (cmd == "there") {
      int taken = 0;
      if (!(in >> taken)) bad_line(number, raw, "expected 0 or 1");
      r.looks.push_back({taken != 0, rest_of(in), number});
    } else if (cmd == "file" || cmd == "outside") {
      start_file(in, cmd == "outside", number, raw);
    } else if (cmd == "absent") {
      const std::string name = rest_of(in);
      std::error_code failed;
      if (fs::exists(name, failed))
        std::fprintf(stderr, "pcxpaint: replay: %s is here, but was not when the recording began\n",
                     name.c_str());
    } else if (cmd == "end") {
      r.complete = true;
    } else if (cmd != "recording" && cmd != "window") {
      bad_line(number, raw, "unknown command");
    }
  }
}

// The screen as the recording showed it at its last shot: every shot so
// far laid over the ones before.
bool recorded_screen(std::vector<uint8_t>& screen, uint8_t palette[768]) {
  Replay& r = rp();
  screen.assign(ScreenWidth * ScreenHeight, 0);
  // A shot may cover part of the screen; it is laid at its own xmin and ymin, and a later one wins
  // where they overlap. One unreadable shot gives up the whole picture.
  for (const std::string& name : r.shots) {
    PcxImage image;
    if (!pcx_read_file(r.files + "/" + name, image, nullptr)) return false;
    for (int y = 0; y < image.height && image.ymin + y < ScreenHeight; ++y)
      std::memcpy(&screen[(image.ymin + y) * ScreenWidth + image.xmin],
                  &image.pixels[size_t(y) * image.width],
                  std::min(image.width, ScreenWidth - image.xmin));
    std::memcpy(palette, image.palette, 768);
  }
  // Without any shot the palette has not been filled in, so the caller may use neither output when
  // this is false.
  return !r.shots.empty();
}

// The two screens beside the recording.
void write_divergence() {
  Replay& r = rp();
  // finish can get here twice, once through diverge and once directly; the second call must do
  // nothing.
  if (r.shown) return;
  r.shown = true;
  const State& s = state();
  // A recording "a.rec" that differs at read 12 gives "a.rec.12.recorded.pcx" and
  // "a.rec.12.replayed.pcx".
  const std::string stem = r.path + "." + std::to_string(reads());
  std::vector<uint8_t> screen;
  uint8_t palette[768];
  if (recorded_screen(screen, palette))
    write_file_atomic(stem + ".recorded.pcx",
                      pcx_encode(ScreenWidth, ScreenHeight, screen.data(), ScreenWidth, palette));
  write_file_atomic(stem + ".replayed.pcx",
                    pcx_encode(ScreenWidth, ScreenHeight, s.screen, ScreenWidth, s.palette));
  std::fprintf(stderr,
               "pcxpaint: the screens at read %ld, as recorded and as replayed: %s.recorded.pcx, "
               "%s.replayed.pcx\n",
               reads(), stem.c_str(), stem.c_str());
  std::fflush(stderr);
}

// With on cleared, finish returns at once when exit runs it, and status 4 stands.
[[noreturn]] void show_divergence() {
  write_divergence();
  rp().on = false;  // nothing more is checked while the program ends
  std::exit(4);
}

// Looks at the groups still queued; the one being fed has already been taken off.
bool shot_ahead() {
  for (const Group& g : rp().groups)
    for (const Line& l : g.lines)
      if (l.kind == Line::Shot) return true;
  return false;
}

// Reports the first difference only, as later ones may just follow from it. It can return: while a
// shot lies ahead the program runs on, so that the recorded screen can be brought up to date, and
// during the exit only the pictures are written. Callers must therefore still give a usable
// result.
void diverge(int number, const std::string& what) {
  Replay& r = rp();
  if (r.diverged) return;
  r.diverged = true;
  std::fprintf(stderr, "pcxpaint: the replay diverged at read %ld (line %d of %s): %s\n", reads(),
               number, r.path.c_str(), what.c_str());
  std::fflush(stderr);
  if (r.ending)
    write_divergence();
  else if (!shot_ahead())
    show_divergence();
}

// Handles the lines in recorded order: pointer, buttons and signals take effect at once, keys,
// closing and drops are queued in events, and a digest is compared at its place among them.
void feed(const Group& g, std::vector<InputEvent>& events) {
  Replay& r = rp();
  for (const Line& l : g.lines) {
    switch (l.kind) {
      case Line::Move: set_pointer(l.a, l.b); break;
      case Line::Buttons: set_buttons(l.a); break;
      case Line::Key:
        events.push_back(
            InputEvent::typed(static_cast<unsigned char>(l.a), static_cast<unsigned char>(l.b)));
        break;
      case Line::Close: events.push_back(InputEvent::closing()); break;
      case Line::Drop: events.push_back(InputEvent::dropped(l.text)); break;
      case Line::Signal: raise_signal(l.a); break;
      case Line::Screen:
        ++r.screens;
        if (screen_digest() != l.hash) diverge(l.number, "the screen differs from the recording's");
        break;
      // Only the name is kept; the file is read when a divergence needs the picture.
      case Line::Shot: r.shots.push_back(l.text); break;
    }
  }
  if (r.diverged && !r.shots.empty() && g.lines.back().kind == Line::Shot) show_divergence();
}

// At the program's end: what the recording holds and the replay did not do.
void finish() {
  Replay& r = rp();
  if (!r.on) return;
  r.ending = true;
  if (!r.groups.empty())
    diverge(r.groups.front().lines.empty() ? 0 : r.groups.front().lines.front().number,
            "the program ended before the recording did");
  else if (!r.writes.empty())
    diverge(r.writes.front().number, "the replay did not write " + r.writes.front().path);
  // Also catches a difference found earlier whose awaited shot the program never reached.
  if (r.diverged) {
    write_divergence();
    std::fflush(stderr);
    std::_Exit(4);  // the status says so; an exit handler may not call exit
  }
  std::fprintf(stderr, "pcxpaint: the replay matched the recording: %ld reads, %ld screens\n",
               reads(), r.screens);
}

}  // namespace

// The first line that is neither blank nor a # comment decides; it must start with "recording" and
// a space. Text without such a line is no recording.
bool is_recording(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    return line.compare(first, 10, "recording ") == 0;
  }
  return false;
}

// The paths come before parse, which needs them for its messages and for the copies. The replay
// counts as on, and finish is registered, only once the whole text has been accepted.
void replay_start(const std::string& text, const std::string& script_path) {
  Replay& r = rp();
  r.path = script_path;
  r.files = script_path + ".files";
  parse(text);
  r.on = true;
  std::atexit(finish);
}

bool replaying() { return rp().on; }

// Polled repeatedly, but feeds at most once for each read; polls outside a read get nothing.
void replay_poll(std::vector<InputEvent>& events) {
  Replay& r = rp();
  if (!in_read()) return;
  const long read = reads();
  if (read == r.fed) {
    // A getch that waits for a key within one read: the recording gave it.
    if (++r.waiting > GracePolls) diverge(0, "the program waits for input the recording lacks");
    return;
  }
  r.fed = read;
  r.waiting = 0;
  // A write still expected, or a recorded end, keeps the program running past the last group; the
  // grace below then limits how many more reads it gets.
  if (r.groups.empty() && !r.complete && r.writes.empty()) {
    // Taken while the program ran (the page's download): it ends here.
    std::fprintf(stderr,
                 "pcxpaint: the replay matched the recording to its last read: %ld reads, "
                 "%ld screens\n",
                 read, r.screens);
    r.on = false;
    std::exit(0);
  }
  if (r.groups.empty()) {
    if (++r.ran_out > GracePolls) {
      std::fprintf(stderr, "pcxpaint: the recording ran out\n");
      r.on = false;
      std::exit(3);
    }
    return;
  }
  // A read may pass without a poll, so overdue groups are fed too: with groups at 3 and 5 and a
  // first poll at 5, both go in, in order.
  while (!r.groups.empty() && r.groups.front().read <= read) {
    // Copied because the group leaves the queue before it is fed, and shot_ahead must see only
    // what is still to come.
    const Group g = r.groups.front();
    r.groups.pop_front();
    feed(g, events);
  }
}

unsigned long replay_seed() {
  Replay& r = rp();
  if (r.seeds.empty()) {
    diverge(0, "the recording has no more seeds for the spray");
    // Reached only when diverge lets the program run on.
    return 0;
  }
  const unsigned long s = r.seeds.front();
  r.seeds.pop_front();
  return s;
}

DesktopPaste replay_paste(DesktopPicture& picture, std::string* reason) {
  Replay& r = rp();
  if (r.pastes.empty()) {
    diverge(0, "the replay pasted more often than the recording");
    return DesktopPaste::Own;
  }
  const Paste p = r.pastes.front();
  r.pastes.pop_front();
  if (p.outcome == DesktopPaste::Failed && reason != nullptr) *reason = p.text;
  // For a failed or own paste the picture is left untouched.
  if (p.outcome != DesktopPaste::Picture) return p.outcome;
  PcxImage image;
  std::string why;
  if (!pcx_read_file(r.files + "/" + p.text, image, &why)) {
    diverge(p.number, "the pasted picture " + p.text + " cannot be read: " + why);
    if (reason != nullptr) *reason = why;
    return DesktopPaste::Failed;
  }
  picture.width = image.width;
  picture.height = image.height;
  // The file's size comes from the recording's line, not from the copy, whose own size is the
  // picture's width and height.
  picture.file_width = p.file_width;
  picture.file_height = p.file_height;
  picture.mapped = p.mapped;
  picture.pixels = std::move(image.pixels);
  return DesktopPaste::Picture;
}

// False means no answer, with taken left as it was; true means the next recorded look was for this
// very path and has been used up.
bool replay_name_taken(const std::string& path, bool& taken) {
  Replay& r = rp();
  if (!r.on) return false;
  if (r.looks.empty() || r.looks.front().path != path) {
    diverge(r.looks.empty() ? 0 : r.looks.front().number,
            "the replay looked for " + path + ", the recording " +
                (r.looks.empty() ? std::string("no more") : "for " + r.looks.front().path));
    return false;
  }
  taken = r.looks.front().taken;
  r.looks.pop_front();
  return true;
}

std::string replay_path(const std::string& path) {
  const auto copy = rp().outside.find(path);
  return copy == rp().outside.end() ? path : copy->second;
}

void replay_written(const std::string& path, const std::vector<uint8_t>& bytes) {
  Replay& r = rp();
  // Only files under Pics/ are compared; finding the prefix at position 0 is the test for it.
  if (!r.on || path.rfind("Pics/", 0) != 0) return;
  if (r.writes.empty()) {
    diverge(0, "the replay wrote " + path + ", the recording did not");
    return;
  }
  const Written w = r.writes.front();
  // Taken off even when it does not match, so the next write is compared with the next entry.
  r.writes.pop_front();
  if (w.path != path || w.size != bytes.size() || w.hash != digest(bytes.data(), bytes.size()))
    diverge(w.number, "the replay wrote " + path + ", not the recording's " + w.path);
  else if (w.read != reads())
    diverge(w.number, "the replay wrote " + path + " after read " + std::to_string(reads()) +
                          ", the recording after read " + std::to_string(w.read));
}

}  // namespace kit
