// The clipboard and the edit commands. The clipboard picture lives in
// "CopyBuf.pcx"; its rectangle is where it came from, or where it was last
// pasted.
#include <cstdio>
#include <string>

#include "canvas/gesture.h"
#include "canvas/selection.h"
#include "canvas/undo.h"
#include "commands/menufun.h"
#include "commands/pasteview.h"
#include "kit/clipboard.h"
#include "shell/buttons.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "shell/statbar.h"
#include "shell/workfiles.h"
#include "toolbar/colorhnd.h"

CopyBuf CutCopyBuf;

namespace {

const char* const ClipName = ClipboardFile;
const char* const UnderName = PasteUnderFile;

// Where the picture goes with the pointer at its centre, kept inside the
// drawing area: the left and top edges first, then the right and bottom.
void PastePlace(int x, int y, int w, int h, int& x1, int& y1) {
  x1 = x - w / 2;
  y1 = y - h / 2;
  if (x1 < AreaLeft) x1 = AreaLeft;
  if (y1 < AreaTop) y1 = AreaTop;
  if (x1 + w > AreaRight) x1 = AreaRight - w;
  if (y1 + h > AreaBottom) y1 = AreaBottom - h;
}

// Another program's picture: the status line says what was done to it.
void TellPasted(const DesktopPicture& Picture) {
  char Text[100];
  const bool Cut = Picture.width < Picture.file_width || Picture.height < Picture.file_height;
  if (!Cut && !Picture.mapped) {
    StatBar.PostMessage("Pasted the desktop clipboard's picture");
    return;
  }
  char Size[40] = "";
  if (Cut) snprintf(Size, sizeof Size, "cut to %d x %d", Picture.width, Picture.height);
  snprintf(Text, sizeof Text, "Pasted picture: %s%s%s", Size, Cut && Picture.mapped ? ", " : "",
           Picture.mapped ? "colours mapped to the palette" : "");
  StatBar.PostMessage(Text);
}

// A picture seemed to be there and did not come: the user hears why, and
// whether our own copy comes instead.
void TellNotPasted(const std::string& Why, bool OwnCopy) {
  const std::string Text = "Desktop clipboard: " + Why + (OwnCopy ? "; pasting our own copy" : "");
  StatBar.PostMessage(Text.c_str());
}

// The picture follows the pointer, centred on it, until any button is down;
// the gesture is pending all the while. (x, y) is where the pointer was last.
void FollowPointer(PasteView& preview, int w, int h, int& x, int& y) {
  PendingGesture shown;
  int z;
  fg_mousepos(&x, &y, &z);
  int ox = -1, oy = -1, ox1 = -1, oy1 = -1;
  while (z == 0) {
    if (x != ox || y != oy) {
      int x1, y1;
      PastePlace(x, y, w, h, x1, y1);
      if (x1 != ox1 || y1 != oy1) {
        preview.MoveTo(x1, y1);
        ox1 = x1;
        oy1 = y1;
      }
      ox = x;
      oy = y;
    }
    // Asked to end (the window's close), the picture drops where it is
    // shown, as a click would, and the close is left to the main loop and
    // its save question.
    if (shown.EndAsked()) return;
    fg_mousepos(&x, &y, &z);
  }
}

}  // namespace

CopyBuf::CopyBuf() : Copied(0) {}

void CopyBuf::Copy() {
  int Left, Top, Right, Bottom;
  if (!TakeSelection(Left, Top, Right, Bottom)) return;
  // The old clipboard went with the failed write: nothing is left to paste.
  Copied = buf.Save(Left, Right, Top, Bottom, ClipName);
  if (!Copied) {
    StatBar.PostMessage("Could not copy to the clipboard file CopyBuf.pcx");
    return;
  }
  // Other programs may paste it too, in its true colours.
  kit_offer_clipboard(Left, Right, Top, Bottom);
}

void CopyBuf::Cut() {
  if (!Clp.Enabled()) return;
  int Left, Top, Right, Bottom;
  Clp.Get(Left, Top, Right, Bottom);
  Copy();
  if (!Copied) return;  // the selection stays in the picture rather than be lost
  UndoBuf.Add();
  {
    PointerHidden hidden;
    ColourKept colour;
    fg_setcolor(ColorHnd.GetBackColor());
    fg_rect(Left, Right, Top, Bottom);
  }
  PictureChanged();
}

// The picture follows the pointer until any button drops it. The preview
// keeps the picture and what lies under it in memory; "PasteTmp.pcx" is
// there for the length of the paste, as it always was, holding the harmless
// 2 x 2 corner the preview starts from. A picture another program put on
// the desktop's clipboard after our last Copy is pasted instead of ours, in
// our palette, and leaves our own clipboard as it was.
void CopyBuf::Paste() {
  DesktopPicture Desktop;
  std::string Why;
  const DesktopPaste From = kit_desktop_paste(AreaWidth, AreaHeight, Desktop, &Why);
  const bool Foreign = From == DesktopPaste::Picture;
  if (From == DesktopPaste::Failed) TellNotPasted(Why, Copied != 0);
  if (!Foreign && Copied == 0) return;
  UndoBuf.Add();
  int w, h;
  if (Foreign) {
    w = Desktop.width - 1, h = Desktop.height - 1;
    TellPasted(Desktop);
  } else {
    int Left, Right, Top, Bottom;
    buf.GetPos(Left, Right, Top, Bottom);
    w = Right - Left, h = Bottom - Top;
  }
  FileBuffer temp;
  temp.Save(1, 2, 1, 2, UnderName);
  PasteView preview = Foreign ? PasteView(std::move(Desktop.pixels), w, h) : PasteView(buf, w, h);
  {
    PointerHidden hidden;
    int x, y;
    FollowPointer(preview, w, h, x, y);
    // Ours drops at its stored place when a button was down from the start;
    // another program's has none: under the pointer.
    if (Foreign && !preview.Placed()) {
      int x1, y1;
      PastePlace(x, y, w, h, x1, y1);
      preview.MoveTo(x1, y1);
    }
    preview.Drop();
  }
  WaitForRelease();
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  PictureChanged();
}

void FCopy() { CutCopyBuf.Copy(); }
void FCut() { CutCopyBuf.Cut(); }
void FPaste() { CutCopyBuf.Paste(); }
// A selection is the newest action: Undo takes it back, and its frame went
// as the command began (or goes now); the picture is what it was, so it is
// not marked changed. A waiting curve was drawn for good as the command
// began, so Undo takes it back whole and Redo gives the curve.
void FUndo() {
  int Left, Top, Right, Bottom;
  if (TakeSelection(Left, Top, Right, Bottom)) return;
  if (UndoBuf.Un == 0) return;
  UndoBuf.undo();
  PictureChanged();
}
void FRedo() {
  if (UndoBuf.Rn == 0) return;
  UndoBuf.redo();
  PictureChanged();
}
