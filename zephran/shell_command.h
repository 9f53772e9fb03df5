// The shell command that runs ngspice from Wine: Wine starts a Linux
// program but gives no process handle, so the command writes its exit
// status into a marker file that ZEPHRAN waits for.
#pragma once
#include <string>

struct NgspiceRun {
    std::string ngspice;     // the program, a Linux path
    std::string workDir;     // the netlist's folder: relative includes start there
    std::string netlist;     // the translated netlist
    std::string rawOut;      // ngspice's raw file
    std::string log;         // everything ngspice prints
    std::string markerTemp;  // the status is written here, then renamed
    std::string marker;
};

// A word for /bin/sh in single quotes. False for a text that cannot be
// passed safely: quotes, backslashes or control characters.
bool ShellQuote(const std::string& word, std::string* quoted);

// The whole "/bin/sh -c ..." command line for CreateProcess; false when a
// path cannot be quoted.
bool BuildShellCommandLine(const NgspiceRun& run, std::string* commandLine);
