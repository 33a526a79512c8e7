// A command of a test run as the program runs every command: through the
// door of pending work (canvas/pending.h).
#pragma once
#include <functional>

#include "canvas/pending.h"

inline void RunThroughTheDoor(const std::function<void()>& command) {
  static std::function<void()> running;
  running = command;
  RunCommand(+[] { running(); });
}
