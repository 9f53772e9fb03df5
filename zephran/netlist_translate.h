// The netlist as ngspice gets it: paths made Linux paths, the program's own
// dialect mapped to ngspice's, ZEPHRAN's steering comments taken out, and
// anything that could run a command refused.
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

struct TranslatedNetlist {
    std::string text;          // the netlist for ngspice, LF line ends
    SteeringOptions steering;
    bool refused = false;
    std::string refusal;       // why, for the error file
};

// Maps an absolute Windows path to the Linux path ngspice opens; false
// when it cannot.
using PathMapper = std::function<bool(const std::string& windowsPath, std::string* unixPath)>;
// Reads a file by its Windows path; false when it cannot be read.
using FileReader = std::function<bool(const std::string& windowsPath, std::string* contents)>;

// netlistDir: the Windows folder of the netlist, for relative includes.
TranslatedNetlist TranslateNetlist(const std::string& text, const std::string& netlistDir, const PathMapper& mapPath,
                                   const FileReader& readFile);

// Why a line of a netlist or of a file it includes could run a command;
// empty when it cannot.
std::string ForbiddenReason(const std::string& line);
