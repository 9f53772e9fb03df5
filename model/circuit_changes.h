// The change counter of the circuit, which puts the '*' into the circuit
// window's caption and tells a running digital simulation to stop.
#pragma once

// Counts one change to the circuit and stops a running digital simulation;
// the first change since a save, load or new circuit marks the caption.
void SetCircuitModified();
// The same for a click on an interactive device during a run: the change is
// counted (and marked for the next analog run) but the simulation goes on.
void SetModifiedKeepRunning();
