// Editing the selected signal generator in its dialogs.
#pragma once

// Runs the waveform dialogs of the first selected signal generator until
// one is accepted or the stored kind's dialog is cancelled.
void EditSignalGenerator();
// Puts the device editing dialogs into the table of the window-free
// commands.
void InstallDeviceEditDialogs();
