// The probe tool over the circuit while an analog run's plots are shown.
#pragma once

// Adds to the current plot, or removes from it, the trace of the wire,
// node or pin under the window point (does nothing yet).
void ProbeAddTrace(int x, int y, int ctrl);
