// Wires drawn on a device context: one wire with its node number, junction
// dots, bus entries and bus label, every wire of the circuit, and the wires
// of one node. The rules they follow are in wire_drawing.h.
#pragma once
#include <windows.h>

#include "editor/wire_drawing.h"

// One wire in a draw mode, every point shifted by (dx, dy) window units.
void DrawWire(HDC dc, WireList* wire, int mode, int dx, int dy);
// The junction dot, or the bus entry, at end 1 or 2 of a wire.
void DrawWireEndMark(HDC dc, int x, int y, int colour, WireList* wire, int end);
// While a traced simulation runs, the wires whose node changed since the
// last tick; otherwise every visible wire. Then the bus wires again and the
// selected wires highlighted.
void DrawAllWires(HDC dc, int mode);
// Every wire as when no simulation runs.
void DrawAllWiresNow(HDC dc);
// The wires of one node, on the circuit window.
void RedrawNodeWires(int node, int mode);
// The selected wires in a draw mode.
void DrawSelectedWires(HDC dc, int mode);
