// Reset of the digital simulator to its initial state.
#pragma once

// Renumbers the nets, floats every node of the wheel, writes the initial
// states of the devices that have them and redraws the displays; returns
// the node count. CurrentSlot, the devices' memories and switch positions
// survive it.
int ResetSimulation();
// Redraws every display device.
void RefreshDisplayDevices();
