/*
 * Keeps the caller's two pointers, not copies, so later queries read current values and that
 * storage must stay alive.
 */
#include "kit/docstate.h"

#include "kit/internal.h"

namespace {

const char* Name = nullptr;
const unsigned char* SavedFlag = nullptr;

}  // namespace

void kit_watch_document(const char* name, const unsigned char* saved) {
  Name = name;
  SavedFlag = saved;
}

namespace kit {

const char* document_name() { return Name != nullptr ? Name : ""; }
// Without a registered flag, nothing counts as unsaved.
bool document_unsaved() { return SavedFlag != nullptr && *SavedFlag == 0; }

}  // namespace kit
