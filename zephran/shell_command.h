// The wrapper that runs ngspice from Wine. Wine starts a Linux program but
// gives no process handle, so a /bin/sh script runs ngspice under
// timeout(1) with ZEPHRAN's own time limit, notes that it started, and
// writes ngspice's exit status into a marker file that ZEPHRAN waits for.
// The script is a file of its own: its paths reach the shell byte for
// byte, whatever letters or quotes the folder names hold.
#pragma once
#include <string>

struct NgspiceRun {
    std::string ngspice;     // the program, a Linux path
    std::string workDir;     // the netlist's folder
    std::string deck;        // the translated netlist
    std::string rawOut;      // ngspice's raw file
    std::string log;         // everything ngspice prints
    std::string started;     // written first, when the script runs
    std::string markerTemp;  // the status is written here, then renamed
    std::string marker;
    int timeoutSeconds = 3600;
};

// Seconds that ngspice gets after the stop signal before it is killed.
constexpr int kKillGraceSeconds = 5;

// What the marker says when the netlist's folder cannot be entered.
constexpr const char kNoFolderMark[] = "nofolder";

// A word for /bin/sh in single quotes; an apostrophe becomes '\''.
std::string ShellQuote(const std::string& word);

// The wrapper script.
std::string WrapperScript(const NgspiceRun& run);

// The command line that runs the script with /bin/sh. It holds only ASCII
// (the script's path is spelled in printf's octal escapes), so the path
// arrives intact whatever code pages Wine converts the command line with.
std::string WrapperCommandLine(const std::string& scriptPath);
