// Global state of the digital simulation.
#pragma once

// The node-state table: 17 rows (row 0 outside the time wheel, rows 1 to 16
// the wheel's slots), one column per node number, 0 low, 1 high, 2 floating.
// The table starts with columns for nodes 0 to 3800 and grows when a
// numbering hands out more nodes, so every reader uses NodeStateColumns.
constexpr int kNodeStateRows = 17;
constexpr int kMinNodeStateColumns = 3801;
extern unsigned char* NodeStates[kNodeStateRows];
extern int NodeStateColumns;

// Nonzero while a simulation runs.
extern int SimRunning;
