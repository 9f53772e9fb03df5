// Rewrites a POLY controlled source (E, F, G, H) of a subcircuit as a
// behavioural B source that the simulator reads: "E1 3 0 POLY(2) 1 0 2 0 0 1 1"
// becomes "BE1 3 0 V=V(1)+V(2)".
#pragma once
#include <string>

// Problems noted while converting one line.
constexpr unsigned kPolyTooLong = 0x1;       // a joined '+' piece was dropped
constexpr unsigned kPolyIcDropped = 0x2;     // IC= values cannot be carried over
constexpr unsigned kPolyDimension = 0x4;     // more than 20 controlling variables
constexpr unsigned kPolyTooMany = 0x8;       // more coefficients than terms
constexpr unsigned kPolyTooFew = 0x10;       // fewer coefficients than variables

// The line with its controlling letter (V or I) and output letter (V or I).
// A linear source (six items or fewer) is left alone: false. Otherwise
// text is the commented original ("*\r\n*<line>\r\n") followed by the B
// source, continued on "+ " lines within 80 characters, without a final
// line end; problems gets the problem bits.
bool ConvertPolySource(const std::string& line, char control, char output, std::string* text,
                       unsigned* problems);

// The message line of each problem bit, in the order they are written.
void AppendPolyProblems(std::string* text, unsigned problems);
