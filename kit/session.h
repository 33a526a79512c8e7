// The program's hold on its working folder, and the ways it is told to end
// from outside: a signal (logout, Ctrl+C in the terminal, kill), or the
// display going away.
#pragma once

// Takes the lock of the working folder: an flock on "pcxpaint.lock", which
// the kernel drops when the process dies, however it dies. False when
// another live copy of the program holds it.
bool kit_lock_folder();
// Gives the lock back and removes the lock file.
void kit_unlock_folder();
// From now on SIGTERM, SIGINT and SIGHUP end the program through ending,
// called at the next polling point with the exit status to give (128 + the
// signal), never inside the signal handler, so nothing is left half
// written; and a display that went away calls it at once with 1. It must
// not return.
void kit_on_end(void (*ending)(int status));
