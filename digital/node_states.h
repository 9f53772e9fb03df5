// Sizing of the node-state table and the one bounded read of it.
#pragma once
#include "digital/digital_state.h"

// Whether a node number has a column in the table.
inline bool IsNodeInTable(int node) { return node >= 0 && node < NodeStateColumns; }

// The state of a node in a row: 0 low, 1 high, 2 floating (or what SimCode
// left there); a row or a node outside the table reads as floating, so a
// damaged node number or a stale row can never reach past the table.
inline unsigned char NodeStateAt(int row, int node)
{
    return row >= 0 && row < kNodeStateRows && IsNodeInTable(node) ? NodeStates[row][node] : kNodeFloating;
}

// Makes room for node numbers 0 to columns - 1, keeping every state held;
// new columns start low (0). False, with the table unchanged, when memory
// runs out.
bool EnsureNodeStateColumns(int columns);
// Writes the value into all 17 rows of one node; a node outside the table is
// ignored.
void SetNodeStateAllRows(int node, unsigned char value);
