// The device editing commands that open dialogs of the Windows program: a
// program without a window leaves the table's do-nothing defaults.
#pragma once

struct DeviceEditDialogTable {
    // Edits the selected signal generator's waveform and AC part.
    void (*SignalGenerator)();
};
extern DeviceEditDialogTable DeviceEditDialogs;
