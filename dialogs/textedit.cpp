// Editing the text of a dialog's input line at its cursor.
#include <cstring>

#include "dialogs/dialog.h"

void InsKey(char* TextBuffer, int& CursorPos, char Key) {
  // From the terminating NUL down to the cursor, so text after the cursor
  // (a file name's ".pcx") moves along.
  for (int i = static_cast<int>(strlen(TextBuffer)); i >= CursorPos; --i)
    TextBuffer[i + 1] = TextBuffer[i];
  TextBuffer[CursorPos] = Key;
  ++CursorPos;
}

void DelKey(char* TextBuffer, int& CursorPos) {
  for (int i = CursorPos - 1; TextBuffer[i] != '\0'; ++i) TextBuffer[i] = TextBuffer[i + 1];
  --CursorPos;
}
