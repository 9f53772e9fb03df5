// Running Debian's ngspice from Wine: Linux paths for Windows ones, and
// the wrapper script started through /bin/sh and waited for by its files
// (Wine gives no handle to a Linux process). ZEPHRAN, its tests and its
// benchmark run ngspice this one way.
#pragma once
#include <windows.h>

#include <string>

#include "zephran/shell_command.h"

using WineUnixFileName = char*(CDECL*)(const WCHAR*);

// Wine's path mapper; null on Windows.
WineUnixFileName WineMapper();

// The Linux path of a Windows path (made absolute first; ANSI code page).
bool UnixPath(WineUnixFileName mapper, const std::string& windowsPath, std::string* unixPath);

// The wrapper's own files beside the run, Windows paths.
struct WrapperFiles {
    std::string script, started, markerTemp, marker;
};

// The files of a run whose results go to base + extension.
WrapperFiles WrapperFilesFor(const std::string& base);

struct WrapperEnd {
    bool ran = false;        // the marker came: status holds what it says
    std::string status;
    bool overTime = false;   // the run lasted the whole time limit
    std::string problem;     // why there is no status
};

// Writes the script for run (its Linux paths filled in by the caller),
// starts it and waits: a few seconds for the script to start, then the
// time limit and the kill grace for its end.
WrapperEnd RunWrapper(WineUnixFileName mapper, const WrapperFiles& files, NgspiceRun run);

// Removes the wrapper's files.
void RemoveWrapperFiles(const WrapperFiles& files);

// Whole files through the C runtime (ZEPHRAN has its own file handling).
bool ReadWholeFile(const std::string& path, std::string* contents);
bool WriteWholeFile(const std::string& path, const std::string& contents);
