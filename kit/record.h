// Recording a session and replaying it exactly: what the program received
// from outside (pointer, buttons, keys, the window's close, dropped files,
// signals, the time the spray is seeded with) and the files it read, kept
// as a headless script (kit/headless.h, "recording 1") that replays the run
// read for read.
//
// The unit is the program's read of its input: each fg_mousepos, fg_intkey,
// kbhit and kbtake, and each getch that had to wait. A recording says what
// changed at which read, so a replay does not depend on how fast either
// machine was: a held spray sprays as many bursts as the program polled, a
// box's delay and a menu's pace are the reads they took. Input that comes
// while the program is not reading (in a delay) waits for its next read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend.h"

namespace kit {

// A 64-bit digest of bytes (the kit's own, documented in the README).
uint64_t digest(const uint8_t* data, size_t size);
// The digest of the screen's indices and its palette, without the pointer.
uint64_t screen_digest();

// --- reads (kit/input.cpp) ---------------------------------------------------
// A read begins and ends around its polling points; reads() counts them.
void begin_read();
void end_read();
long reads();
bool in_read();
// Replay: the pointer and the buttons as the program saw them, at once.
void set_pointer(int x, int y);
void set_buttons(int buttons);
// The button state the program sees.
int observed_buttons();

// --- the recorder (kit/record.cpp) -------------------------------------------
// Starts recording into path (FILE, and the copies in FILE.files/).
void record_start(const std::string& path);
bool recording();
// Input as it reached the kit; a dropped file inside the working folder is
// named relative to it, as the program is then given it.
void record_event(InputEvent& e);
// At the end of each read.
void record_read();
// The program put the pointer itself (fg_mousemov).
void record_pointer_set();
void record_seed(unsigned long seconds);
void record_signal(int signal);
// The window's new size (for the reader: what the program reads is already
// in screen pixels).
void record_window(int width, int height);
// Writes out what is recorded so far; the recording's path, "" when none.
std::string record_flush();
// The recording so far and its files as a tar archive, and its name (the
// page's download, kit/bundle.cpp). False when nothing is recorded.
bool record_bundle(std::vector<uint8_t>& tar, std::string& name);

// --- the replay (kit/replay.cpp) ---------------------------------------------
// True when text is a recording; replay_start then takes it over from the
// headless script (script_path: where its copies are, beside it).
bool is_recording(const std::string& text);
void replay_start(const std::string& text, const std::string& script_path);
bool replaying();
// At each headless poll: the input of the current read.
void replay_poll(std::vector<InputEvent>& events);
// The time the spray is seeded with, as recorded.
unsigned long replay_seed();
// The path a file is read from: a file from outside the working folder
// (a dropped one) is read from its copy beside the recording.
std::string replay_path(const std::string& path);
// A file the replay wrote, checked against the one the recording wrote.
void replay_written(const std::string& path, const std::vector<uint8_t>& bytes);

// --- both: files (kit/files.cpp, kit/safewrite.cpp) --------------------------
// A file of the working folder is about to be read (path as dos_read_path
// gives it).
void note_reading(const std::string& path);
// A file was written (before any later read of it: not the run's start).
void note_written(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kit
