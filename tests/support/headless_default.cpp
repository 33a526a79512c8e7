// Test binaries draw into the headless screen, never a window.
extern "C" int kit_prefer_headless() { return 1; }
