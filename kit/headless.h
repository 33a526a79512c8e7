// What tests and benchmarks see of the kit: the screen itself, and the input
// script of the headless backend.
//
// The script is text, one command a line, consumed as the program polls
// (fg_mousepos, fg_intkey, kbhit, getch). A line whose first non-blank
// character is "#" is a comment. Holds and waits count mouse polls
// (fg_mousepos calls); a change read at another polling point is first seen
// by the next mouse poll.
//   move X Y            the pointer to (X, Y) (clamped to the screen); the
//                       next line is read in the same poll, so moves in a
//                       row coalesce
//   buttons N           the button state becomes N (0 none, 1 left, 2 right,
//                       3 both); the new state is held for kit::HoldPolls
//                       mouse polls before the next line is read
//   burst N1 N2 ...     button states arriving together (a fast click in the
//                       window): the kit itself holds each one for
//                       kit::HoldPolls mouse polls; the next line is read
//                       after all of them
//   down X Y / up       move and buttons 1 / buttons 0
//   rdown X Y           move and buttons 2
//   click X Y           move, buttons 1, buttons 0   (rclick: right button)
//   drag X1 Y1 X2 Y2 N  down at the start, N moves along the line each seen
//                       by one poll (the last one at the end), up there
//   wait N              the next N mouse polls see no change
//   key NAME            one keystroke: a character ("a", "5", "#"), space,
//                       enter, ctrl+enter, esc, backspace, tab, f1..f10,
//                       alt+LETTER, ctrl+LETTER, up, down, left, right,
//                       home, end, del, ins, pgup, pgdn, or "K A" as two raw
//                       codes (decimal, or hex with 0x)
//   text STRING         the characters of the rest of the line (after one
//                       blank), one key each
//   snap FILE           writes the screen (no pointer) to FILE as PCX
//   close               the window's close button (console.h's closeasked)
//   drop PATH           a file dropped on the window (the rest of the line)
// After key, text, close and drop the next line is read once the program
// has taken every queued key, the close and the dropped file (or after
// kit::GracePolls polls, so a key nobody reads does not stall the script
// for ever).
// A poll that finds the script used up returns the last state; after
// kit::GracePolls such polls (of any kind) the program ends with the
// message "pcxpaint: the input script ran out" and exit code 3, so a test
// never hangs. A malformed line ends the program at once with a message
// naming it and exit code 2, as does a PCXPAINT_SCRIPT file that cannot be
// read.
// A script whose first line (after comments) is "recording 1" is a recorded
// session instead (kit/record.h, the README's "Recording a session"): its
// input is given read for read, as the program saw it, with no holds.
#pragma once
#include <string>

#include "kit/png.h"
#include "shell/graphics.h"

namespace kit {

using ::ScreenHeight;
using ::ScreenWidth;
constexpr int HoldPolls = 10;
constexpr long GracePolls = 20000;

// Appends script text; the headless backend reads it as the program polls.
void script(const std::string& text);
// Appends the script in a file; false when it cannot be read.
bool script_file(const char* path);
// Forgets the rest of the script and the queued keys.
void script_clear();

// The screen's palette indices, row by row, 800 x 600 (no pointer drawn).
const unsigned char* screen();
// The 256 palette entries, red, green, blue, 8 bits each.
const unsigned char* palette();
// The pointer as the kit keeps it.
int pointer_x();
int pointer_y();
bool pointer_shown();
// The clipping rectangle and the current colour.
void clip(int& minx, int& maxx, int& miny, int& maxy);
// The number of fg_mousepos calls so far.
long mouse_polls();
// True while the 800 x 600 mode is set.
bool mode_set();
// The window's title as the kit last set it.
const std::string& title();
// The frames the kit has sent to its backend: one per polling point at
// which the screen, the palette or the visible pointer really changed.
long frames_shown();

// The headless backend's desktop clipboard, for the tests of Copy and
// Paste: what this program offered, and what another program holds there.
// Another program copies a picture: newer than anything offered before.
void desktop_clipboard_copy(const RgbPicture& picture);
// Another program copies only text.
void desktop_clipboard_text();
// The clipboard's owner answers Paste with nothing but reason (silent, gone).
void desktop_clipboard_fail(const std::string& reason);
// What this program offers there; nullptr when another program's is newer.
const RgbPicture* desktop_clipboard_offered();
// Back to an empty clipboard.
void desktop_clipboard_clear();

}  // namespace kit
