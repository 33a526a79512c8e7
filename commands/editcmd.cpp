// The clipboard and the edit commands. The clipboard picture lives in
// "CopyBuf.pcx"; its rectangle is where it came from, or where it was last
// pasted.
#include <cstdio>
#include <string>

#include "canvas/selection.h"
#include "canvas/undo.h"
#include "commands/menufun.h"
#include "commands/pasteview.h"
#include "kit/clipboard.h"
#include "kit/console.h"
#include "shell/buttons.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "shell/workfiles.h"
#include "toolbar/colorhnd.h"
#include "tools/bezier.h"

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

}  // namespace

CopyBuf::CopyBuf() : Copied(0) {}

void CopyBuf::Copy() {
  if (!Clp.Enabled()) return;
  int Left, Top, Right, Bottom;
  Clp.Get(Left, Top, Right, Bottom);
  EndSelection();  // the frame leaves the screen before the picture is kept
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
  fg_mousevis(0);
  int PrevColor = fg_getcolor();
  fg_setcolor(ColorHnd.GetBackColor());
  fg_rect(Left, Right, Top, Bottom);
  fg_setcolor(PrevColor);
  fg_mousevis(1);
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
  EndSelection();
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
  int x, y, z;
  fg_mousepos(&x, &y, &z);
  int ox = -1, oy = -1, ox1 = -1, oy1 = -1;
  fg_mousevis(0);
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
    // The window's close drops the picture where it is shown, as a click
    // would, and leaves the close to the main loop and its save question.
    if (closeasked()) break;
    fg_mousepos(&x, &y, &z);
  }
  // Ours drops at its stored place when a button was down from the start;
  // another program's has none: under the pointer.
  if (Foreign && !preview.Placed()) {
    int x1, y1;
    PastePlace(x, y, w, h, x1, y1);
    preview.MoveTo(x1, y1);
  }
  preview.Drop();
  WaitForRelease();
  fg_mousevis(1);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  PictureChanged();
}

void FCopy() { CutCopyBuf.Copy(); }
void FCut() { CutCopyBuf.Cut(); }
void FPaste() { CutCopyBuf.Paste(); }
// With a selection the step back is the one that takes its frame away, so
// the selection ends with it; left active, the next press would step back
// once more and lose the action before the selection.
// A curve waiting between its drags is taken back with its preview: left in
// progress, its next drag would erase a preview that is no longer there.
// That step only takes the frame away: the picture is what it was, so it
// is not marked changed.
void FUndo() {
  const bool FrameOnly = Clp.Enabled();
  Clp.Disable();
  if (UndoBuf.Un == 0) return;
  Bez.Disable();
  UndoBuf.undo();
  if (!FrameOnly) PictureChanged();
}
void FRedo() {
  if (UndoBuf.Rn == 0) return;
  UndoBuf.redo();
  PictureChanged();
}
