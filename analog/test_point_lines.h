// The lines of the netlist that run-time test points and multimeters ask
// for: their ".SAVE" vectors and the "*PLOT" directives the simulator
// draws while it runs.
#pragma once

#include "analog/netlist_state.h"

// 1 when a visible, static test point sits on a device, a pin end or a
// wire.
int TestPointAttached();

// File mode (text null): the ".SAVE" lines of the meters and test points;
// with a text, the same vectors as a list in the text (up to 250
// characters, "+," in front when cut). 1 when any vector was found.
int WriteDynamicSaveLines(NetlistState& state, char* text);

// The "*PLOT" lines of the dynamic test points, then the background and
// stop directives; returns the number of "*PLOT" lines.
int WritePlotDirectives(NetlistState& state);
