/*
 * Writes the definitions of the models and subcircuits a netlist uses, taking them from the
 * comma-separated list in state.usedModels. Each entry is split into library and model, looked up
 * through one shared LibraryCache, given a comment heading and handed to CopyModelText. A failed
 * lookup sets a bit in state.problemMask and the walk goes on with the next entry; state.fileError
 * ends it early.
 */
#include "analog/model_section.h"

#include <cctype>
#include <cstring>
#include <string>

#include "analog/model_copy.h"
#include "analog/model_files.h"
#include "analog/netlist_state.h"
#include "analog/netlist_writer.h"
#include "analog/used_models.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// Separate bits, so faults of different entries can stand together in problemMask.
constexpr uint32_t kProblemModelMissing = 0x100;
constexpr uint32_t kProblemSubcircuitMissing = 0x200;
constexpr uint32_t kProblemLibraryFile = 0x400;

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The devices whose line names the missing entry.
void SelectUsers(char letter, const std::string& library, const std::string& model)
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Level != 0 || !d->Strings || !d->Lib || d->Lib->Source == kSourceUserMacro) continue;
        if (d->SpiceLetter != letter || library != d->Lib->Name) continue;
        const char* label = GetLabelValue(d);
        if (!label || !label[0] || model.size() < 2) continue;
        // The label is compared with the model text past its first character. The length test
        // comes first because a comparison of only that many characters would let "QN1" match the
        // label "N12".
        if (std::strlen(label) == model.size() - 1 &&
            StrNICmp(label, model.c_str() + 1, static_cast<int>(model.size() - 1)))
            SelectDeviceOrOwner(d);
    }
}

void ReportMissing(NetlistState& state, bool subcircuit, const std::string& model)
{
    char format[kMessageTextSize];
    const int id = subcircuit ? IDS_SUBCKT_NOT_IN_FILE : IDS_MODEL_NOT_IN_FILE;
    const std::string name = Upper(model);
    // Without the format text nothing goes into the netlist; only the plain message is shown.
    if (!LoadStringText(id, format, sizeof format)) {
        MessageBoxId(state.owner, IDS_MODEL_NOT_IN_LIBRARY, kUiOk | kUiIconHand, name.c_str());
        return;
    }
    const MessageArg args[] = {name.c_str(), subcircuit ? SubcircuitFilePath : ModelFilePath};
    char line[kMessageTextSize];
    FormatMessageTextWith(line, sizeof line, format, args, 2);
    WriteNetlistText(state, line);
    // The same text as a message: without "* (" and ")", the file named on
    // a line of its own.
    std::string shown = std::strlen(line) > 4 ? line + 4 : "";
    shown.erase(shown.size() >= 3 ? shown.size() - 3 : 0);
    const size_t selected = shown.find("selected");
    // The character after the eight letters of "selected" becomes the line break: with the word at
    // 10, position 18 is overwritten. The size test covers a text that ends with the word.
    if (selected != std::string::npos && selected + 8 < shown.size()) shown[selected + 8] = '\r';
    MessageBoxId(state.owner, IDS_LOAD_ERROR, kUiOk | kUiIconExclamation, shown.c_str());
}

// "#index" after the model name in the entry line of a definition with its
// own parameters.
void NameWithIndex(std::string& line, const std::string& model, int index)
{
    // With model "XAMP" and index 3, ".SUBCKT XAMP 1 2" is matched at 8 and "#3" goes in at 12,
    // giving ".SUBCKT XAMP#3 1 2". A match at 0 is ignored, like no match.
    const int at = FindWord(model.c_str(), line.c_str());
    if (at <= 0) return;
    line.insert(static_cast<size_t>(at) + model.size(), "#" + std::to_string(index));
}

void CopyEntry(NetlistState& state, LibraryCache& cache, const std::string& entry)
{
    const char letter = entry.empty() ? 0 : entry[0];
    const bool subcircuit = letter == 'X' || letter == 'x';
    // "Xlib|XAMP{R=1}" gives head "Xlib", library "lib", model "XAMP" and parameters "{R=1}". The
    // braces must be off the name before the lookup.
    const size_t bar = entry.find('|');
    const std::string head = entry.substr(0, bar);
    const std::string library = head.size() > 1 ? head.substr(1) : std::string();
    LibraryFile file = subcircuit ? OpenSubcircuitFile(cache, state.owner, library.c_str())
                                  : OpenModelFile(cache, state.owner, letter, library.c_str());
    if (!file.IsOpen()) {
        state.problemMask |= kProblemLibraryFile;
        return;
    }
    if (bar == std::string::npos) {
        state.problemMask |= kProblemSubcircuitMissing;
        return;
    }
    std::string model = entry.substr(bar + 1);
    std::string parameters;
    if (!model.empty() && model.back() == '}') {
        const size_t brace = model.find('{');
        parameters = model.substr(brace);
        model.erase(brace);
    }
    LibraryEntry found;
    std::string redirection;
    // The returned file replaces the library opened above, so the copy reads from the file this
    // lookup gives.
    file = OpenLibraryEntry(cache, file, &found, model, &redirection, letter, true);
    if (!file.IsOpen()) {
        state.problemMask |= subcircuit ? kProblemSubcircuitMissing : kProblemModelMissing;
        SelectUsers(letter, library, model);
        ReportMissing(state, subcircuit, model);
        return;
    }
    std::string description = found.previous;
    if (!description.empty() && description[0] == '*') description[0] = ' ';
    const size_t first = description.find_first_not_of(" \t");
    description = first == std::string::npos ? std::string() : description.substr(first);
    // On an empty description the search gives npos, which wraps to 0 when 1 is added, so the
    // erase is harmless.
    description.erase(description.find_last_not_of(" \t") + 1);
    WriteNetlistText(state, ("\r\n*" + model.substr(1) + " " + description + "\r\n").c_str());
    if (!parameters.empty()) {
        int index = 0;
        // The index is asked for with the whole entry, parameters included, and goes into
        // found.line before CopyModelText receives that line.
        AddUsedModel(kUsedModelListSize, state.usedModels, entry.c_str(), &index);
        NameWithIndex(found.line, model, index);
    }
    const std::string libraryId = redirection.empty() ? head : redirection;
    state.problemMask |= CopyModelText(file, state, model.c_str(), found.line, state.usedModels,
                                       libraryId.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                       found.before.c_str());
}

}  // namespace

void WriteModelSection(NetlistState& state)
{
    if (!state.usedModels[0]) return;
    char heading[128];
    LoadStringText(IDS_MODELS_USED, heading, sizeof heading);
    WriteNetlistText(state, heading);
    LibraryCache cache;
    // The list grows while it is copied (nested subcircuits): walk it by
    // position, re-reading its length each time.
    for (size_t at = 0; state.usedModels[at] && !state.fileError;) {
        const char* comma = std::strchr(state.usedModels + at, ',');
        const size_t length = comma ? static_cast<size_t>(comma - (state.usedModels + at))
                                    : std::strlen(state.usedModels + at);
        // The entry is copied out because the list can change during CopyEntry.
        const std::string entry(state.usedModels + at, length);
        // In "Qa|Qb,Xc|Xd" the first entry has length 5 and moves at to 6, past the comma; the
        // second moves it to 11, the end.
        at += length + (comma ? 1 : 0);
        CopyEntry(state, cache, entry);
    }
}
