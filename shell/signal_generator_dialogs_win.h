// Editing the selected signal generator in its dialogs.
#pragma once

// Runs the waveform dialogs of the first selected signal generator until
// one is accepted or the stored kind's dialog is cancelled.
void EditSignalGenerator();
// Gives the editor the device dialogs it opens by itself (the travel
// distance of a switch).
void InstallDeviceEditDialogs();
