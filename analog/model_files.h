// The SPICE model (.MOD) and subcircuit (.SUB) library files of the model
// folder: which file a device's model lives in, the entries in it, and the
// "FILE:" redirections into other files. A file is read once per netlist
// into a LibraryCache that indexes its entry lines.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ui_seam.h"

// Longest line a library file keeps whole; longer ones go on as a second
// line.
constexpr size_t kLibraryLineCap = 64 * 1024;

constexpr int kModelFileKind = 7;
constexpr int kSubcircuitFileKind = 8;

struct LibraryText {
    std::string path;
    std::vector<std::string> lines;  // without their line ends
    // Where each line begins in the file's bytes (one more: the file's
    // length), and the first line that goes on a line cut at
    // kLibraryLineCap (the number of lines when none was cut).
    std::vector<size_t> starts;
    size_t firstCut = 0;
    // Entry name -> the first line that defines it.
    std::unordered_map<std::string, size_t> entries;
};

// A library file opened for reading: its text and the next line.
struct LibraryFile {
    const LibraryText* text = nullptr;
    size_t next = 0;
    bool IsOpen() const { return text != nullptr; }
    // The next line; false at the end.
    bool ReadLine(std::string* line);
};

// Splits a library file's bytes into the text's lines and indexes its
// entry lines.
void ReadLibraryText(const std::string& bytes, LibraryText* text);

// The first line of the entry of that name outside every subcircuit, as
// the model lists show the file; the number of lines when there is none.
size_t TopLevelEntry(const LibraryText& text, const std::string& name);

// The files one netlist reads, each read and indexed once.
class LibraryCache {
public:
    // The file's text, or null when it cannot be read.
    const LibraryText* Load(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<LibraryText>> files_;
    std::map<std::string, bool> missing_;
};

// ModelFileName's status besides 0: the name has no letter or digit (the
// path ends in "*" and the caller asks the user), or a model letter whose
// own file and type file are both missing.
constexpr int kModelNameEmpty = 1;
constexpr int kModelNoFile = -1;

// Puts into ModelFilePath (SubcircuitFilePath for letter X or x) the
// library file of the name: its letters and digits, upper-cased, at most 8,
// with a long name's final digit kept; ".MOD" or ".SUB", or a quoted name's
// own extension ('"Bjt.lib' gives BJT.LIB). A model file that does not
// exist gives way to the file of the letter's model type (NPN.MOD for Q), except
// under a quoted name.
const char* ModelFileName(const char* name, char letter, int* status);

// Whether the text is a model file (kModelFileKind) or a subcircuit file
// (kSubcircuitFileKind).
bool CheckModelFile(const LibraryText& text, int kind);

// The model file of the letter and library name, or the subcircuit file of
// the name, through the cache. With an owner the user is asked for another
// file when it is missing or not of its kind; without one, a closed file.
LibraryFile OpenModelFile(LibraryCache& cache, UiHandle owner, char letter, const char* name);
LibraryFile OpenSubcircuitFile(LibraryCache& cache, UiHandle owner, const char* name);

// Whether a "FILE:" clause names a file in the library's own folder (no
// folder part, no "..").
bool IsPlainFileName(const std::string& name);

// The three lines around an entry: the entry line, the description line
// above it and the line above that (the defaults).
struct LibraryEntry {
    std::string line, previous, before;
};

// Finds the entry line of name (compared exactly; the name ends at white
// space or '~', and a '~' becomes a blank) from the file's position on; the
// file is left after it. False at the end of the file. A copy, when given,
// receives the lines passed over in front of the entry, except a '*'
// comment directly above it (the entry's description), or every line to
// the end when the entry is missing: what a rewrite of the file keeps.
bool FindLibraryEntry(LibraryFile& file, LibraryEntry* entry, const std::string& name,
                      std::vector<std::string>* copy = nullptr);

// As FindLibraryEntry, following one "FILE:" redirection in the entry line
// into the file it names in the same folder, where the entry is looked up
// without its first letter; redirection gets the letter, '"' and the file
// name. With rename the entry line found there carries the full name again.
// A closed file when the entry or the file cannot be found or the name is
// not a plain file name. A copy receives what FindLibraryEntry copies from
// the file given.
LibraryFile OpenLibraryEntry(LibraryCache& cache, LibraryFile file, LibraryEntry* entry,
                             const std::string& name, std::string* redirection, char letter,
                             bool rename, std::vector<std::string>* copy = nullptr);

// The library named by an "alias:" clause of a Parameters text:
// "alias:QBC547" gives "BC547", "alias:QBC547|Bjt" gives "Bjt". Empty
// without a clause.
void ParseAliasClause(const char* parameters, char* libraryName, size_t size);
