// The program's place on the desktop: the window's title, which follows the
// document that kit_watch_document named, and the files dropped on the
// window.
#include <cstring>
#include <deque>
#include <string>

#include "kit/internal.h"
#include "kit/record.h"
#include "shell/graphics.h"

namespace kit {
namespace {

std::deque<std::string>& drops() {
  static auto* d = new std::deque<std::string>;
  return *d;
}

}  // namespace

void queue_drop(const std::string& path) { drops().push_back(path); }
bool drop_waiting() { return !drops().empty(); }
const std::string& title() { return state().title; }

void follow_document() {
  // Polled, so cheap when nothing changed: no string is built then.
  static std::string name;
  static bool unsaved = false;
  const char* now = document_name();
  if (document_unsaved() == unsaved && name == now) return;
  name = now;
  unsaved = document_unsaved();
  // The file's name without its folder, in either form of separator.
  const size_t cut = name.find_last_of("\\/");
  std::string text = unsaved ? "*" : "";
  if (!name.empty()) text += name.substr(cut == std::string::npos ? 0 : cut + 1) + " - ";
  text += "pcxpaint";
  State& s = state();
  if (text == s.title) return;
  s.title = text;
  if (s.open) backend().title(text.c_str());
}

}  // namespace kit

int kit_dropped(char* file, int size) {
  auto& d = kit::drops();
  while (!d.empty()) {
    std::string path = d.front();
    d.pop_front();
    // A path that does not fit would name another file.
    if (file != nullptr && path.size() < static_cast<size_t>(size)) {
      kit::note_reading(path);  // the file as the program is given it, for a recording
      std::memcpy(file, path.c_str(), path.size() + 1);
      return 1;
    }
  }
  return 0;
}
