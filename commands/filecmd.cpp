// The file commands: new, open, save, save as, the save question, exit, the
// screen snapshots and the About box. The picture is the drawing area.
#include <cstdio>
#include <cstring>
#include <vector>

#include "canvas/pending.h"
#include "canvas/recovery.h"
#include "canvas/undo.h"
#include "commands/dropname.h"
#include "commands/menufun.h"
#include "commands/picturefile.h"
#include "dialogs/dialog.h"
#include "kit/console.h"
#include "kit/files.h"
#include "shell/frame.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "toolbar/colorhnd.h"
#include "toolbar/colours.h"

namespace {

const char SnapName[] = "Pics\\Snap.pcx";

const char NoName[] = "Pics\\.pcx";

// The file-name box of Save as and Open: "Pics\" stays, up to 8 characters
// go in before ".pcx". True when a name was typed and confirmed; the box
// confirmed untouched names no file (it would be the hidden "Pics/.pcx").
bool AskFileName(const char* Title, const char* Caption, char* Name) {
  return DialogBox.Show(Title, "Enter the file name : ", Caption, Name, NoName, 5, 0, 8) == 0 &&
         strcmp(Name, NoName) != 0;
}

}  // namespace

void FSave() {
  if (MFileName[0] == '\0') {
    FSave_as();
    return;
  }
  // A picture the user may not write is not replaced: the status line says
  // why, and Save as offers another name.
  if (PictureReadOnly(MFileName)) {
    StatBar.PostNamed("", dos_path(MFileName), " is read-only: save it under another name");
    FSave_as();
    return;
  }
  const bool written = WritePictureFile(MFileName);
  // Only a written file makes the picture safe; otherwise the save question
  // must still guard it.
  if (written) {
    MarkSaved();
    DropRecoveryCopy();  // the work is in its file now
  }
}

void FSave_as() {
  char Name[128];
  if (!AskFileName("Save", "Save : ", Name)) return;
  if (PictureFileExists(Name) &&
      DialogBox.ShowOkCancel("Overwrite?", "File Exists, Overwrite?") != 0)
    return;
  SetFileName(Name);
  FSave();
}

// Cancel means "do not save" and goes on; a save asked for that did not
// happen (its name box cancelled, its write failed) stops the command, so
// the work is not lost.
unsigned char AskAndSave() {
  if (Saved != 0) return 1;
  // Esc, like the box's own exit button, answers neither way: it is what
  // users press to go back, so the command stops and the picture stays.
  const int Answer = DialogBox.ShowOkCancel("Save?", "File not saved, Save now?", 2);
  if (Answer == 2) return 0;
  // A window closed under the question answered nothing: the picture stays
  // in its recovery copy, New and Open stop, and the exit the close leads
  // to asks again (FExit ends on it).
  if (Answer != 0 && closeasked()) return 0;
  if (Answer != 0) {
    DropRecoveryCopy();  // Cancel gives the picture up
    return 1;
  }
  FSave();
  return Saved;
}

namespace {

// Shows the picture of File and makes Name the picture's file name ("" for
// none). A file that is missing or no picture leaves everything as it was.
void OpenPicture(const PictureFile& File, const char* Name) {
  const Opened How = ShowPictureFile(File);
  if (How == Opened::Refused) return;
  DrawFrontEnd(0);
  StatBar.PostDefMessage();
  StatBar.Forget();
  ColorHnd.Show();
  UndoBuf.Refresh();
  // The picture is the one in its file: marking it changed would ask to save
  // after every Open, and a question that is always there is soon answered
  // without being read. One that could not be kept as the file holds it is
  // not that file: a Save asks for a name, and Save as onto this one asks
  // first.
  SetFileName(How == Opened::Exactly ? Name : "");
  // Nor does it hold any work of the user's, whatever the question before
  // it was answered: the title loses its unsaved mark and leaving asks nothing.
  MarkSaved();
  if (How == Opened::Changed) TellHowOpened(File);
}

}  // namespace

void FOpen() {
  if (!AskAndSave()) return;
  char Name[128];
  if (!AskFileName("Open", "Open : ", Name)) return;
  OpenPicture({Name}, Name);
}

namespace {

char DroppedPath[4096];

// A file dropped on the window opens as Open would, from wherever it is, by
// its path as the system gives it (a backslash in it is part of a name); it
// keeps its name only as a picture of Pics\ that the name box could have
// typed, so Save never writes where Open and Save as could not.
void OpenDropped() {
  if (!AskAndSave()) return;
  char Name[128];
  if (!PictureInPics(DroppedPath, Name, sizeof Name)) Name[0] = '\0';
  OpenPicture({DroppedPath, true}, Name);
}

}  // namespace

// A drop is a command like any other, once there is one.
void FOpenDropped() {
  if (kit_dropped(DroppedPath, sizeof DroppedPath)) RunCommand(OpenDropped);
}

// New is one step of the history: the old picture, without the selection's
// frame, becomes the undo step, so one Undo brings it back. The blank
// picture holds no work of the user's, so it is no change: leaving or
// opening another picture asks nothing until something is drawn on it.
void FNew() {
  if (!AskAndSave()) return;
  UndoBuf.Add();
  fg_setcolor(ColorWhite);
  {
    PointerHidden hidden;
    fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  }
  // The new picture has no file yet: the next Save asks for a name instead
  // of writing over the picture that was open before.
  SetFileName("");
  MarkSaved();
}

unsigned char FExit() {
  if (!AskAndSave() && !closeasked()) return 0;
  fg_setcolor(ColorBlack);
  fg_fadeout(0);
  return 1;
}

namespace {

// The snapshot replaces an earlier snapshot without asking, as it always
// did; the file of the open picture, or a picture that is no snapshot (one
// saved under the name "Snap"), only after the question Save as asks.
bool SnapshotMayReplace() {
  if (!PictureFileExists(SnapName)) return true;
  if (!SamePictureFile(SnapName, MFileName) && !HoldsAPicture(SnapName)) return true;
  return DialogBox.ShowOkCancel("Overwrite?", "File Exists, Overwrite?") == 0;
}

// Every snapshot says where it went, or why it did not. The pointer is in
// it only while shown: F9 hides it for the write, after any question.
void WriteSnapshot(bool WithPointer) {
  if (!SnapshotMayReplace()) {
    StatBar.PostNamed("Snapshot not saved: ", dos_path(SnapName), " is kept");
    return;
  }
  // By hand: hidden only for a snapshot without it, shown after either.
  if (!WithPointer) fg_mousevis(0);
  const bool Written = WritePictureFile(SnapName, Extent::WholeScreen);
  fg_mousevis(1);
  if (Written) StatBar.PostNamed("Snapshot saved to ", dos_path(SnapName), "");
}

}  // namespace

void FPrintScreen() { WriteSnapshot(false); }

void FPrintScreenWithMouse() { WriteSnapshot(true); }

void FAbout() { DialogBox.About(); }
