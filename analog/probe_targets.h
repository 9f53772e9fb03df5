// What the probe finds under a point of the circuit window while analog
// results are shown: a wire, a pin end, a device's body, or a run-time test
// point over one of them, and the names of the result vectors it stands for
// in a plot window's results.
#pragma once
#include <string>
#include <vector>

struct ResultPlot;

struct ProbeTarget {
    bool found = false;     // something to probe lies under the point
    bool ground = false;    // the ground net: the Ref put there is cleared
    int messageId = 0;      // the note shown when it has no data
    int x = 0, y = 0;       // the window point, snapped onto what was found
    std::vector<std::string> names;  // its vectors in the plot, as traced
};

// Looks at the window point with the hit tolerances (a test point under it
// snaps the point to its centre and narrows them to 1) and names the
// plot's vectors of what lies there: for a wire every voltage of its node;
// for a pin its device's current there, for a device its power (or the
// variable the user picks for a subcircuit or the all-variables device),
// each widened to every vector that begins with it. Vectors of loaded
// waveforms, and names too long for a trace, are never named.
ProbeTarget FindProbeTarget(const ResultPlot* plot, int x, int y, int toleranceX, int toleranceY);

// The plot's vectors (loaded waveforms left out) that begin, in any case,
// with the name or with its output form.
std::vector<std::string> VectorsBeginningWith(const ResultPlot* plot, const char* name);
// The plot's vectors (loaded waveforms left out) of the node: their first
// "(" followed by a digit opens that number, closed by ")".
std::vector<std::string> VectorsOfNode(const ResultPlot* plot, int node);
