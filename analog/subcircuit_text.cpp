/*
 * Turns a subcircuit entry of a model library into text for editing and puts the edited text back.
 * LoadSubcircuitText finds the entry of the current ModelSelection and rebuilds it line by line,
 * handing back the text and the path it came from. SaveSubcircuitText takes both again: it
 * compares the edited text with the loaded one, runs CheckSubcircuitText on a difference and
 * passes the cleaned entry to the library rewrite. ModelTextChanged is the state both share:
 * loading clears it, and a save that passes the checks sets it.
 */
#include "analog/subcircuit_text.h"

#include <cstring>

#include "analog/analog_state.h"
#include "analog/model_files.h"
#include "analog/model_rewrite.h"
#include "analog/model_selection.h"
#include "analog/model_text.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// The word at the position, up to a blank or the line's end.
std::string WordAt(const std::string& text, size_t at)
{
    while (at < text.size() && IsModelBlank(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsModelBlank(text[end]) && text[end] != '\n' && text[end] != '~') ++end;
    return text.substr(at, end - at);
}

// The entry line's nodes: what follows its name.
std::string NodesOf(const std::string& line)
{
    // Steps over the keyword, the blanks and the name. ".SUBCKT XAMP~ 1 2 3" stops at the '~',
    // which is skipped as well, and leaves "1 2 3".
    size_t i = 0;
    while (i < line.size() && !IsModelBlank(line[i])) ++i;
    while (i < line.size() && IsModelBlank(line[i])) ++i;
    while (i < line.size() && !IsModelBlank(line[i]) && line[i] != '~') ++i;
    if (i < line.size() && line[i] == '~') ++i;
    return TrimModelText(line.substr(i));
}

// Takes the same walk as NodesOf but on the line as the library holds it: a name that ends at '~'
// rather than at a blank marks the default.
bool IsDefaultEntry(const LibraryText& text, size_t line)
{
    const std::string& raw = text.lines[line];
    size_t i = 0;
    while (i < raw.size() && !IsModelBlank(raw[i])) ++i;
    while (i < raw.size() && IsModelBlank(raw[i])) ++i;
    while (i < raw.size() && !IsModelBlank(raw[i]) && raw[i] != '~') ++i;
    return i < raw.size() && raw[i] == '~';
}

}  // namespace

int LoadSubcircuitText(UiHandle owner, std::string* text, std::string* path)
{
    ModelTextChanged = 0;
    if (!ModelSelection.SelectedModelName[0]) return IDS_MODEL_NOT_SELECTABLE;
    LibraryCache cache;
    char name[256];
    const LibraryFile file = OpenDeviceModelFile(cache, owner, name, sizeof name);
    if (!file.IsOpen()) return IDS_MODEL_NOT_FOUND;
    if (ModelFileDamaged(*file.text)) return IDS_MODEL_FILE_DAMAGED;
    const std::string entryName = ModelEntryName();
    LibraryEntry entry;
    std::string redirection;
    LibraryFile found = OpenLibraryEntry(cache, file, &entry, entryName, &redirection, ModelSelection.letter, true);
    if (!found.IsOpen()) return IDS_MODEL_NOT_FOUND;
    // The search can end in another file than the one opened first, and that one has not been
    // checked yet.
    if (found.text != file.text && ModelFileDamaged(*found.text)) return IDS_MODEL_FILE_DAMAGED;
    if (!IsKeywordLine(entry.line, ".SUBCKT")) return IDS_SUBCKT_INVALID;
    const size_t at = found.next - 1;
    const std::vector<std::string>& lines = found.text->lines;
    const std::string above = at > 0 ? TrimModelText(lines[at - 1]) : std::string();
    std::string out = (!above.empty() && above[0] == '*' ? above : std::string()) + "\r\n";
    out += ".SUBCKT " + entryName + (IsDefaultEntry(*found.text, at) ? "~ " : " ") + NodesOf(entry.line) + "\r\n";
    // Nested subcircuits stay in the body: one inner definition takes the depth 1, 2, 1, and only
    // the ".ENDS" that brings it to 0 ends the copy.
    int depth = 1;
    for (size_t i = at + 1; i < lines.size(); ++i) {
        const std::string line = TrimModelText(lines[i]);
        if (IsKeywordLine(line, ".SUBCKT")) ++depth;
        if (IsKeywordLine(line, ".ENDS") && --depth == 0) break;
        out += line + "\r\n";
        if (out.size() > kSubcircuitTextMax) return IDS_SUBCKT_LOAD_MEMORY;
    }
    out += ".ENDS " + entryName;
    if (out.size() > kSubcircuitTextMax) return IDS_SUBCKT_LOAD_MEMORY;
    *text = out;
    *path = found.text->path;
    return 0;
}

int CheckSubcircuitText(const std::string& edited, std::string* name, std::string* entry)
{
    std::string text;
    for (const char c : edited)
        if (c != '\r') text += c;
    // The ".ENDS" search below steps from feed to feed; without a feed at the end its last step
    // would wrap round to 0 and never finish.
    if (text.empty() || text.back() != '\n') text += '\n';
    size_t header = std::string::npos;
    for (size_t line = 0; line < text.size() && header == std::string::npos;) {
        const size_t feed = text.find('\n', line);
        if (IsKeywordLine(text.substr(line, feed - line), ".SUBCKT")) header = line;
        line = feed == std::string::npos ? text.size() : feed + 1;
    }
    if (header == std::string::npos) return IDS_SUBCKT_NO_BEGINNING;
    *name = WordAt(text, header + 7);
    if (name->empty() || (name->at(0) != 'X' && name->at(0) != 'x')) return IDS_SUBCKT_NAME_NOT_X;
    // Each match replaces the one before, so the last ".ENDS" counts and those of nested
    // subcircuits do not disturb the name comparison.
    size_t ends = std::string::npos;
    for (size_t line = header; line < text.size(); line = text.find('\n', line) + 1)
        if (IsKeywordLine(text.substr(line, text.find('\n', line) - line), ".ENDS")) ends = line;
    if (ends == std::string::npos || !SameNameNoCase(WordAt(text, ends + 5).c_str(), name->c_str()))
        return IDS_SUBCKT_NO_ENDING;
    // Lines in front of the comment would only add blank lines to the file.
    const size_t first = text.find_first_not_of('\n');
    *entry = text.substr(first);
    return 0;
}

int SaveSubcircuitText(UiHandle owner, const std::string& edited, const std::string& loaded,
                       const std::string& path, char letter)
{
    // An unchanged text returns before the checks, so ModelTextChanged keeps its value and the
    // library is not touched.
    if (edited == loaded) return 0;
    std::string name, entry;
    const int checked = CheckSubcircuitText(edited, &name, &entry);
    if (checked) return checked;
    ModelTextChanged = 1;
    return ReplaceModelInLibrary(owner, name.c_str(), entry.c_str(), letter, path.c_str());
}
