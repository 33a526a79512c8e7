// Where the program keeps its document's state, told to the kit once at
// start, so a backend can show it without knowing the program: the page asks
// its leave question only while the picture has unsaved changes.
#pragma once

// name: the current picture's file name ("" for none); saved: 1 while the
// picture is unchanged since it was last saved. Both are read, never
// written, at the kit's polling points for as long as the program runs.
void kit_watch_document(const char* name, const unsigned char* saved);
