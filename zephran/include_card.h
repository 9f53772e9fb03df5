// The include cards of a netlist as ngspice reads them: any card whose
// first word begins with ".inc" or ".lib", in any case (".incl",
// ".library"), names a file; ".lib file section" takes one section of it.
// ZEPHRAN resolves every one itself, so ngspice never opens a file the
// check has not read.
#pragma once
#include <string>

struct IncludeCard {
    bool library = false;  // ".lib": a section is wanted
    std::string file;      // as written, quotes taken off
    std::string section;   // ".lib" only
    std::string problem;   // why the card cannot be resolved; empty when it can
};

// card: the line without its indent (SkipCardIndent).
IncludeCard ReadIncludeCard(const std::string& card);

// A section heading of a library file: ".lib name" with no file. Sets the
// name.
bool IsSectionStart(const std::string& card, std::string* name);
// ".endl", the end of a section.
bool IsSectionEnd(const std::string& card);

// Why ZEPHRAN does not follow the file name: a Unix, home-folder or
// network path, or none; empty for a Windows path, absolute or relative.
std::string RefusedIncludePath(const std::string& file);

// A Windows path with its drive ("C:\x", "c:/x").
bool IsAbsoluteWindowsPath(const std::string& path);
