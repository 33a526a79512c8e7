// The headless backend: no window, input read from the script of
// kit/headless.h as the program polls, a clock that moves only when waited on.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/internal.h"
#include "kit/keyrules.h"
#include "kit/pcx.h"
#include "kit/record.h"

namespace kit {
namespace {

// One action for poll to carry out. A script line may become several: "click 5 6" is a Move, a
// Buttons 1 and a Buttons 0.
struct Step {
  enum Kind { Move, Buttons, Burst, Wait, Block, Key, Text, Snap, Close, Drop, Copy, Signal } kind;
  explicit Step(Kind k) : kind(k) {}
  // Their meaning goes by kind: the position for Move, the state for Buttons, a poll count for
  // Wait and Block, the two codes for Key, the number for Signal, and for Copy a is 1 when the
  // owner fails.
  int a = 0, b = 0;
  std::vector<int> list;  // Burst: the button states
  std::string text;       // Text: the characters; Snap, Drop, Copy: the file
};

// What lies between parsing and polling: parse_line appends steps at the back, Headless::poll
// takes them from the front. The other fields say when poll may take the next one.
struct Script {
  std::deque<Step> steps;
  long resume_at = 0;       // the reader waits until mouse_polls() reaches it
  bool wait_keys = false;   // the reader waits until the key queue is empty
  long key_wait_polls = 0;  // polls spent waiting on unread keys
  // Polls in a row that found no step; taking a step sets it back to 0.
  long ran_out_polls = 0;
  // Counts on through every script text added, and script_clear leaves it alone.
  int line_number = 0;
  bool ending = false;
};

Script& script_state() {
  // Never deleted, so a global destructor that polls during exit still finds it alive.
  static Script* s = new Script;
  return *s;
}

[[noreturn]] void script_error(const std::string& line, const char* what) {
  std::fprintf(stderr, "pcxpaint: input script line %d: %s: %s\n", script_state().line_number, what,
               line.c_str());
  std::exit(2);
}

// The key a script's word names: "enter", "f5", "alt+x", "ctrl+enter".
Keystroke keystroke_of(std::string n) {
  Keystroke k;
  // Names are matched without regard to case: "Alt+X" and "alt+x" are the same key.
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const struct {
    const char* name;
    NamedKey key;
  } named[] = {
      {"enter", NamedKey::Enter}, {"esc", NamedKey::Esc},     {"backspace", NamedKey::Backspace},
      {"tab", NamedKey::Tab},     {"up", NamedKey::Up},       {"down", NamedKey::Down},
      {"left", NamedKey::Left},   {"right", NamedKey::Right}, {"home", NamedKey::Home},
      {"end", NamedKey::End},     {"del", NamedKey::Del},     {"ins", NamedKey::Ins},
      {"pgup", NamedKey::PgUp},   {"pgdn", NamedKey::PgDn},
  };
  // At most one prefix is taken off. "ctrl+alt+x" leaves "alt+x", which matches no name below, so
  // key_codes refuses it.
  for (const char* prefix : {"ctrl+", "alt+"})
    if (n.compare(0, std::strlen(prefix), prefix) == 0 && n.size() > std::strlen(prefix)) {
      (prefix[0] == 'c' ? k.ctrl : k.alt) = true;
      n.erase(0, std::strlen(prefix));
      break;
    }
  for (const auto& w : named)
    if (n == w.name) k.named = w.key;
  if (n == "space") k.text = ' ';
  if (n.size() == 1 && std::isalpha(static_cast<unsigned char>(n[0]))) k.letter = n[0] - 'a';
  if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    const int f = std::atoi(n.c_str() + 1);
    // Only the plain spelling gives its number: "f5" is 5, but "f05" and "f5x" do not match the
    // number written back and get 99.
    k.function = n == "f" + std::to_string(f) && f >= 1 ? f : 99;
  }
  return k;
}

// The (key, aux) codes of a key name; false when the name is unknown. A
// single character is its own code; the words go by the kit's key rules,
// with Ctrl and Alt only before a letter (and Ctrl before enter).
bool key_codes(const std::string& name, int& key, int& aux) {
  key = aux = 0;
  // Comes before keystroke_of and its lower-casing, so "A" stays 65 and "a" stays 97, both with
  // aux 0.
  if (name.size() == 1) {
    key = static_cast<unsigned char>(name[0]);
    return true;
  }
  const Keystroke k = keystroke_of(name);
  const bool combined = k.ctrl || k.alt;
  // Refuses such names as "alt+f4", "ctrl+up" and "alt+enter" before the key rules are asked.
  if (combined && k.letter < 0 && !(k.ctrl && k.named == NamedKey::Enter)) return false;
  unsigned char dos_key, dos_aux;
  if (!dos_key_codes(k, dos_key, dos_aux)) return false;
  key = dos_key;
  aux = dos_aux;
  return true;
}

// Takes what the stream has not yet read, without the leading blanks; blanks inside and at the end
// stay, so file names may contain them.
std::string rest_of_line(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? "" : rest.substr(first);
}

// Translates one line into steps at the back of the queue. Blank and comment lines are counted
// too, so that an error names the line as an editor numbers it.
void parse_line(std::string line) {
  Script& sc = script_state();
  ++sc.line_number;
  // getline removes only the newline, and script_file reads in binary, so a file with CR LF line
  // ends still has its CR here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return;
  std::istringstream in(line.substr(first));
  std::string cmd;
  in >> cmd;
  // Reads exactly count numbers and ends the program on fewer or on anything after them. ints(0)
  // serves commands that take no arguments, just to refuse extra text.
  auto ints = [&](int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) {
      long n;
      if (!(in >> n)) script_error(line, "expected a number");
      v.push_back(static_cast<int>(n));
    }
    std::string extra;
    if (in >> extra) script_error(line, "unexpected text");
    return v;
  };
  auto push = [&](Step::Kind kind, int a = 0, int b = 0) {
    Step s(kind);
    s.a = a;
    s.b = b;
    sc.steps.push_back(s);
  };
  if (cmd == "move") {
    auto v = ints(2);
    push(Step::Move, v[0], v[1]);
  } else if (cmd == "buttons") {
    auto v = ints(1);
    push(Step::Buttons, v[0]);
  } else if (cmd == "burst") {
    Step s(Step::Burst);
    long n;
    while (in >> n) s.list.push_back(static_cast<int>(n));
    // The loop stops at the end of the line or at a word that is no number; only the first leaves
    // the stream at eof, so "burst 1 0 x" is an error.
    if (s.list.empty() || !in.eof()) script_error(line, "expected button states");
    sc.steps.push_back(s);
  } else if (cmd == "down" || cmd == "rdown") {
    auto v = ints(2);
    push(Step::Move, v[0], v[1]);
    push(Step::Buttons, cmd == "down" ? 1 : 2);
  } else if (cmd == "up") {
    ints(0);
    push(Step::Buttons, 0);
  } else if (cmd == "click" || cmd == "rclick") {
    auto v = ints(2);
    push(Step::Move, v[0], v[1]);
    push(Step::Buttons, cmd == "click" ? 1 : 2);
    push(Step::Buttons, 0);
  } else if (cmd == "drag") {
    auto v = ints(5);
    int x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], n = v[4];
    if (n < 0) script_error(line, "negative count");
    push(Step::Move, x1, y1);
    push(Step::Buttons, 1);
    for (int i = 1; i <= n; ++i) {
      // Whole-number steps from the start, not from the previous point, so rounding does not add
      // up. "drag 0 0 10 5 4" goes to (2,1), (5,2), (7,3) and exactly (10,5).
      push(Step::Move, x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n);
      // Without this pause poll would read all the moves at once and the program would see only
      // the last.
      push(Step::Block, 1);
    }
    // With a count of 0 the loop makes no move, so the pointer is taken to the end before the
    // button is let go.
    if (n == 0) push(Step::Move, x2, y2);
    push(Step::Buttons, 0);
  } else if (cmd == "wait") {
    auto v = ints(1);
    if (v[0] < 0) script_error(line, "negative count");
    push(Step::Wait, v[0]);
  } else if (cmd == "key") {
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    int key = 0, aux = 0;
    if (words.size() == 2) {
      char* end1;
      char* end2;
      // Base 10 is given outright so that a leading zero does not mean octal: "010" is 10, and
      // "0x10" is 16.
      auto base = [](const std::string& w) {
        return w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X') ? 16 : 10;
      };
      long k = std::strtol(words[0].c_str(), &end1, base(words[0]));
      long a = std::strtol(words[1].c_str(), &end2, base(words[1]));
      if (*end1 != '\0' || *end2 != '\0' || k < 0 || k > 255 || a < 0 || a > 255)
        script_error(line, "expected two codes 0..255");
      key = static_cast<int>(k);
      aux = static_cast<int>(a);
    } else if (words.size() != 1 || !key_codes(words[0], key, aux)) {
      script_error(line, "unknown key");
    }
    push(Step::Key, key, aux);
  } else if (cmd == "text") {
    Step s(Step::Text);
    // Cut from the line itself, since reading words from the stream would lose blanks. Just one
    // blank is dropped: "text" followed by two blanks and "hi" types a blank, then "hi".
    size_t at = line.find("text", first) + 4;
    if (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    s.text = line.substr(at);
    sc.steps.push_back(s);
  } else if (cmd == "snap") {
    Step s(Step::Snap);
    if (!(in >> s.text)) script_error(line, "expected a file name");
    sc.steps.push_back(s);
  } else if (cmd == "close") {
    ints(0);
    push(Step::Close);
  } else if (cmd == "drop") {
    Step s(Step::Drop);
    // Unlike text, all blanks before the path are skipped; those within it are kept.
    size_t at = line.find("drop", first) + 4;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    s.text = line.substr(at);
    if (s.text.empty()) script_error(line, "expected a file name");
    sc.steps.push_back(s);
  } else if (cmd == "signal") {
    auto v = ints(1);
    if (v[0] != SIGTERM && v[0] != SIGINT && v[0] != SIGHUP)
      script_error(line, "expected SIGTERM, SIGINT or SIGHUP");
    push(Step::Signal, v[0]);
  } else if (cmd == "clipboard") {
    Step s(Step::Copy);
    s.text = rest_of_line(in);
    std::istringstream words(s.text);
    std::string first_word;
    words >> first_word;
    // "clipboard fail no answer" sets a to 1 and keeps "no answer" as the reason, which may also
    // be empty. Otherwise the whole rest is the file name, blanks included.
    s.a = first_word == "fail";
    if (s.a) s.text = rest_of_line(words);
    if (!s.a && s.text.empty()) script_error(line, "expected a file name or fail");
    sc.steps.push_back(s);
  } else {
    script_error(line, "unknown command");
  }
}

// Its desktop clipboard: one picture, ours or another program's, or a
// text, or an owner that fails.
struct HeadlessClipboard {
  enum Holds { Nothing, Ours, Theirs, Text, Failing } holds = Nothing;
  RgbPicture picture;
  std::string reason;
};

HeadlessClipboard& desktop() {
  static HeadlessClipboard d;
  return d;
}

// Screen and pointer output go nowhere, and time is a number that sleep_ms adds to, so waits take
// no real time and runs do not depend on the machine's speed. The script and the clipboard live
// outside the object, in script_state and desktop.
class Headless : public Backend {
 public:
  void clipboard_offer(RgbPicture picture) override {
    desktop().holds = HeadlessClipboard::Ours;
    desktop().picture = std::move(picture);
  }
  // Only another program's picture is copied to out. For Ours the caller is merely told so, and
  // out stays as it was.
  ClipboardFetch clipboard_fetch(RgbPicture& out, std::string* reason) override {
    const HeadlessClipboard& d = desktop();
    switch (d.holds) {
      case HeadlessClipboard::Theirs: out = d.picture; return ClipboardFetch::Picture;
      case HeadlessClipboard::Failing:
        if (reason != nullptr) *reason = d.reason;
        return ClipboardFetch::Failed;
      case HeadlessClipboard::Ours: return ClipboardFetch::Ours;
      // Nothing and Text both end here: text is no picture to paste.
      default: return ClipboardFetch::Empty;
    }
  }
  bool open(std::string*) override { return true; }
  void close() override {}
  void poll(std::vector<InputEvent>& events, double) override;
  void present(const Frame&) override {}
  void warp(int, int) override {}
  double now_ms() override { return clock_ms_; }
  void sleep_ms(double ms) override { clock_ms_ += ms; }
  bool headless() const override { return true; }

 private:
  double clock_ms_ = 0;
};

// A script's "clipboard": another program's picture, in its true colours,
// or an owner that will not answer.
void another_program_copies(const Step& step) {
  if (step.a) {
    desktop_clipboard_fail(step.text);
    return;
  }
  PcxImage image;
  std::string why;
  // The file is read when the step's turn comes, not when the script is parsed, so an earlier snap
  // in the same script can have written it.
  if (!pcx_read_file(step.text, image, &why)) {
    std::fprintf(stderr, "pcxpaint: input script: cannot read %s: %s\n", step.text.c_str(),
                 why.c_str());
    std::exit(2);
  }
  RgbPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  // Each index becomes the three palette bytes it stands for: index 2 takes bytes 6, 7 and 8.
  for (uint8_t i : image.pixels)
    picture.rgb.insert(picture.rgb.end(), image.palette + 3 * i, image.palette + 3 * i + 3);
  desktop_clipboard_copy(picture);
}

// Carries out steps until one has to be waited for or none are left. Three gates come first on
// every round: the mouse poll to resume at, the unread input, and the empty queue. A step that
// sets a gate without returning is stopped by it on the next round.
void Headless::poll(std::vector<InputEvent>& events, double) {
  if (replaying()) {
    replay_poll(events);
    return;
  }
  Script& sc = script_state();
  // The poll that sees a change made now: this one for a mouse poll, else
  // the next mouse poll.
  const long base = mouse_polls() + (polling_mouse() ? 0 : 1);
  for (;;) {
    // A button pressed in mouse poll 5 sets this to 15, so polls 5 to 14 see it held and the next
    // step is read in poll 15.
    if (mouse_polls() < sc.resume_at) return;
    if (sc.wait_keys) {
      // The counter goes up only while something is still unread; once it has used up GracePolls,
      // the script goes on regardless.
      if ((key_waiting() || close_waiting() || drop_waiting()) && sc.key_wait_polls++ < GracePolls)
        return;
      sc.wait_keys = false;
      sc.key_wait_polls = 0;
    }
    if (sc.steps.empty()) {
      if (++sc.ran_out_polls > GracePolls && !sc.ending) {
        // Once: a global destructor that polls while the program ends must
        // not call exit again.
        sc.ending = true;
        std::fprintf(stderr, "pcxpaint: the input script ran out\n");
        std::fflush(stderr);
        std::exit(3);
      }
      return;
    }
    sc.ran_out_polls = 0;
    // Copied, because pop_front destroys the element that front refers to.
    Step step = sc.steps.front();
    sc.steps.pop_front();
    switch (step.kind) {
      // Sets no gate, so the next step is read in this same poll.
      case Step::Move: events.push_back(InputEvent::moved(step.a, step.b)); break;
      case Step::Buttons:
        events.push_back(InputEvent::pressed(step.a));
        sc.resume_at = base + HoldPolls;
        break;
      case Step::Burst:
        for (int b : step.list) events.push_back(InputEvent::pressed(b));
        // Room for every state's own hold: three states put the next step off by 30 mouse polls.
        sc.resume_at = base + HoldPolls * static_cast<long>(step.list.size());
        break;
      case Step::Block: sc.resume_at = base + step.a; break;
      // Counts from mouse_polls() and not from base, so the kind of poll makes no difference:
      // "wait 3" read when the count is 5 resumes at 9, and mouse polls 6, 7 and 8 take no step.
      case Step::Wait: sc.resume_at = mouse_polls() + step.a + 1; break;
      case Step::Key:
        events.push_back(InputEvent::typed(static_cast<unsigned char>(step.a),
                                           static_cast<unsigned char>(step.b)));
        sc.wait_keys = true;
        return;  // the key is queued by the core after this poll
      case Step::Text:
        for (char c : step.text)
          events.push_back(InputEvent::typed(static_cast<unsigned char>(c), 0));
        // An empty text queues no keys, so there is nothing to wait for and the loop goes on.
        sc.wait_keys = !step.text.empty();
        if (sc.wait_keys) return;
        break;
      case Step::Snap:
        // Shows what is drawn at this moment; events gathered earlier in this poll have not
        // reached the program yet.
        write_screen_pcx(0, ScreenWidth - 1, 0, ScreenHeight - 1, step.text.c_str(), false);
        break;
      case Step::Copy: another_program_copies(step); break;
      case Step::Signal: std::raise(step.a); break;  // as another process would send it
      case Step::Close:
        events.push_back(InputEvent::closing());
        sc.wait_keys = true;
        return;
      case Step::Drop:
        events.push_back(InputEvent::dropped(step.text));
        sc.wait_keys = true;
        return;
    }
  }
}

}  // namespace

Backend* make_headless_backend() { return new Headless; }

// Every line is parsed now, so a malformed one ends the program here, before any step of this text
// has run.
void script(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) parse_line(line);
}

// The whole file is read first because its content decides where it goes: a recording to the
// replay, anything else to the step queue.
bool script_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  if (is_recording(all.str()))
    replay_start(all.str(), path);  // read for read, as recorded (kit/record.h)
  else
    script(all.str());
  return true;
}

// The gates are reset along with the steps; otherwise a script added next would first sit out the
// old one's hold.
void script_clear() {
  Script& sc = script_state();
  sc.steps.clear();
  sc.resume_at = 0;
  sc.wait_keys = false;
  sc.key_wait_polls = 0;
  sc.ran_out_polls = 0;
  clear_keys();
}

void desktop_clipboard_copy(const RgbPicture& picture) {
  desktop().holds = HeadlessClipboard::Theirs;
  desktop().picture = picture;
}

void desktop_clipboard_text() {
  desktop_clipboard_clear(), desktop().holds = HeadlessClipboard::Text;
}

void desktop_clipboard_fail(const std::string& reason) {
  // Clearing first drops any picture held before, so none is left behind the new state.
  desktop_clipboard_clear();
  desktop().holds = HeadlessClipboard::Failing;
  desktop().reason = reason;
}

// The pointer is to the clipboard's own picture, not a copy: a later offer, copy or clear changes
// what it shows.
const RgbPicture* desktop_clipboard_offered() {
  return desktop().holds == HeadlessClipboard::Ours ? &desktop().picture : nullptr;
}

void desktop_clipboard_clear() { desktop() = HeadlessClipboard(); }

}  // namespace kit
