// The program's file questions: the Open or Save dialog that a string-table
// text describes, "title\tfilter", asked through the user-interface seam.
#pragma once
#include <cstddef>

#include "model/ui_seam.h"

// A file string split up. The text before the tab is the title (none when
// empty), the rest the filter, whose separator is its last character; the
// default extension is the first "*." of the first entry followed by a
// letter (up to three letters). A text without a tab is all filter.
struct FileDialogText {
    char title[128];
    char filter[512];   // pairs "text\0pattern\0", ended by a second NUL
    size_t filterSize;  // bytes used, both final NULs included
    char defaultExt[4];
};
void SplitFileDialogText(const char* text, FileDialogText* out);

// Asks for a file with the Open (save false) or the Save dialog of the
// string stringId: the Open dialog takes only a file that exists, the Save
// dialog asks before it replaces one. path proposes a name (in initialDir
// when that is given) and receives the choice; defaultExt replaces the
// string's default extension when given. True when the user chose a file.
bool AskFileFromString(UiHandle owner, int stringId, bool save, char* path, size_t size,
                       const char* initialDir = nullptr, const char* defaultExt = nullptr);
