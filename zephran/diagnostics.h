// The error file (".ERR") that the program checks: only ngspice's real
// diagnostics, one "error: " or "warning: " line each with its context
// lines and its reason. The program marks a run failed when a line holds
// the word "error" or "aborted", and warned when one holds "warning", so
// these words stand only where they mean it: elsewhere (a circuit named
// ERROR_AMP in a warning's text) they are broken by an invisible soft
// hyphen. Line numbers are those of the netlist the program wrote.
#pragma once
#include <functional>
#include <string>

struct Diagnostics {
    std::string errText;  // CR LF lines
    bool error = false;
    bool warning = false;
};

// A line of the deck ngspice ran (from 1) as the error file names it.
using LineNamer = std::function<std::string(int deckLine)>;

// Sorts ngspice's log; a non-zero exit status without an error line adds one.
Diagnostics FilterNgspiceLog(const std::string& log, int exitStatus, const LineNamer& nameLine);

// The line numbers ngspice names in a text ("line 8", "line no. 8"),
// named by nameLine.
std::string RenameLineNumbers(const std::string& text, const LineNamer& nameLine);

// How the wrapper's run of ngspice ended.
struct RunEnd {
    std::string status;       // what the marker file says: the exit status, or kNoFolderMark
    bool overTime = false;    // the run lasted the whole time limit
    int timeoutSeconds = 0;
    std::string ngspice;      // the program, for the message
    std::string workDir;      // the folder, for the message
};

// ZEPHRAN's own error for an ending that ngspice's log does not explain (a
// time-out, a crash by a signal or, on Windows, an exception, a program
// that could not be started); empty when
// ngspice ran and ended by itself.
std::string RunEndProblem(const RunEnd& end);

// "ngspice did not finish within 5 seconds".
std::string NotFinished(int seconds);

// The exit status the marker file holds; -1 when it holds none.
long long RunEndStatus(const RunEnd& end);

// Breaks the words "error", "aborted" and "warning" as the program finds
// them (a word start, any case).
std::string DefuseVerdictWords(const std::string& text);

// Adds one "error: " line of ZEPHRAN's own.
void AddError(Diagnostics* d, const std::string& text);
