// The error file (".ERR") that the program checks: only ngspice's real
// diagnostics, one "error: " or "warning: " line each with its context
// lines. The program marks a run failed when a line holds the word
// "error" or "aborted", and warned when one holds "warning", so these words
// stand only where they mean it: elsewhere (a circuit named ERROR_AMP in a
// warning's text) they are broken by an invisible soft hyphen.
#pragma once
#include <string>

struct Diagnostics {
    std::string errText;  // CR LF lines
    bool error = false;
    bool warning = false;
};

// Sorts ngspice's log; a non-zero exit status without an error line adds one.
Diagnostics FilterNgspiceLog(const std::string& log, int exitStatus);

// Breaks the words "error", "aborted" and "warning" as the program finds
// them (a word start, any case).
std::string DefuseVerdictWords(const std::string& text);

// Adds one "error: " line of ZEPHRAN's own.
void AddError(Diagnostics* d, const std::string& text);
