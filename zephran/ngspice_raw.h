// ngspice's raw file (binary or text; every vector of a complex plot two
// doubles) copied into the raw file the program reads, plot by plot and
// without holding the values: the header gets the vector names the
// program looks for, the values are copied as they stand when both files
// have the same form and converted when they do not.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Reads up to size bytes; 0 at the end or on a failure.
using ByteReader = std::function<size_t(char* buffer, size_t size)>;
// Writes all bytes; false on a failure.
using ByteWriter = std::function<bool(const char* data, size_t size)>;

// The range of one vector in one plot, taken while the values go by.
struct RangeWatch {
    std::string plotPrefix;  // the first plot whose name begins so
    std::string vector;      // the program's name for the vector ("V(3)")
    bool decibels = false;   // an AC magnitude in dB, else the real value or the magnitude
    bool found = false;      // that plot has the vector and at least one point
    double low = 0.0;
    double high = 0.0;
};

struct RawCopy {
    int plots = 0;
    bool writeFailed = false;
    std::string error;  // why it failed: a damaged or cut-off file, or the write
};

// binary: the program asked for a binary file. A complex plot with
// currents, powers or device vectors is written as text all the same,
// because the program's binary form keeps only their real parts.
bool CopyNgspiceRaw(const ByteReader& in, const ByteWriter& out, bool binary, std::vector<RangeWatch>* watches,
                    RawCopy* result);

// ngspice's vector name as the program names it: node voltages by their
// number ("v(3)" -> "3", read back as V(3)), branch currents as
// "v1#branch", device vectors as "@r1[i]", a DC sweep's scale as "sweep".
std::string ProgramVectorName(const std::string& ngspiceName);
