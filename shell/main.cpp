/*
 * Hands the whole run to RunPcxPaint, whose result becomes the exit status.
 */
#include "shell/testicon.h"

int main() { return RunPcxPaint(); }
