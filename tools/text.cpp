// The text tool: a line of up to 15 characters, asked for in a dialog box and
// printed with its first character's lower-left corner at the press.
#include <cstring>

#include "dialogs/dialog.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"

// The dialog hides and shows the pointer itself, so the tool leaves it alone.
void DrawText(int x, int y) {
  char Text[16];
  if (DialogBox.Show("Add Text", "Enter the text that is to be added", "Text:", Text, "", 0, 2,
                     15) != 0)
    return;
  ColourKept colour;
  fg_setcolor(ColorHnd.GetForeColor());
  fg_move(x, y);
  fg_print(Text, (int)strlen(Text));
}
