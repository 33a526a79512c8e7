// The dialog's text line against any keys: the first byte picks one of the
// three boxes the program opens (the file name box of Open and Save as, the
// number box of Resize and Rotate, the text tool's box), each with a buffer
// of exactly the size its caller gives; every further byte is a key code
// (0 and the next byte: an extended key), then Esc. The line must keep its
// fixed parts and its limit whatever is typed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/dialog.h"
#include "fuzz/fuzz_program.h"

namespace {

struct Box {
  const char* Default;
  int Cursor, Type, Limit;
  size_t BufferSize;
  const char* Suffix;  // what follows the typed part and must stay
};

// As commands/filecmd.cpp, commands/imagecmd.cpp and tools/text.cpp call it.
const Box Boxes[3] = {
    {"Pics\\.pcx", 5, 0, 8, 128, ".pcx"},
    {"", 0, 1, 6, 32, ""},
    {"", 0, 2, 15, 16, ""},
};

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "dialog_fuzz: %s\n", what);
  std::abort();
}

std::string KeysScript(const uint8_t* data, size_t size) {
  std::string s = "move 10 590\n";  // the pointer away from the buttons
  for (size_t i = 0; i < size; ++i) {
    int key = data[i], aux = 0;
    if (key == 0 && i + 1 < size) aux = data[++i];
    s += "key " + std::to_string(key) + " " + std::to_string(aux) + "\n";
  }
  return s + "key esc\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartProgram();
  static bool initialised = false;
  if (!initialised) {
    DialogBox.Init();
    initialised = true;
  }
  if (size == 0) return 0;
  const Box& box = Boxes[data[0] % 3];
  NewScript(KeysScript(data + 1, size - 1));
  // Heap memory of the caller's size, so a write past it is caught.
  std::unique_ptr<char[]> text(new char[box.BufferSize]);
  std::memset(text.get(), 'x', box.BufferSize);
  const int result = DialogBox.Show("Title", "Message", "Caption:", text.get(), box.Default,
                                    box.Cursor, box.Type, box.Limit);
  if (result != 0 && result != 1) Broken("a result other than confirmed or cancelled");
  const size_t length = strnlen(text.get(), box.BufferSize);
  if (length == box.BufferSize) Broken("text not terminated");
  if (length > std::strlen(box.Default) + size_t(box.Limit)) Broken("text past its limit");
  if (std::strncmp(text.get(), box.Default, size_t(box.Cursor)) != 0)
    Broken("the fixed prefix changed");
  const size_t suffix = std::strlen(box.Suffix);
  if (length < suffix || std::strcmp(text.get() + length - suffix, box.Suffix) != 0)
    Broken("the fixed suffix changed");
  return 0;
}
