// The program's working files in its folder, under the names their owners
// write them with: the screen under an open menu or box, the clipboard and
// what a paste covers, the undo and redo rings. A run killed outright leaves
// them behind, and the next start in the folder removes them.
#pragma once

constexpr const char* MenuUnderFile = "mnusav.pcx";
constexpr const char* BoxUnderFile = "dlgtmp.pcx";
constexpr const char* ClipboardFile = "CopyBuf.pcx";
constexpr const char* PasteUnderFile = "PasteTmp.pcx";
// Resize and Rotate once went through this file; a folder an older run was
// killed in may still hold it.
constexpr const char* OldTransformFile = "tempp.dat";

// Slot i of each ring keeps its snapshot in the format with i.
constexpr int UndoSlots = 24;
constexpr const char* UndoFileFormat = "Undo%d.pcx";
constexpr const char* RedoFileFormat = "Redo%d.pcx";
