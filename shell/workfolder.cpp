/*
 * Probes whether pictures can be written in the current directory and moves the program to the
 * desktop entry's folder when they cannot. The current directory is the state these functions
 * share: file names are relative, so a move redirects each later probe and removal. A move during
 * the run drops the old lock, changes folder, takes the new lock and only then deletes leftovers
 * by name.
 */
#include "shell/workfolder.h"

#include <cstdio>
#include <cstdlib>

#include "kit/files.h"
#include "kit/folders.h"
#include "kit/pcx.h"
#include "kit/session.h"
#include "shell/statbar.h"
#include "shell/workfiles.h"

std::string WhyNoPicturesHere() {
  std::string reason;
  if (!folder_writable(".", &reason)) return "Cannot write in " + current_folder() + ": " + reason;
  // Made before the probe, so a folder without Pics yet is not refused; a failed creation shows up
  // in the probe.
  dos_makedir("Pics");
  if (!folder_writable("Pics", &reason))
    return "Cannot write in " + current_folder() + "/Pics: " + reason;
  return "";
}

std::string Shortened(const std::string& Path) {
  const char* home = std::getenv("HOME");
  const std::string Home = home != nullptr ? home : "";
  // The added slash keeps HOME=/home/al from matching /home/alice/x, while /home/al/x becomes ~/x.
  // An empty HOME or "/" shortens nothing.
  if (Home.size() > 1 && Path.rfind(Home + "/", 0) == 0) return "~" + Path.substr(Home.size());
  return Path;
}

std::string FolderInstead() { return desktop_folder(); }

bool MoveToFolderInstead(std::string* Reason) {
  const std::string Where = FolderInstead();
  if (Where.empty()) {
    *Reason = "there is no home folder";
    return false;
  }
  if (!work_in(Where, Reason)) return false;
  // Relative to the new folder, so this must follow work_in.
  if (folder_writable("Pics", Reason)) return true;
  *Reason = "Pics cannot be written: " + *Reason;
  return false;
}

// With the lock ours, no one else uses the files of those names.
void RemoveLeftovers() {
  for (const char* folder : {".", "Pics"}) kit::remove_stale_temporaries(folder);
  for (const char* name :
       {MenuUnderFile, BoxUnderFile, ClipboardFile, PasteUnderFile, OldTransformFile})
    dos_remove(name);
  char name[16];
  for (int slot = 0; slot < UndoSlots; ++slot)
    for (const char* ring : {UndoFileFormat, RedoFileFormat}) {
      std::snprintf(name, sizeof name, ring, slot);
      dos_remove(name);
    }
}

bool KeepAWorkingFolder() {
  if (!current_folder_gone()) return false;
  // The lock went with the folder; the new folder's is ours only when no
  // other copy works there.
  kit_unlock_folder();
  std::string Reason;
  if (!MoveToFolderInstead(&Reason)) {
    StatBar.PostNamed("The working folder is gone; cannot work in ", Shortened(FolderInstead()),
                      "");
    return false;
  }
  if (!kit_lock_folder()) {
    StatBar.PostNamed("Folder gone; another pcxpaint works in ", Shortened(FolderInstead()), "");
    // True because the folder did change; the leftovers stay, as they may be the other copy's live
    // files.
    return true;
  }
  RemoveLeftovers();  // a stale Undo5.pcx there must not pass for one of ours
  StatBar.PostNamed("The working folder is gone: working in ", Shortened(FolderInstead()), "");
  return true;
}
