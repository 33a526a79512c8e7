// The file, edit and image commands and the clipboard.
#pragma once
#include "canvas/buffer.h"
#include "canvas/document.h"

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
void FSave();
void FSave_as();
void AskAndSave();
void FExit();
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
