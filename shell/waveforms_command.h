// The Waveforms command in digital mode and the View popup's entry of the
// waveform window, which reach the window through WaveUi.
#pragma once
#include "model/ui_seam.h"

struct WaveWindowSeam {
    // Whether the window exists, and whether it is the circuit window's top
    // child.
    bool (*Exists)();
    bool (*OnTop)();
    void (*Open)();
    void (*Raise)();
    void (*Close)();
};
// Every entry does nothing (the window never exists) until the Windows
// program fills it.
extern WaveWindowSeam WaveUi;

// The View popup's entry: raises the waveform window.
void WaveWindowItemCommand(UiHandle window, int id);
// After a circuit was read: the traces are built again, and the window
// opens or closes as the circuit's display options hold it.
void WaveWindowAfterRead();
