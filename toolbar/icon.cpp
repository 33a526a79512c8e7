#include "toolbar/icon.h"

#include <cstdlib>
#include <cstring>

#include "shell/graphics.h"

int Icon::Counter = 0;
Icon* Icon::CurrentDepressed = nullptr;

namespace {

// Every picture name lives in a block of this size: at most 31 characters.
constexpr size_t NameBlock = 32;

// A 32-byte copy of the name, cut to 31 characters; null when the block
// cannot be had, which leaves the slot without a picture.
char* CopyName(const char* FileName) {
  char* block = static_cast<char*>(std::malloc(NameBlock));
  if (block == nullptr) return nullptr;
  std::strncpy(block, FileName, NameBlock - 1);
  block[NameBlock - 1] = '\0';
  return block;
}

}  // namespace

Icon::Icon()
    : Img(nullptr),
      dImg(nullptr),
      tImg(nullptr),
      Left(0),
      Top(0),
      Right(0),
      Bottom(0),
      Depressed(0),
      IconIndex(++Counter) {}

Icon::Icon(int _Left, int _Top, int _XSize, int _YSize) : Icon() {
  Init(_Left, _Top, _XSize, _YSize);
}

Icon::~Icon() {
  std::free(Img);
  std::free(dImg);
  std::free(tImg);
}

unsigned char Icon::Init(int _Left, int _Top, int _XSize, int _YSize) {
  Left = _Left;
  Top = _Top;
  Right = _Left + _XSize;
  Bottom = _Top + _YSize;
  return 1;
}

unsigned char Icon::AddImage(const char* FileName, int WhichImg) {
  char** slot = WhichImg == 0 ? &Img : WhichImg == 1 ? &dImg : WhichImg == 2 ? &tImg : nullptr;
  if (slot == nullptr) return 1;
  std::free(*slot);
  *slot = CopyName(FileName);
  return 1;
}

unsigned char Icon::Draw(int Choice, unsigned char OnlyClk) {
  fg_move(Left, Top);
  if (Choice == 0 && Img != nullptr) {
    Depressed = 0;
    fg_showpcx(Img, 3);
    return 1;
  }
  if (Choice == 1 && dImg != nullptr && !Depressed) {
    // Radio behaviour: depressing one tool releases the one before.
    if (OnlyClk && CurrentDepressed != nullptr) CurrentDepressed->Draw(0, 1);
    fg_move(Left, Top);
    fg_showpcx(dImg, 3);
    if (OnlyClk) CurrentDepressed = this;
    Depressed = 1;
    return 1;
  }
  if (Choice == 2 && tImg != nullptr) {
    fg_showpcx(tImg, 3);
    return 1;
  }
  return 0;
}

unsigned char Icon::Range(unsigned x, unsigned y) {
  return static_cast<unsigned>(Left) <= x && x <= static_cast<unsigned>(Right) &&
         static_cast<unsigned>(Top) <= y && y <= static_cast<unsigned>(Bottom);
}

unsigned char Icon::QueryState() { return Depressed; }

int Icon::GetIndex() { return IconIndex; }
