// The program's place on the desktop: the window's title, and the files
// dropped on the window.
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "kit/internal.h"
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

}  // namespace kit

void kit_title(const char* file, int saved) {
  std::string text = saved ? "" : "*";
  if (file != nullptr && file[0] != '\0') {
    // The name without its folder, in either form of separator.
    const char* name = file;
    for (const char* p = file; *p != '\0'; ++p)
      if (*p == '\\' || *p == '/') name = p + 1;
    text += std::string(name) + " - ";
  }
  text += "pcxpaint";
  kit::State& s = kit::state();
  if (text == s.title) return;
  s.title = text;
  if (s.open) kit::backend().title(text.c_str());
}

int kit_dropped(char* file, int size) {
  auto& d = kit::drops();
  while (!d.empty()) {
    std::string path = d.front();
    d.pop_front();
    // A path that does not fit would name another file.
    if (file != nullptr && path.size() < static_cast<size_t>(size)) {
      std::memcpy(file, path.c_str(), path.size() + 1);
      return 1;
    }
  }
  return 0;
}
