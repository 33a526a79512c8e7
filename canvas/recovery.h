// The recovery copy: the drawing area and the picture's file name, kept in
// the working folder after every change, so that a crash or a kill costs at
// most the gesture in progress. The picture goes to two names in turn and
// the name file is replaced whole, so a copy is never half written.
#pragma once

// After a change of the picture: renews the copy. Not while pending work
// (a selection's frame, a waiting curve's preview) is on the screen: the
// copy from before it is the picture.
void KeepRecoveryCopy();
// The picture is safe, or given up on purpose: the copy goes.
void DropRecoveryCopy();
// A copy left by a run that did not end normally.
unsigned char RecoveryCopyFound();
// Draws the copy into the drawing area and takes its name, marked unsaved;
// false when it cannot be read (then nothing changed).
unsigned char RecoverPicture();
