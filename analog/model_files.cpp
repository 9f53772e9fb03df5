/*
 * Maps a model letter and library name to a file, loads it through a cache and finds entries in
 * it. Opening runs ModelFileName, which writes the shared ModelFilePath or SubcircuitFilePath,
 * then loads that path and checks its kind. A LibraryFile is a small cursor into text the
 * LibraryCache owns, so the cache must outlive it. The shared path also supplies the folder for
 * the next name, and OpenLibraryEntry leaves it on the target of a redirection.
 */
#include "analog/model_files.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "analog/model_text.h"
#include "model/file_layer.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/spice_model_type.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsSubcircuitLetter(char letter) { return letter == 'X' || letter == 'x'; }
char* LibraryPath(char letter) { return IsSubcircuitLetter(letter) ? SubcircuitFilePath : ModelFilePath; }

// The name of an entry line ('.' keyword, blanks, name up to white space or
// '~'), with where it ends; empty for other lines and for a name not
// followed by white space, '~' or the end of the line.
std::string EntryName(const std::string& line, size_t* end)
{
    if (line.empty() || line[0] != '.') return std::string();
    size_t i = 0;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // For ".MODEL QBC547~NPN" the name starts at 7 and end becomes 13, the place of the '~' that
    // FindLibraryEntry blanks out.
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '~') ++i;
    *end = i;
    return line.substr(start, i - start);
}

}  // namespace

void ReadLibraryText(const std::string& bytes, LibraryText* text)
{
    size_t at = 0;
    size_t firstCut = 0;
    bool cut = false;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        size_t length = end - at;
        // The '\r' of a CR LF pair is left out of the line but stays counted in the file offsets
        // kept in starts.
        if (length > 0 && bytes[at + length - 1] == '\r') --length;
        bool first = true;
        // The body runs at least once, so an empty line still gets its place in lines. A line of
        // 150000 bytes becomes pieces of 65536, 65536 and 18928, each with its own start offset.
        do {
            const size_t piece = length < kLibraryLineCap ? length : kLibraryLineCap;
            if (!first && !cut) {
                cut = true;
                firstCut = text->lines.size();
            }
            first = false;
            text->starts.push_back(at);
            text->lines.push_back(bytes.substr(at, piece));
            at += piece;
            length -= piece;
        } while (length > 0);
        // Steps over the '\n'. A file that ends in one leaves at equal to the size, so no empty
        // last line is added.
        at = end + 1;
    }
    // The extra element lets starts[i + 1] be read for the last line too.
    text->starts.push_back(bytes.size());
    text->firstCut = cut ? firstCut : text->lines.size();
    for (size_t i = 0; i < text->lines.size(); ++i) {
        size_t nameEnd;
        const std::string name = EntryName(text->lines[i], &nameEnd);
        // emplace leaves a known name alone, so ".ENDS FOO" does not displace the ".SUBCKT FOO"
        // line before it. Entries inside subcircuits are indexed as well, which is why
        // TopLevelEntry scans for itself.
        if (!name.empty()) text->entries.emplace(name, i);
    }
}

size_t TopLevelEntry(const LibraryText& text, const std::string& name)
{
    int depth = 0;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        if (IsKeywordLine(line, ".ENDS")) {
            // A stray .ENDS must not take the depth below zero, or the entries after it would no
            // longer match at depth 0.
            if (depth > 0) --depth;
            continue;
        }
        size_t nameEnd;
        // Tested before the depth is raised, so a .SUBCKT line itself counts as outside while its
        // body does not.
        if (depth == 0 && EntryName(line, &nameEnd) == name) return i;
        if (IsKeywordLine(line, ".SUBCKT")) ++depth;
    }
    return text.lines.size();
}

namespace {

bool StartsWith(const std::string& line, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    return line.size() >= length && StrNICmp(line.c_str(), keyword, static_cast<int>(length));
}

struct FileTexts {
    int kind, select, missing, invalid;
};

LibraryFile OpenLibraryFile(LibraryCache& cache, UiHandle owner, char letter, const char* name,
                            const FileTexts& t)
{
    // Refused before ModelFileName runs, so the shared path keeps its value for a device without a
    // model letter.
    if (!std::isalpha(static_cast<unsigned char>(letter))) return LibraryFile();
    int status = 0;
    ModelFileName(name, letter, &status);
    if (status == kModelNoFile) return LibraryFile();
    char* path = LibraryPath(letter);
    // A nonzero status means that the user has to pick a file first, which is written into path
    // and loaded in the same round. An empty name goes straight to that dialog; a missing or wrong
    // file sets its message as status, and after Yes the next round asks. Without an owner nothing
    // is asked and the first failure ends the loop.
    for (;;) {
        if (status != 0) {
            if (!owner || !AskFileFromString(owner, t.select, false, path, kFolderPathSize)) return LibraryFile();
        }
        const LibraryText* text = cache.Load(path);
        if (text && CheckModelFile(*text, t.kind)) return LibraryFile{text, 0};
        status = text ? t.invalid : t.missing;
        if (!owner) return LibraryFile();
        if (MessageBoxId(owner, status, kUiYesNo | kUiIconQuestion, path) != kUiIdYes) return LibraryFile();
    }
}

// The lines from..to of the file onto the copy, when there is one.
void CopyLines(const std::vector<std::string>& lines, size_t from, size_t to, std::vector<std::string>* copy)
{
    if (copy && from < to) copy->insert(copy->end(), lines.begin() + static_cast<std::ptrdiff_t>(from),
                                        lines.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

bool IsPlainFileName(const std::string& name)
{
    // The ':' rules out drive names such as "C:Bjt.lib", which hold no slash. ".." is refused
    // anywhere in the name, so "a..b.lib" fails too.
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool LibraryFile::ReadLine(std::string* line)
{
    if (!text || next >= text->lines.size()) return false;
    *line = text->lines[next++];
    return true;
}

const LibraryText* LibraryCache::Load(const std::string& path)
{
    const auto known = files_.find(path);
    if (known != files_.end()) return known->second.get();
    // Failures are remembered as well: a file that could not be read stays null for the life of
    // this cache, even if it appears later.
    if (missing_.count(path)) return nullptr;
    std::string bytes;
    if (LoadWholeFile(path.c_str(), &bytes, kFileModeRead) != kFileOk) {
        missing_[path] = true;
        return nullptr;
    }
    auto text = std::make_unique<LibraryText>();
    text->path = path;
    ReadLibraryText(bytes, text.get());
    // Entries are not removed or replaced, so the pointer stays valid as long as the cache does.
    return (files_[path] = std::move(text)).get();
}

const char* ModelFileName(const char* name, char letter, int* status)
{
    char* path = LibraryPath(letter);
    char folder[kFolderPathSize];
    // The folder must be taken before the end of the function overwrites the same path buffer with
    // the new name.
    DirectoryOf(path, folder);
    const bool quoted = name[0] == '"';
    const char* p = quoted ? name + 1 : name;
    std::string base;
    // Other characters are skipped, not replaced, and ':' ends the name. In a quoted name '.' ends
    // it too, so that the extension can be read from there.
    for (; *p && *p != ':' && !(quoted && *p == '.'); ++p)
        if (IsAlnum(*p) && base.size() < 8) base += Upper(*p);
    std::string extension = IsSubcircuitLetter(letter) ? ".SUB" : ".MOD";
    if (base.empty()) {
        base = "*";
        *status = kModelNameEmpty;
    } else {
        *status = 0;
        if (quoted && *p == '.' && IsAlnum(p[1])) {
            extension = ".";
            // The length of 4 includes the dot, so at most three characters of the extension are
            // kept.
            for (const char* e = p + 1; IsAlnum(*e) && extension.size() < 4; ++e) extension += Upper(*e);
        } else {
            const char* end = name + std::strcspn(name, "~:");
            // Keeps long names that differ in their last digit apart: "TRANSISTOR12" is cut to
            // "TRANSIST" and becomes "TRANSIS2". For a short name such as "BC547" the digit is
            // already the last one.
            if (end > name && std::isdigit(static_cast<unsigned char>(end[-1]))) base.back() = end[-1];
        }
    }
    std::string full = std::string(folder) + base + extension;
    // A quoted name is a file named exactly (a redirection's library id).
    if (*status == 0 && !quoted && !IsSubcircuitLetter(letter) && !FileReadable(full.c_str())) {
        const char* type = SpiceModelType(letter, nullptr, 1);
        if (!type) {
            *status = kModelNoFile;
        } else {
            // Whether the type's file exists is not tested here; OpenLibraryFile finds that out
            // when it loads the path.
            full = std::string(folder) + type + ".MOD";
        }
    }
    CopyString(path, kFolderPathSize, full.c_str());
    return path;
}

bool CheckModelFile(const LibraryText& text, int kind)
{
    for (const std::string& line : text.lines) {
        const bool param = StartsWith(line, ".PARAM ") && line.size() > 7;
        // A .PARAM line counts for either kind by the first letter of its name: ".PARAM XFOO"
        // marks a subcircuit file, ".PARAM QFOO" a model file. The size test keeps line[7] within
        // the text.
        const bool subcircuitParam = param && (line[7] == 'X' || line[7] == 'x');
        if (kind == kModelFileKind && (StartsWith(line, ".MODEL ") || (param && !subcircuitParam))) return true;
        if (kind == kSubcircuitFileKind && (StartsWith(line, ".SUBCKT ") || subcircuitParam)) return true;
    }
    return false;
}

LibraryFile OpenModelFile(LibraryCache& cache, UiHandle owner, char letter, const char* name)
{
    return OpenLibraryFile(cache, owner, letter, name,
                           {kModelFileKind, IDS_SELECT_MODEL_FILE, IDS_MODEL_FILE_MISSING, IDS_MODEL_FILE_INVALID});
}

LibraryFile OpenSubcircuitFile(LibraryCache& cache, UiHandle owner, const char* name)
{
    return OpenLibraryFile(cache, owner, 'X', name,
                           {kSubcircuitFileKind, IDS_SELECT_SUBCKT_FILE, IDS_SUBCKT_FILE_MISSING,
                            IDS_SUBCKT_FILE_INVALID});
}

bool FindLibraryEntry(LibraryFile& file, LibraryEntry* entry, const std::string& name,
                      std::vector<std::string>* copy)
{
    if (!file.text) return false;
    const std::vector<std::string>& lines = file.text->lines;
    const size_t start = std::min(file.next, lines.size());
    const auto first = file.text->entries.find(name);
    size_t at = first == file.text->entries.end() ? lines.size() : first->second;
    size_t nameEnd = 0;
    // The index knows just the first line of a name. If that lies at or after the position it is
    // the answer; if it lies before, a later duplicate has to be searched line by line. A name
    // missing from the index needs no scan.
    if (at < start)
        for (at = start; at < lines.size() && EntryName(lines[at], &nameEnd) != name; ++at) {}
    if (at >= lines.size()) {
        CopyLines(lines, start, lines.size(), copy);
        file.next = lines.size();
        return false;
    }
    // The entry's own description stays with the entry.
    CopyLines(lines, start, at > start && StartsWith(lines[at - 1], "*") ? at - 1 : at, copy);
    // Run again because the indexed path has not set nameEnd.
    EntryName(lines[at], &nameEnd);
    entry->line = lines[at];
    if (nameEnd < entry->line.size()) entry->line[nameEnd] = ' ';
    entry->previous = at >= 1 ? lines[at - 1] : std::string();
    entry->before = at >= 2 ? lines[at - 2] : std::string();
    file.next = at + 1;
    return true;
}

LibraryFile OpenLibraryEntry(LibraryCache& cache, LibraryFile file, LibraryEntry* entry,
                             const std::string& name, std::string* redirection, char letter, bool rename,
                             std::vector<std::string>* copy)
{
    if (!FindLibraryEntry(file, entry, name, copy)) return LibraryFile();
    const int at = FindWord("FILE:", entry->line.c_str());
    if (at <= 0) return file;
    char fileName[kFolderPathSize];
    CopyString(fileName, entry->line.c_str() + at + 5);
    TrimSpaces(fileName);
    // Tested before the name is joined to the folder, so a refused name leaves the shared path
    // unchanged.
    if (!IsPlainFileName(fileName)) return LibraryFile();
    *redirection = std::string(1, letter) + "\"" + fileName;
    char* path = LibraryPath(letter);
    char folder[kFolderPathSize];
    DirectoryOf(path, folder);
    CopyString(path, kFolderPathSize, (std::string(folder) + fileName).c_str());
    LibraryFile target{cache.Load(path), 0};
    LibraryEntry found;
    // "QBC547" is looked up as "BC547" in the target, so a name of one letter has nothing left to
    // find. A FILE: clause in the line found there is not followed.
    if (name.size() < 2 || !FindLibraryEntry(target, &found, name.substr(1))) return LibraryFile();
    entry->line = found.line;
    entry->before = found.before;
    if (rename) {
        const int word = FindWord(name.c_str() + 1, entry->line.c_str());
        // Puts the letter back in front of the name within the line, so "BC547" reads "QBC547"
        // again.
        if (word >= 0) entry->line.insert(static_cast<size_t>(word), 1, name[0]);
    }
    return target;
}

void ParseAliasClause(const char* parameters, char* libraryName, size_t size)
{
    // Emptied first, so that the early returns below give an empty name.
    if (size) libraryName[0] = '\0';
    if (!parameters) return;
    const int at = FindWord("alias:", parameters);
    if (at < 0) return;
    const char* p = parameters + at + 6;
    // The test keeps the pointer on the terminator when the text ends right after "alias:".
    if (*p) ++p;  // the model letter
    std::string name;
    while (IsAlnum(*p)) name += *p++;
    // A library named after '|' replaces the name collected so far and runs to the next blank, so
    // it may hold characters other than letters and digits.
    if (*p == '|') {
        name.clear();
        for (++p; *p && !IsBlank(*p); ++p) name += *p;
    }
    CopyString(libraryName, size, name.c_str());
}
