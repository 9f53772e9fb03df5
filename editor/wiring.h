// Interactive wiring from the circuit window.
#pragma once

// Starts a wire at the window point and routes it to where the button is
// released (does nothing yet).
void StartWire(int x, int y);
