// Dragging what lies under a held press: a wire segment or a device with
// its wires.
#pragma once

// True when a wire segment or a device under the window point was dragged;
// false when nothing is there (nothing is dragged yet).
bool DragItemAt(int x, int y);
