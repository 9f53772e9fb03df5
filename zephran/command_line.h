// ZEPHRAN's command line: the netlist path, the raw-file path and an
// optional text after " :". The program quotes both paths; older callers
// leave them bare, blanks and all, so a bare path ends at ".NET" or ".RAW".
#pragma once
#include <string>

struct ZephranArgs {
    std::string netlistPath;
    std::string rawPath;
    std::string scriptText;  // after " :", empty when none
};

// Returns false when no netlist path is given. Without a raw path the raw
// file is the netlist's name with ".RAW".
bool ParseZephranCommandLine(const char* commandLine, ZephranArgs* out);

// The path with its extension (after the last dot of the file name)
// replaced; ext includes the dot.
std::string WithExtension(const std::string& path, const char* ext);
