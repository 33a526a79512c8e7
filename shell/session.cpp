#include "shell/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "canvas/buffer.h"
#include "canvas/document.h"
#include "canvas/recovery.h"
#include "dialogs/dialog.h"
#include "kit/console.h"
#include "kit/session.h"
#include "menus/menuhnd.h"
#include "shell/workfolder.h"

namespace {

// A signal or a lost display: no one can answer the save question, so an
// unsaved picture stays in its recovery copy for the next start (a saved one
// has none; a copy still there is one the recovery question has not yet
// been answered about). The working files go as at any end, also those of
// objects whose destructors will not run.
void EndAtOnce(int status) {
  FileBuffer::DestroyAll();
  kit_unlock_folder();
  std::exit(status);
}

// The window was closed while the recovery question waited.
bool RecoveryUnanswered = false;

// The user should know before drawing a line that nothing could be kept
// where the program was started (cd /, a read-only disk): it says so and
// works in the desktop entry's folder instead, or ends if the user would
// rather start it elsewhere.
bool InAFolderThatKeepsPictures() {
  const std::string Why = WhyNoPicturesHere();
  if (Why.empty()) return true;
  DialogBox.Init();
  const std::string Where = FolderInstead();
  std::fprintf(stderr, "pcxpaint: %s\n", Why.c_str());
  const std::string Asked = Why + ". OK: work in " + Shortened(Where) + ". Cancel: end.";
  if (DialogBox.ShowOkCancel("Cannot save here", Asked.c_str()) != 0) return false;
  std::string Reason;
  if (MoveToFolderInstead(&Reason)) {
    std::fprintf(stderr, "pcxpaint: working in %s\n", Where.c_str());
    return true;
  }
  std::fprintf(stderr, "pcxpaint: cannot work in %s either: %s\n", Where.c_str(), Reason.c_str());
  const std::string Either = "Cannot work in " + Shortened(Where) + " either: " + Reason +
                             ". Start pcxpaint in a folder you can write in.";
  DialogBox.ShowOkCancel("Cannot save here", Either.c_str());
  return false;
}

}  // namespace

unsigned char BeginSession() {
  if (!InAFolderThatKeepsPictures()) return 0;
  if (kit_lock_folder()) {
    RemoveLeftovers();
    kit_on_end(EndAtOnce);
    return 1;
  }
  // Two copies in one folder would share their history, clipboard and
  // recovery copy, and each would delete the other's files.
  std::fprintf(stderr, "pcxpaint: another pcxpaint is working in this folder\n");
  FileBuffer::WriteNoFiles();
  DialogBox.Init();
  DialogBox.ShowOkCancel("Folder in use", "Another pcxpaint is working in this folder.");
  return 0;
}

void OfferRecovery() {
  if (!RecoveryCopyFound()) return;
  int answer = DialogBox.ShowOkCancel("Recover?", "Recover the picture from the last session?");
  // Closing the window cancels the box but answers nothing: the copy stays
  // for the next start, as it does when a signal ends the question.
  if (answer != 0 && closeasked()) {
    RecoveryUnanswered = true;
    return;
  }
  if (answer != 0 || !RecoverPicture()) DropRecoveryCopy();
}

// A menu definition refused at start is named in the window, where the
// user sees it, and on stderr with the reason.
void TellRefusedMenus() {
  for (const std::string& name : RefusedMenuFiles()) {
    std::fprintf(stderr, "pcxpaint: %s refused: a menu holds at most 9 items\n", name.c_str());
    const std::string message = name + " has over 9 items: its menu stays empty.";
    DialogBox.ShowOkCancel("Menu refused", message.c_str());
  }
}

void EndSession() {
  // A window closed under the save question answered nothing either: the
  // unsaved picture stays in its recovery copy, as after a signal.
  const bool Unanswered = RecoveryUnanswered || (Saved == 0 && closeasked());
  if (!Unanswered) DropRecoveryCopy();
  FileBuffer::DestroyAll();
  kit_unlock_folder();
}
