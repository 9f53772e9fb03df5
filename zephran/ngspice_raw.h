// ngspice's raw file (text or binary, every vector of a complex plot two
// doubles) read into plots, and written again in the form the program
// reads, with the vector names the program looks for.
#pragma once
#include <string>
#include <vector>

struct NgVector {
    std::string name;   // as ngspice wrote it
    std::string type;   // "time", "voltage", ...
    std::string extra;  // further words of the variable line ("grid=3")
};

struct NgPlot {
    std::string title;
    std::string date;
    std::string name;
    bool complex = false;
    int points = 0;
    std::vector<NgVector> vectors;
    std::vector<double> real;  // points x vectors, point by point
    std::vector<double> imag;  // the same, complex plots only
};

// Returns false with a reason for a damaged or cut-off file.
bool ReadNgspiceRaw(const std::string& bytes, std::vector<NgPlot>* plots, std::string* error);

// ngspice's vector name as the program names it: node voltages by their
// number ("v(3)" -> "3", read back as V(3)), branch currents as
// "v1#branch", device vectors as "@r1[i]", a DC sweep's scale as "sweep".
std::string ProgramVectorName(const std::string& ngspiceName);

// The raw file for the program: binary when asked, except that a complex
// plot with currents, powers or device vectors stays text, because the
// binary form keeps only their real parts.
std::string WriteProgramRaw(const std::vector<NgPlot>& plots, bool binary);

// The vector of a plot that the program would find under name (case
// ignored; "V(3)" finds ngspice's "v(3)"); -1 when none.
int FindNgVector(const NgPlot& plot, const std::string& programName);
