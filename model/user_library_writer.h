// Rewriting a user library with the open macro saved into it, or with a
// macro deleted from it.
#pragma once
#include "model/file_layer.h"
#include "model/ui_seam.h"

// The temporary library every rewrite builds beside the library.
constexpr const char* kUserLibTempName = "USERLIB.TMP";

// Saves the open macro (deleteMode 0) under macroName, or under its own
// name when macroName is empty, or deletes the macro of that name
// (deleteMode 1). Every other entry keeps its bytes; the library is
// replaced only once the new one is complete. With reloadFlags 1 the
// libraries are read again afterwards. Returns null, or the text the
// caller shows.
const char* SaveMacroToUserLib(UiHandle owner, int reloadFlags, FileRecord* library, int deleteMode,
                               const char* macroName, int mustExist);
