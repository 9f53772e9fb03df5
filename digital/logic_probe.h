// The logic probe tool on the circuit window: its cursor shows the level of
// the node under the mouse pointer, and a click forces that node.
#pragma once

// The level of the node under the mouse pointer (0 low, 1 high, 2 floating,
// nothing or not in digital mode), shown as the probe cursor.
int ProbeCursorForNode();
// A click with the probe at the circuit point (x, y): a high node is forced
// low, any other high, and with Shift held floating, in every row of the
// time wheel at the end of the next tick. A beep when no node is there.
void ProbeForceNode(int x, int y);
