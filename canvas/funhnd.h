// The tool dispatcher: a press in the drawing area to the current tool.
// It includes the history, the selection and the click it works on, for
// the callers that use them together.
#pragma once
#include "canvas/click.h"
#include "canvas/selection.h"
#include "canvas/undo.h"
#include "tools/tooltable.h"

typedef void (*Function)();

class FunctionHandler {
 public:
  ToolFunction F[ToolCount];  // the tool table's functions
  unsigned char Held;         // a one-shot tool acted and the button is still down

  FunctionHandler();
  // One poll; Tool is the tool bar's current tool.
  void Handler(int Tool);
  unsigned char Range(unsigned x, unsigned y);
};
