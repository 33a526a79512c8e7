// A screen rectangle kept in a PCX file that this buffer owns.
#pragma once
#include <vector>

class FileBuffer {
 public:
  char FileName[32];  // empty: no file held
  int Left, Right, Top, Bottom;
  // With InMemory set, Save keeps the rectangle here as well and Restore
  // draws it from here, so it comes back exactly when the file could not be
  // written; the file is still written for whoever reads it.
  unsigned char InMemory;
  std::vector<unsigned char> Kept;

  FileBuffer();
  ~FileBuffer();
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;

  // Screens that must come back (under a menu or a box) are kept in memory.
  void KeepInMemory();
  // Every buffer alive deletes its file: the end of a run that cannot wait
  // for the destructors (a signal, a lost display).
  static void DestroyAll();
  // From now on no buffer writes or deletes a file; those kept in memory
  // still work. For a copy of the program that must not touch a folder
  // another copy works in.
  static void WriteNoFiles();
  // Deletes the held file, if any.
  void Destroy();
  // Replaces the held file with the rectangle; true when it was written.
  unsigned char Save(int _Left, int _Right, int _Top, int _Bottom, const char* FName);
  // Draws the file back at (Left, Top); true when it could be read.
  unsigned char Restore(unsigned char RestoreCursor);
  void SetPos(int _Left, int _Right, int _Top, int _Bottom);
  void GetPos(int& _Left, int& _Right, int& _Top, int& _Bottom);

 private:
  static FileBuffer* Live;  // the buffers alive, linked through NextLive and PrevLive
  static unsigned char NoFiles;
  FileBuffer* NextLive;
  FileBuffer* PrevLive;

  void KeepRect();
  int Draw();
};
