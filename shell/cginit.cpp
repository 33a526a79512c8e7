#include "shell/cginit.h"

#include "shell/graphics.h"

void FgExplicitInit::Init() {
  mode = fg_getmode();
  fg_svgainit(1);
  fg_setmode(26);
  fg_mouseini();
  fg_mousevis(1);
}

void FgExplicitInit::ShutDown() {
  fg_mousefin();
  fg_setmode(mode);
  fg_reset();
}

FgInit::FgInit() { Init(); }

FgInit::~FgInit() { ShutDown(); }

// Built before every other global object and destroyed after all of them:
// the history and the clipboard delete their files while the screen is set.
__attribute__((init_priority(101))) GlobalStartup GlobalStartupObject;
