// The logic probe tool on the circuit window.
#pragma once

// Forces the node under the window point high or low (with ctrl, the other
// way) while the digital simulation runs (does nothing yet).
void ProbeForceNode(int x, int y, int ctrl);
