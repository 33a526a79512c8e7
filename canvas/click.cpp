/*
 * Carries the pressed button from the dispatcher to the tool, zero before the first Set.
 */
#include "canvas/click.h"

CurrentClick __gz;

void CurrentClick::Set(int _z) { z = _z; }

void CurrentClick::Get(int& _z) { _z = z; }
