// Graphics start-up and shut-down, run while the global objects are built
// and destroyed, so the screen exists before main and after every other
// global object has gone.
#pragma once

class FgExplicitInit {
 public:
  int mode;  // the video mode found at start-up
  void Init();
  void ShutDown();
};

class FgInit : public FgExplicitInit {
 public:
  FgInit();
  ~FgInit();
};

class GlobalStartup {
 public:
  FgInit FgInitObject;
};

extern GlobalStartup GlobalStartupObject;
