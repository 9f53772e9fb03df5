/*
 * Turns one string-table text into a file dialog. The text is loaded, split at its tab into title
 * and filter, and passed with the caller's path buffer through the user-interface seam. The dialog
 * record borrows pointers into local buffers, so they must outlive the call.
 */
#include "model/file_question.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "model/messages.h"
#include "model/string_table.h"
#include "model/text_helpers.h"

void SplitFileDialogText(const char* text, FileDialogText* out)
{
    out->title[0] = '\0';
    out->defaultExt[0] = '\0';
    const char* tab = std::strchr(text, '\t');
    const char* filter = text;
    if (tab) {
        const size_t length = static_cast<size_t>(tab - text);
        CopyString(out->title, length + 1 < sizeof out->title ? length + 1 : sizeof out->title, text);
        filter = tab + 1;
    }
    // The filter leaves room for the list's second terminating zero.
    size_t length = std::strlen(filter);
    if (length > sizeof out->filter - 2) length = sizeof out->filter - 2;
    std::memcpy(out->filter, filter, length);
    // With '|' last, "Text|*.txt|" becomes "Text", NUL, "*.txt", NUL, and the extra NUL ends the
    // list. An empty filter gets both NULs and filterSize 2.
    const char separator = length ? filter[length - 1] : '\0';
    for (size_t i = 0; i < length; ++i)
        if (out->filter[i] == separator) out->filter[i] = '\0';
    out->filter[length] = '\0';
    out->filter[length + 1] = '\0';
    out->filterSize = length + 2;

    // The first entry is its text and its pattern: "*." then letters.
    const char* firstText = out->filter;
    const char* firstPattern = firstText + std::strlen(firstText) + 1;
    for (const char* p : {firstText, firstPattern}) {
        // An empty filter has no entry, so the scan stops before reading past the list's end.
        if (p >= out->filter + length) break;
        const char* star = std::strstr(p, "*.");
        // "*.*" has no letter after the dot and leaves defaultExt empty; "*.html" gives "htm".
        if (!star || !std::isalpha(static_cast<unsigned char>(star[2]))) continue;
        size_t n = 0;
        while (n < 3 && std::isalpha(static_cast<unsigned char>(star[2 + n]))) {
            out->defaultExt[n] = star[2 + n];
            ++n;
        }
        out->defaultExt[n] = '\0';
        break;
    }
}

bool AskFileFromString(UiHandle owner, int stringId, bool save, char* path, size_t size,
                       const char* initialDir, const char* defaultExt)
{
    char text[kMessageTextSize];
    LoadStringText(stringId, text, sizeof text);
    FileDialogText parts;
    SplitFileDialogText(text, &parts);
    if (!defaultExt && parts.defaultExt[0]) defaultExt = parts.defaultExt;
    UiFileDialog dialog{owner,      save,       parts.title[0] ? parts.title : nullptr,
                        parts.filter, defaultExt, initialDir,
                        save ? kOfnSaveFlags : kOfnOpenFlags, path, size};
    // No dialog function installed, a cancelled dialog and an empty path all count as no choice.
    return Ui.AskFileName && Ui.AskFileName(&dialog) != 0 && path[0];
}
