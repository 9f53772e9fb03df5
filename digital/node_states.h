// Sizing of the node-state table.
#pragma once

// Makes room for node numbers 0 to columns - 1, keeping every state held;
// new columns start low (0). False, with the table unchanged, when memory
// runs out.
bool EnsureNodeStateColumns(int columns);
// Writes the value into all 17 rows of one node; a node outside the table is
// ignored.
void SetNodeStateAllRows(int node, unsigned char value);
