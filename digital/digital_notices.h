// Puts the digital engine's functions into its slots of the model's notice
// table: an edit stops a running simulation, the numbering sizes the node
// table and writes the levels it knows, and the model learns whether a
// simulation runs.
#pragma once

void InstallDigitalNotices();
