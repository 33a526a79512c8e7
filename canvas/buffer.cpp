#include "canvas/buffer.h"

#include <cstdio>

#include "kit/files.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"

// The rectangle is meaningless until Save or SetPos; zero keeps a Restore of
// a never-saved buffer from reading garbage (it draws nothing anyway).
FileBuffer* FileBuffer::Live = nullptr;
unsigned char FileBuffer::NoFiles = 0;

FileBuffer::FileBuffer()
    : Left(0), Right(0), Top(0), Bottom(0), InMemory(0), NextLive(Live), PrevLive(nullptr) {
  FileName[0] = '\0';
  if (Live != nullptr) Live->PrevLive = this;
  Live = this;
}

FileBuffer::~FileBuffer() {
  Destroy();
  if (PrevLive != nullptr)
    PrevLive->NextLive = NextLive;
  else
    Live = NextLive;
  if (NextLive != nullptr) NextLive->PrevLive = PrevLive;
}

void FileBuffer::KeepInMemory() { InMemory = 1; }

void FileBuffer::DestroyAll() {
  for (FileBuffer* b = Live; b != nullptr; b = b->NextLive) b->Destroy();
}

void FileBuffer::WriteNoFiles() { NoFiles = 1; }

// Only a rectangle on the screen is kept; the menus and boxes all are.
void FileBuffer::KeepRect() {
  if (Left < ScreenLeft || Top < ScreenTop || Right > ScreenRight || Bottom > ScreenBottom ||
      Left > Right || Top > Bottom)
    return;
  Kept.resize(static_cast<size_t>(Right - Left + 1) * (Bottom - Top + 1));
  fg_getrect(Left, Right, Top, Bottom, Kept.data());
}

// What Save kept in memory, else the file; 0 when drawn. A rectangle moved
// to another size by SetPos since is drawn from the file.
int FileBuffer::Draw() {
  const size_t size = static_cast<size_t>(Right - Left + 1) * (Bottom - Top + 1);
  if (Kept.empty() || Kept.size() != size)
    return fg_showpcx(FileName, 3);  // at (Left, Top), keeping our palette
  fg_putrect(Left, Right, Top, Bottom, Kept.data());
  return 0;
}

void FileBuffer::Destroy() {
  Kept.clear();
  if (FileName[0] == '\0') return;
  // A file already gone is no error: all we need is that it is gone.
  dos_remove(FileName);
  FileName[0] = '\0';
}

unsigned char FileBuffer::Save(int _Left, int _Right, int _Top, int _Bottom, const char* FName) {
  Left = _Left;
  Right = _Right;
  Top = _Top;
  Bottom = _Bottom;
  // The old file goes even when the new name is the same one.
  Destroy();
  PointerHidden hidden;  // the pointer must not end up in the picture
  if (InMemory) KeepRect();
  int result = 1;
  if (!NoFiles) {
    snprintf(FileName, sizeof FileName, "%s", FName);
    result = fg_makepcx(Left, Right, Top, Bottom, FileName);
  }
  return result == 0;
}

unsigned char FileBuffer::Restore(unsigned char RestoreCursor) {
  fg_mousevis(0);
  fg_move(Left, Top);
  int result = Draw();
  // The paste preview restores many times in a row and shows the pointer
  // itself: a guard would show it after every restore, so this stays by hand.
  if (RestoreCursor) fg_mousevis(1);
  return result == 0;
}

void FileBuffer::SetPos(int _Left, int _Right, int _Top, int _Bottom) {
  Left = _Left;
  Right = _Right;
  Top = _Top;
  Bottom = _Bottom;
}

void FileBuffer::GetPos(int& _Left, int& _Right, int& _Top, int& _Bottom) {
  _Left = Left;
  _Right = Right;
  _Top = Top;
  _Bottom = Bottom;
}
