// Which lines of a netlist ZEPHRAN hands to ngspice. ngspice takes a
// control block (".control"), a command comment ("*#"), a command script
// (a first line "*ng_script") and cards of later versions (".osdi" loads
// a shared library) as orders to act, so only the cards a circuit
// description needs pass: every other dot card refuses the run.
#pragma once
#include <string>

enum class LineKind {
    kPlain,    // an element, a continuation, a blank line
    kComment,  // '*' (not "*#")
    kAllowed,  // a dot card of the allow-list
    kInclude,  // any card whose first word begins with ".inc" or ".lib"
    kRefused,
};

struct LineVerdict {
    LineKind kind = LineKind::kPlain;
    std::string reason;  // kRefused only
};

// firstLine: the line opens its file, where "*ng_script" makes ngspice
// read the whole file as commands.
LineVerdict JudgeLine(const std::string& line, bool firstLine);

// The code model a line names that reads a file of its own choosing
// (filesource, d_source, d_state, table2D, table3D: their file is named in
// the model's parameters, out of the translation's reach); empty when the
// line names none. By the word anywhere in the line, since ngspice joins a
// card's continuation lines before it reads the model's type.
std::string FileReadingModel(const std::string& line);

// The line without the blanks ngspice skips before a card.
std::string SkipCardIndent(const std::string& line);
