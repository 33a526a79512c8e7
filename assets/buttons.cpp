// The picture buttons: 26 x 26 for the tools and the exit button, 76 x 24
// for OK and Cancel (the sizes of the buttons' sensitive rectangles).
#include "decor.h"
#include "pictures.h"

Canvas tool_icon(const Assets& a, int n, Look look) {
  return symbol_button(a, tool_symbol(a, n), 26, look);
}

Canvas exit_icon(const Assets& a, Look look) { return symbol_button(a, a.icon("exit"), 26, look); }

Canvas dialog_button(const Assets& a, const std::string& word, Look look) {
  return push_button(a, word, 76, 24, look);
}
