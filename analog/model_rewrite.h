// The one rewrite of a SPICE model or subcircuit file: an entry replaced,
// deleted or appended through "MODEL.TMP" beside the file, and the check
// that refuses to rewrite (or list) a damaged file.
#pragma once
#include <cstddef>
#include <string>

#include "analog/model_files.h"
#include "model/ui_seam.h"

// The deepest nesting of ".SUBCKT" blocks a model file may hold.
constexpr int kMaxSubcircuitDepth = 16;

// The first damage of a model file: its line (from 1) and the fault's text
// id (IDS_MODEL_FAULT_...); fault 0 for a sound file. A damaged file is
// listed up to the damaged line and never rewritten.
struct ModelFileFault {
    size_t line = 0;
    int fault = 0;
};
ModelFileFault FindModelFileFault(const LibraryText& text);

// The damage the last check of a file found, and that file, for the
// message that names them.
extern ModelFileFault LastModelFileFault;
extern std::string LastModelFilePath;

// Whether the text is damaged; when it is, the fault is kept for
// ShowModelFileMessage.
bool ModelFileDamaged(const LibraryText& text);

// Shows message id of the model functions (the damaged-file message with
// the file, line and fault last found). Returns the message box's answer.
int ShowModelFileMessage(UiHandle owner, int id);

// Puts the entry's new text (lines ending in "\n" or "\r\n"; the first may
// be its '*' comment) in place of the entry named exactly name in the
// model file at path, removes the entry when text is null, or appends the
// text when the file has no such entry. Without a path the first selected
// device's file is used. The file keeps its line ends. Returns 0 or a
// message id: IDS_DEFAULT_MODEL_KEPT, IDS_MODEL_LIBRARY_UNOPENED (nothing
// written, no temporary file left), IDS_MODEL_NOT_IN_SELECTED_FILE,
// IDS_MODEL_FILE_READ_ONLY (the new contents stay in "MODEL.TMP") or
// IDS_MODEL_FILE_DAMAGED.
int ReplaceModelInLibrary(UiHandle owner, const char* name, const char* text, char letter, const char* path);
