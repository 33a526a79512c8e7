// The console services the dialog boxes use, and the millisecond delay.
// They share the one key queue with fg_intkey.
#pragma once

// True when a key code waits.
int kbhit();
// The next key code, waiting for one: a character, or 0 and then the
// extended key's scan code as a second code.
int getch();
// The character of the next waiting key, 0 when none waits. An extended key
// (arrows, Home, End, Del, F1..F10, Alt+letter) is taken whole and gives 0,
// so its scan code is never read as a character.
int kbchar();
// Takes the first waiting key whose character is code (not an extended
// key), leaving every other key waiting in its order; 1 when there was one.
// An open menu takes its Esc so: keys typed ahead stay for what comes next.
int kbtake(int code);
// True while a close of the window waits: a box or a menu open then closes
// as its Cancel would. The main loop's key poll (fg_intkey) takes the close
// as Alt+X, so the program leaves through its exit and its save question.
int closeasked();
// Waits ms milliseconds while the window stays alive (the headless backend
// does not wait).
void delay(unsigned ms);
// The time in seconds, as time() gives it, for a random seed: a recording
// keeps it and its replay gives it back, so a spray replays dot for dot.
unsigned long seconds_now();
// The spray's pseudo-random numbers, 0..32767: the C standard's example
// generator, the same on every platform (the page's C library has another
// rand), so a recording made in the page replays dot for dot in the window.
void seed_random(unsigned seed);
int next_random();
