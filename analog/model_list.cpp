/*
 * Turns the text of a SPICE library file into list rows of name, tab, marker and comment, and
 * takes such rows apart again. ReadModelListRows learns the wanted family through the global
 * ModelSelection, opens the matching file and hands its text to ListModelEntries. That walks the
 * lines, cuts the entries with CutEntryLine, filters them with Fits and lets AddRows write the
 * rows. DefaultModelName is cleared on the way and takes the name of an entry marked with '~'. The
 * ModelRow functions rely on the layout AddRows writes, so both must change together.
 */
#include "analog/model_list.h"

#include <cctype>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/model_rewrite.h"
#include "analog/model_selection.h"
#include "analog/model_text.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A comment line's text after its '*', without trailing blanks; empty when
// nothing else stands on it.
std::string CommentText(const std::string& line)
{
    // The line must start with '*', so a last position of 0 means that nothing but the star is
    // there. Blanks after the star stay: "* NPN  " gives " NPN".
    const size_t last = line.find_last_not_of(" \t");
    return last == 0 ? std::string() : line.substr(1, last);
}

// An entry line cut into its keyword, name, default mark and type word.
struct EntryLine {
    std::string keyword, name, type;
    bool isDefault = false;
};

// ".MODEL QBC547~ NPN (" gives the keyword ".MODEL", the name "QBC547", the default mark and the
// type "NPN". The '~' counts only directly after the name; parts that are not on the line stay
// empty.
EntryLine CutEntryLine(const std::string& line)
{
    EntryLine entry;
    size_t i = 0;
    while (i < line.size() && !IsModelBlank(line[i])) entry.keyword += line[i++];
    while (i < line.size() && IsModelBlank(line[i])) ++i;
    while (i < line.size() && !IsModelBlank(line[i]) && line[i] != '~') entry.name += line[i++];
    if (i < line.size() && line[i] == '~') {
        entry.isDefault = true;
        ++i;
    }
    while (i < line.size() && IsModelBlank(line[i])) ++i;
    while (i < line.size() && !IsModelBlank(line[i])) entry.type += line[i++];
    return entry;
}

// The comment's rows: one per "pkg:" clause, each the text before the
// first clause with that clause; the comment itself without a clause.
std::vector<std::string> PackageVariants(const std::string& comment)
{
    std::vector<size_t> clauses;
    for (size_t at = comment.find("pkg:"); at != std::string::npos; at = comment.find("pkg:", at + 4))
        clauses.push_back(at);
    // With fewer than two clauses the comment passes through untrimmed. "Amp pkg:A pkg:B" gives
    // the two rows "Amp pkg:A" and "Amp pkg:B".
    if (clauses.size() < 2) return {comment};
    std::vector<std::string> variants;
    const std::string head = comment.substr(0, clauses[0]);
    for (size_t i = 0; i < clauses.size(); ++i) {
        const size_t end = i + 1 < clauses.size() ? clauses[i + 1] : comment.size();
        variants.push_back(TrimModelText(head + comment.substr(clauses[i], end - clauses[i])));
    }
    return variants;
}

struct ListingMode {
    char letter, polarity;
    bool subcircuits;
};

// The name must not be empty. Alias entries ('A') pass for any device, and so do subcircuits ('X')
// in a model listing. Polarity is compared with the first letter of the type, so 'N' takes NPN as
// well as NMOS; .PARAM entries carry no type and skip that test.
bool Fits(const ListingMode& mode, const EntryLine& entry, bool param)
{
    const char first = entry.name[0];
    if (first == 'A' || (!mode.subcircuits && first == 'X')) return true;
    if (first != mode.letter) return false;
    return !mode.polarity || param || Upper(entry.type.empty() ? '\0' : entry.type[0]) == mode.polarity;
}

void AddRows(const EntryLine& entry, char marker, const std::string& comment, ModelListRows* out)
{
    std::string text = comment;
    if (text.empty() && marker == 'x') text = "Subcircuit";
    // The first character is the family letter of the entry and is not shown.
    const std::string name = entry.name.substr(1);
    if (text.empty()) {
        out->rows.push_back(name);
    } else {
        // A comment after '*' keeps the blanks of its line, while 'x' and 'p' get a blank before a
        // letter: "AMP", tab, "x Subcircuit".
        const bool spaced = marker != '*' && std::isalpha(static_cast<unsigned char>(text[0]));
        for (const std::string& variant : PackageVariants(text))
            out->rows.push_back(name + "\t" + marker + (spaced ? " " : "") + variant);
    }
    const int stop = 5 * static_cast<int>(name.size()) + 5;
    if (stop > out->tabStop) out->tabStop = stop;
}

}  // namespace

bool ListModelEntries(const LibraryText& text, char letter, char polarity, ModelListRows* out)
{
    const ListingMode mode{letter, polarity, letter == 'X'};
    const char* sought = mode.subcircuits ? ".SUBCKT" : ".MODEL";
    const ModelFileFault fault = FindModelFileFault(text);
    // The fault line counts from 1, so the entries before it are still listed and the damaged line
    // is not.
    const size_t end = fault.fault ? fault.line - 1 : text.lines.size();
    DefaultModelName.clear();
    int depth = 0;
    for (size_t i = 0; i < end; ++i) {
        const std::string& line = text.lines[i];
        if (line.empty() || line[0] != '.') continue;
        const EntryLine entry = CutEntryLine(line);
        const bool opens = SameWordNoCase(entry.keyword, ".SUBCKT");
        // Inside a subcircuit just the nesting is counted, so models local to its body do not
        // become rows of the list.
        if (depth > 0) {
            if (opens) ++depth;
            else if (SameWordNoCase(entry.keyword, ".ENDS")) --depth;
            continue;
        }
        // Set before any filter below can skip the entry; otherwise the body of a subcircuit that
        // is not shown would be listed.
        if (opens) depth = 1;
        const bool param = SameWordNoCase(entry.keyword, ".PARAM");
        char marker = opens && !mode.subcircuits ? 'x' : '*';
        if (!SameWordNoCase(entry.keyword, sought) && !param && marker != 'x') continue;
        if (entry.name.empty()) continue;
        // Taken before the family filter; with several marked entries the last one stands.
        if (entry.isDefault) DefaultModelName = entry.name.substr(1);
        if (param) marker = Upper(entry.name[0]) == 'X' ? 'x' : 'p';
        if (!Fits(mode, entry, param)) continue;
        const std::string& above = i > 0 ? text.lines[i - 1] : std::string();
        // A comment belongs to an entry only when it stands on the line directly above it.
        const std::string comment = !above.empty() && above[0] == '*' ? CommentText(above) : std::string();
        // In a subcircuit listing the marker is '*' up to here; with 'x' AddRows puts "Subcircuit"
        // in place of the lacking comment.
        if (opens && comment.empty()) marker = 'x';
        AddRows(entry, marker, comment, out);
    }
    return fault.fault == 0;
}

int ReadModelListRows(UiHandle owner, const ObjLib* entry, ModelListRows* out)
{
    char name[256];
    char letter;
    const int kind = GetDeviceModelKind(entry, &ModelSelection, name, sizeof name, &letter);
    if (kind) return kind;
    LibraryCache cache;
    // Read after GetDeviceModelKind, which is given ModelSelection to work on.
    const char modelLetter = ModelSelection.letter;
    const LibraryFile file = modelLetter == 'X' ? OpenSubcircuitFile(cache, owner, name)
                                                : OpenModelFile(cache, owner, modelLetter, name);
    if (!file.IsOpen()) return IDS_MODEL_LIBRARY_UNOPENED;
    // Damage still ends in 0, since the rows before it are usable.
    if (!ListModelEntries(*file.text, modelLetter, ModelSelection.polarity, out)) {
        ModelFileDamaged(*file.text);
        ShowModelFileMessage(owner, IDS_MODEL_FILE_DAMAGED);
    }
    return 0;
}

std::string ModelRowName(const std::string& row)
{
    const size_t end = row.find_first_of(" \t");
    return row.substr(0, end);
}

std::string ModelRowClause(const std::string& row)
{
    int at = FindWord("type:", row.c_str());
    if (at < 0) at = FindWord("alias:", row.c_str());
    // "Q1", tab, "* type:NPN pkg:T" gives "type:NPN"; the alias clause is looked for only when
    // there is no type clause.
    if (at <= 0) return std::string();
    std::string clause = row.substr(static_cast<size_t>(at));
    const size_t pkg = clause.find("pkg:");
    if (pkg != std::string::npos) clause.erase(pkg);
    return TrimModelText(clause);
}

char ModelRowMarker(const std::string& row)
{
    const size_t tab = row.find('\t');
    return tab != std::string::npos && tab + 1 < row.size() ? row[tab + 1] : '\0';
}
