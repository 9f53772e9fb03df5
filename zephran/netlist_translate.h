// The netlist as ngspice gets it: one self-contained deck. Every include
// is resolved here and its text checked and put in its place, so ngspice
// opens no file of its own choosing; only the cards a circuit description
// needs pass (dot_cards.h); paths become Linux paths and the program's
// own dialect becomes ngspice's. Each line of the netlist keeps its place
// (a line ngspice must not see becomes a comment), and every line of the
// deck remembers where it came from, for the error file.
#pragma once
#include <functional>
#include <string>
#include <vector>

// One "*PLOT" directive: an analysis, its range and the test points shown.
struct PlotEntry {
    std::string key;     // the test point's label, before "="
    std::string vector;  // the vector it shows
    double third = 0.0;  // after "|", 0 when absent
};
struct PlotDirective {
    std::string analysis;  // "TRAN", "AC", "DC" or "AC(dB)"
    double minimum = 0.0;
    double maximum = 0.0;
    std::vector<PlotEntry> entries;
};

struct SteeringOptions {
    bool binaryRaw = false;     // "*BINARY RAW FILE"
    bool mono = false;          // "*MONO"
    bool hasBackground = false; // "*BKGND=RGB r g b"
    int background[3] = {0, 0, 0};
    bool stopWhenDone = false;  // "*STOP-WHEN-DONE"
    std::vector<PlotDirective> plots;
};

// Where a line of the deck came from: a line of the netlist, or a line of
// an included file (file >= 0) reached through the include card on that
// netlist line.
struct LineOrigin {
    int netlistLine = 0;
    int file = -1;  // index into TranslatedNetlist::files
    int fileLine = 0;
};

struct TranslatedNetlist {
    std::string text;          // the deck for ngspice, LF line ends
    SteeringOptions steering;
    bool refused = false;
    std::string refusal;       // where and why, for the error file
    std::vector<std::string> files;    // the included files, Windows paths
    std::vector<LineOrigin> origins;   // one per line of text
};

// Maps an absolute Windows path to the Linux path ngspice opens; false
// when it cannot.
using PathMapper = std::function<bool(const std::string& windowsPath, std::string* unixPath)>;
// Reads a file by its Windows path; false when it cannot be read.
using FileReader = std::function<bool(const std::string& windowsPath, std::string* contents)>;

// netlistDir: the Windows folder of the netlist, where its relative
// includes start; an included file's own includes start in its folder.
TranslatedNetlist TranslateNetlist(const std::string& text, const std::string& netlistDir, const PathMapper& mapPath,
                                   const FileReader& readFile);

// A line of the deck (from 1) as the error file names it: its netlist line
// ("8"), with the included file's line behind it ("8 (line 3 of
// C:\m\amp.lib)"); the number itself when the deck has no such line.
std::string NetlistLineName(const TranslatedNetlist& deck, int deckLine);
