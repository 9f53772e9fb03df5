// The text of a subcircuit as the Subcircuit Data editor shows it, and the
// checks of an edited text before it goes back into its file.
#pragma once
#include <cstddef>
#include <string>

#include "model/ui_seam.h"

// Longest subcircuit text the editor holds.
constexpr size_t kSubcircuitTextMax = 8196;

// The selected subcircuit's text and the file it was read from: its comment
// line (empty when the line above is none), the ".SUBCKT" header with the
// letter, the name (with the default's '~') and the nodes, the body lines
// trimmed, and ".ENDS" with the name; lines end in CR LF but the last. 0,
// or IDS_MODEL_NOT_SELECTABLE, IDS_MODEL_NOT_FOUND, IDS_SUBCKT_INVALID,
// IDS_SUBCKT_LOAD_MEMORY or IDS_MODEL_FILE_DAMAGED.
int LoadSubcircuitText(UiHandle owner, std::string* text, std::string* path);

// Checks an edited text: puts the name after ".SUBCKT" into name and the
// text without CR, ending in a line feed, into entry. 0, or
// IDS_SUBCKT_NO_BEGINNING, IDS_SUBCKT_NAME_NOT_X or IDS_SUBCKT_NO_ENDING.
int CheckSubcircuitText(const std::string& edited, std::string* name, std::string* entry);

// Writes an edited text into the file it was read from unless it equals
// the loaded one; a changed name adds a new entry. 0 or the message id of
// the check or the rewrite.
int SaveSubcircuitText(UiHandle owner, const std::string& edited, const std::string& loaded,
                       const std::string& path, char letter);
