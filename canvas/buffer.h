// A screen rectangle kept in a PCX file that this buffer owns.
#pragma once

class FileBuffer {
 public:
  char FileName[32];  // empty: no file held
  int Left, Right, Top, Bottom;

  FileBuffer();
  ~FileBuffer();
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;

  // Deletes the held file, if any.
  void Destroy();
  // Replaces the held file with the rectangle; true when it was written.
  unsigned char Save(int _Left, int _Right, int _Top, int _Bottom, const char* FName);
  // Draws the file back at (Left, Top); true when it could be read.
  unsigned char Restore(unsigned char RestoreCursor);
  void SetPos(int _Left, int _Right, int _Top, int _Bottom);
  void GetPos(int& _Left, int& _Right, int& _Top, int& _Bottom);
};
