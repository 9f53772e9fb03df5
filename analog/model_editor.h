// The model editor's form: what it shows of the selected model (its rows,
// title, name and description), and the entry OK writes for it. The dialog
// shows the form; the rewrite of the model file is the model selection's.
#pragma once
#include <string>

#include "analog/model_files.h"
#include "analog/model_params.h"

struct ModelEditorForm {
    ParamList list;
    std::string title, name, description;
    int first = 0, last = 0;
    bool alias = false;
};

// What opening gives besides 0 (shown): the selected model's letter has no
// parameter table (the subcircuit editor takes it).
constexpr int kModelHasNoTable = 3;

// Fills the form for ModelSelection's model from its open model file (the
// editor's globals are reset first). Returns 0, kModelHasNoTable, or the
// message that refuses it (no model selected, model not in the file).
// Faults of the model's line are shown to owner.
int OpenModelEditor(ModelEditorForm* form, LibraryCache& cache, LibraryFile file, UiHandle owner);

// What OK does with the typed name and description: refuse them (message),
// close with nothing to write (write false), or write text as entry.
struct ModelEditorSave {
    int message = 0;
    bool write = false;
    std::string entry, text, name;
};
ModelEditorSave AcceptModelEditor(ModelEditorForm* form, const char* typedName, const char* typedDescription);
// After the rewrite succeeded: the saved name becomes the selection, and a
// changed model tells the selection to reload its list.
void CommitModelEditorSave(const ModelEditorSave& save);
