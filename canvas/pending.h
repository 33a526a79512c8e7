// Pending work: what is shown on the screen but is not the picture yet. A
// curve waiting between its drags (its exclusive-or preview), a shown
// selection (its dashed frame), a paste following the pointer, a polygon
// waiting for its next vertex. The dispatcher, every command and the
// recovery copy meet all of them through this door, never by name.
//
// A gesture with a loop of its own is pending while it runs (gesture.h).
//
// Its promise: what the user did not draw (a preview, a frame) never
// reaches a file, the history, the recovery copy or the clipboard. Work is
// ended before a tool or a command acts, and nothing is kept while some is
// shown.
#pragma once

// One kind of pending work; pending.cpp lists them all.
struct PendingKind {
  // True while it is on the screen.
  unsigned char (*Shown)();
  // What the user made of it becomes the picture and the rest leaves the
  // screen: a waiting curve is drawn for good, a selection's frame goes, a
  // gesture in progress is asked to stop as it stands.
  void (*End)();
  // The tool whose next press carries it on instead of ending it; null for none.
  void (*GoesOnWith)(int x, int y);
};

// Something pending is on the screen.
unsigned char PendingShown();
// Ends all pending work but what Tool carries on; true when such work is
// left (the press goes on with it, and is no new undo step).
bool EndPending(void (*Tool)(int x, int y) = nullptr);

// Every command runs through here, from a menu, a key or the main loop:
// pending work ends first, so the command finds only the picture. A
// selection's rectangle stays for the command, without its frame (the
// commands that work on it take it with TakeSelection), and ends with it.
void RunCommand(void (*Command)());
unsigned char RunCommand(unsigned char (*Command)());
