// The windows the file commands replace and close: the circuit window,
// destroyed and made anew around a new circuit, and the frame, closed by
// Exit. The Windows program fills the table; without it nothing happens
// but the open mark of the circuit window.
#pragma once

struct ShellWindowTable {
    void (*DestroyCircuitWindow)();
    // False when the window could not be made.
    bool (*CreateCircuitWindow)();
    // WM_CLOSE posted to the frame.
    void (*PostFrameClose)();
    // The circuit window's client size in circuit units at the zoom now;
    // false without a window.
    bool (*CircuitClientSize)(int* width, int* height);
    // The mouse pointer to the middle of the circuit window.
    void (*PointerToCircuitCentre)();
    // The title, the scroll bars and the whole window show the circuit at
    // the zoom and scroll origin now.
    void (*ShowCircuitView)();
};

extern ShellWindowTable ShellWindows;

void InstallHeadlessShellWindows();
