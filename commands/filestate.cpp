/*
 * Starts the program with an unnamed picture that counts as saved.
 */
#include "commands/menufun.h"

char MFileName[128] = "";
unsigned char Saved = 1;
