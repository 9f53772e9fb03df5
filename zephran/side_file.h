// The side file (".$$$") for the run-time test points of "*PLOT"
// directives: one line per test point and analysis, "keyword minimum
// maximum third key", with the range the vector actually took in the run.
#pragma once
#include <string>
#include <vector>

#include "zephran/netlist_translate.h"
#include "zephran/ngspice_raw.h"

// One watch per test point of the directives, in their order, for the
// raw-file copy to fill.
std::vector<RangeWatch> TestPointWatches(const SteeringOptions& steering);

// Empty when no directive found its vector. Lines end with CR LF.
std::string MakeSideFile(const SteeringOptions& steering, const std::vector<RangeWatch>& watches);
