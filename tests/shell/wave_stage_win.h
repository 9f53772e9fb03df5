// The program's windows around a waveform window, made in the test's own
// process: a frame with a menu of four popups (the fourth is View), a tool
// bar strip of a given height and a circuit window below it, with the
// label fonts and colours the waveform window draws with.
#pragma once
#include <windows.h>

struct WaveStage {
    HWND frame = nullptr;
    HWND toolbar = nullptr;
    HWND circuit = nullptr;
    HMENU view = nullptr;
};

// Makes the windows (the circuit window's client area width x height under
// the tool bar) and sets the handles the program's window code reads;
// false when a window could not be made.
bool OpenWaveStage(WaveStage* stage, int width, int height, int toolbarHeight);
// Destroys the windows (an open waveform window with the circuit window)
// and clears the handles.
void CloseWaveStage(WaveStage* stage);
// Dispatches the messages waiting for the test's thread.
void PumpWaveStage();
// Whether the View popup holds an item of that id.
bool ViewHasItem(const WaveStage& stage, UINT id);
