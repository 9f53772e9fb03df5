// The Delete tool: one item per click, or a wire split with Shift.
#pragma once

// Deletes the text item, wire or device under the window point (does
// nothing yet).
void DeleteItemAtCursor(int x, int y);
// Splits the wire under the window point into two with a gap (does nothing
// yet).
void SplitWireAt(int x, int y);
