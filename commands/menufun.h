// The file, edit and image commands and the clipboard.
#pragma once
#include "canvas/buffer.h"
#include "canvas/document.h"

// The picture now differs from its file; every command that changes it calls
// this once the change is made.
void PictureChanged();

class CopyBuf {
 public:
  unsigned char Copied;
  FileBuffer buf;

  CopyBuf();
  void Copy();
  void Cut();
  void Paste();
};

extern CopyBuf CutCopyBuf;

void FNew();
void FOpen();
void FOpenDropped();
void FSave();
void FSave_as();
// Offers to save a changed picture; true when the caller may go on.
unsigned char AskAndSave();
// The save question, then the fade; false when the program must go on (a
// save was asked for and not made).
unsigned char FExit();
void FPrintScreen();
void FPrintScreenWithMouse();
void FAbout();

void FCut();
void FCopy();
void FPaste();
void FUndo();
void FRedo();

void FResize();
void FRotate();
void FClear();
void FClipIn();
void FClipOut();
