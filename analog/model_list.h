// The rows of the model list: the models (or subcircuits) of a device's
// model file that fit its family, each with its comment.
#pragma once
#include <string>
#include <vector>

#include "analog/model_files.h"
#include "model/ui_seam.h"

struct ObjLib;

struct ModelListRows {
    std::vector<std::string> rows;  // in file order
    int tabStop = 5;                // dialog units: five per character of the longest name
};

// Lists the entries of the text for the model letter and polarity (0: any);
// letter X lists the subcircuits, other letters the ".MODEL" entries
// together with every subcircuit and alias entry. Sets DefaultModelName.
// A damaged text is listed up to its damage; false then.
bool ListModelEntries(const LibraryText& text, char letter, char polarity, ModelListRows* out);

// The rows for the library entry, or without one for the first selected
// device: 0, IDS_MODEL_NOT_SELECTABLE or IDS_MODEL_LIBRARY_UNOPENED. A
// damaged file is listed up to its damage and its message shown once.
int ReadModelListRows(UiHandle owner, const ObjLib* entry, ModelListRows* out);

// The name of a row (its first word) and the clause of a row: "type:" (or
// else "alias:") up to "pkg:", trimmed; empty when there is none or it
// stands at the row's start.
std::string ModelRowName(const std::string& row);
std::string ModelRowClause(const std::string& row);
// The marker of a row's comment ('*', 'x' or 'p'), 0 without one.
char ModelRowMarker(const std::string& row);
