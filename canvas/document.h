// The document's state: the picture's file name and whether it is saved.
// Everyone reads MFileName and Saved; only the functions below change them.
// The kit reads both at its polling points for the window's title and the
// page's leave question (kit_watch_document).
#pragma once

extern const char (&MFileName)[128];  // the current picture's file name, empty for none
extern const unsigned char& Saved;    // 1 while unchanged since the last save

// The picture differs from its file: the save question will guard it.
void MarkChanged();
// The picture is the one in its file.
void MarkSaved();
// The picture's file from now on; an empty name forgets it, so the next
// Save asks for one. Longer names are cut to fit.
void SetFileName(const char* Name);
