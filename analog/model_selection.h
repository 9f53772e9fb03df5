// Which model file and model family belong to a device: the model letter,
// the polarity and the library name that picks its file.
#pragma once
#include <cstddef>

#include "analog/analog_state.h"
#include "analog/model_files.h"
#include "model/ui_seam.h"

struct ObjLib;

// Fills the selection's polarity and model letter and the model name (the
// "alias:" library of the parameters, else the entry's name without a
// trailing '~') for the library entry, or without one for the first
// selected device; letter gets the SPICE letter as it stands. 0, or
// IDS_MODEL_NOT_SELECTABLE when the device takes no model.
int GetDeviceModelKind(const ObjLib* entry, ModelSelectionState* selection, char* name, size_t size,
                       char* letter);

// The model file of the first selected device (its subcircuit file for
// SPICE letter X), or without a selected device the file of the selected
// model's letter and name; the user is asked for the file when it is
// missing. name gets the model name the file was chosen by. The file's
// text is read through the cache and nothing stays open; a closed file
// when there is none.
LibraryFile OpenDeviceModelFile(LibraryCache& cache, UiHandle owner, char* name, size_t size);
// As OpenDeviceModelFile, without a selected device by the given model
// letter (X: the subcircuit file) and the selected model's name.
LibraryFile OpenSelectedModelFile(LibraryCache& cache, UiHandle owner, char letter, char* name, size_t size);
