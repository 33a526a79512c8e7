// The run's hold on its working folder: the lock taken at start, the
// recovery copy offered from a run that did not end normally, and the two
// ends, the ordinary one and the one a signal or a lost display forces.
#pragma once

// Takes the folder for this run; one where no picture could be kept is
// left for the desktop entry's folder, after the window says so. False when
// the user chose to end instead, or another copy of the program works there:
// the window says so, and the program must end at once without touching a
// file.
unsigned char BeginSession();
// Asks whether to bring back the picture of a run that did not end
// normally; once the screen is drawn, before the main loop.
void OfferRecovery();
// Names each menu definition file that was refused (too many items) in a
// box; once the screen is drawn, before the main loop.
void TellRefusedMenus();
// The ordinary end, after the exit's save question: the recovery copy and
// the working files go, then the lock.
void EndSession();
