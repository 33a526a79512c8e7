// Every command that changes the picture says so here, whichever way it was
// started (a menu, a key, another command), so the save question guards the
// work and the recovery copy follows it.
#include "canvas/recovery.h"
#include "commands/menufun.h"

void PictureChanged() {
  MarkChanged();
  KeepRecoveryCopy();
}
