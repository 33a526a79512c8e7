// The file commands: new, open, save, save as, the save question, exit, the
// screen snapshots and the About box. The picture is the drawing area.
#include <cstdio>
#include <cstring>

#include "canvas/funhnd.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/files.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "shell/testicon.h"
#include "toolbar/colorhnd.h"
#include "toolbar/colours.h"
#include "tools/bezier.h"

namespace {

const char SnapName[] = "Pics\\Snap.pcx";

// The file-name box of Save as and Open: "Pics\" stays, up to 8 characters
// go in before ".pcx".
int AskFileName(const char* Title, const char* Caption, char* Name) {
  return DialogBox.Show(Title, "Enter the file name : ", Caption, Name, "Pics\\.pcx", 5, 0, 8);
}

// A failed write or read is told on the status line, so the user knows the
// work is not where they think it is.
void Complain(const char* What, const char* Name) {
  char text[160];  // room for the whole of a 128-character name
  snprintf(text, sizeof text, "%s%s", What, Name);
  StatBar.PostMessage(text);
}

// The file that a save would replace, looked for in the current directory
// only (never among the program's installed files).
bool FileExists(const char* Name) {
  FILE* f = fopen(dos_path(Name).c_str(), "rb");
  if (f == nullptr) return false;
  fclose(f);
  return true;
}

// Draws the picture at the drawing area's corner, cut to the area and in
// our palette; 0 when it could be read.
int ShowInDrawingArea(const char* Name) {
  fg_mousevis(0);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_move(AreaLeft, AreaTop);
  int result = fg_showpcx(Name, 3);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_mousevis(1);
  return result;
}

// A new picture replaces the old one with the selection's frame and a
// waiting curve's preview in it: both go. A selection left active would let
// the next press step back to the old picture and cut or the image commands
// work on a rectangle no one sees; a curve left waiting would have its next
// drag erase a preview that is no longer there.
void DropPendingShapes() {
  Clp.Disable();
  Bez.Disable();
}

}  // namespace

void FSave() {
  if (MFileName[0] == '\0') {
    FSave_as();
    return;
  }
  // The newest snapshot is the picture without the selection's frame; the
  // redo after the write puts the frame back and leaves the history as it was.
  if (Clp.Enabled()) UndoBuf.undo();
  fg_mousevis(0);
  int result = fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, MFileName);
  fg_mousevis(1);
  if (Clp.Enabled()) UndoBuf.redo();
  // Only a written file makes the picture safe; otherwise the save question
  // must still guard it.
  if (result == 0)
    MarkSaved();
  else
    Complain("Could not save ", MFileName);
}

void FSave_as() {
  char Name[128];
  if (AskFileName("Save", "Save : ", Name) != 0 || Name[0] == '\0') return;
  if (FileExists(Name) && DialogBox.ShowOkCancel("Overwrite?", "File Exists, Overwrite?") != 0)
    return;
  SetFileName(Name);
  FSave();
}

void AskAndSave() {
  if (Saved == 0 && DialogBox.ShowOkCancel("Save?", "File not saved, Save now?") == 0) FSave();
}

void FOpen() {
  AskAndSave();
  char Name[128];
  if (AskFileName("Open", "Open : ", Name) != 0) return;
  // A file that is missing or no picture leaves everything as it was.
  if (ShowInDrawingArea(Name) != 0) {
    Complain("Could not open ", Name);
    return;
  }
  DrawFrontEnd(0);
  StatBar.PostDefMessage();
  ColorHnd.Show();
  UndoBuf.Refresh();
  DropPendingShapes();
  SetFileName(Name);
}

void FNew() {
  AskAndSave();
  fg_setcolor(ColorWhite);
  fg_mousevis(0);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_mousevis(1);
  // The newest snapshot is already the old picture without its frame, so
  // Undo brings it back as after any New.
  DropPendingShapes();
  // The new picture has no file yet: the next Save asks for a name instead
  // of writing over the picture that was open before.
  SetFileName("");
}

void FExit() {
  AskAndSave();
  fg_setcolor(ColorBlack);
  fg_fadeout(0);
}

void FPrintScreen() {
  fg_mousevis(0);
  fg_makepcx(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, SnapName);
  fg_mousevis(1);
}

// The pointer stays visible and so is part of the snapshot.
void FPrintScreenWithMouse() { fg_makepcx(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, SnapName); }

void FAbout() { DialogBox.About(); }
