// Drawing of the circuit's wires in the circuit window.
#pragma once

struct WireList;

// Draw modes of one wire.
constexpr int kDrawWireNormal = 0;
constexpr int kDrawWireLogicColours = 2;
constexpr int kDrawWireErase = 22;

// Draws one wire in the mode given. Does nothing until the circuit window
// draws wires.
void DrawWire(WireList* wire, int mode);
// Redraws every wire at once. Does nothing until the circuit window draws
// wires.
void DrawAllWiresNow();
// Marks the circuit modified in the frame caption and menus. Does nothing
// until the circuit window exists.
void SetCircuitModified();
