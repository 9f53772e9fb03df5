// What the simulator needs of the program around it: the tick count, the
// beep, the tool bar, the menus and the drawing of wires and
// devices. The engine stays window-free and reaches all of them through this
// one table; the Windows program fills the entries it has (and the later
// parts of the program theirs), and tests fill it with recorders. Every
// entry always points at a function: the defaults keep time with a monotonic
// clock and do nothing else.
#pragma once
#include <cstdint>

struct ObjList;

struct SimHostTable {
    // Milliseconds on a clock that wraps at 2^32 (GetTickCount).
    uint32_t (*TickCount)();
    // MessageBeep with a sound type.
    void (*MessageBeep)(unsigned type);
    // Gives up the processor for a moment inside a wait.
    void (*Yield)();
    // Shows a tool-bar command pressed (1) or released (0), repainted at once.
    void (*CheckTool)(int command, int pressed);
    // Greys the menu items for the current state.
    void (*UpdateMenus)();
    // Draws the wires in a mode (2: the wires whose node changed, in their
    // logic colours) on the circuit window's zoomed context.
    void (*DrawAllWires)(int mode);
    // Redraws the wires of one node in their state colours.
    void (*RedrawNodeWires)(int node, int mode);
    // Draws a device at its place on the sheet in a draw mode (0 normal).
    void (*DrawObject)(ObjList* device, int mode);
    // True while the mouse, in circuit coordinates, lies on one of the
    // device's hot spots (GetCursorLogical and HitDeviceHotSpot).
    int (*CursorOnHotSpot)(ObjList* device);
    // Repaints the whole waveform window, background included.
    void (*InvalidateWaveWindow)();
    // True while the circuit window's current tool is the logic probe.
    int (*ProbeToolSelected)();
    // True while the circuit window exists and the mouse pointer is over its
    // client area; the pointer in circuit coordinates.
    int (*PointerOnCircuit)(int* x, int* y);
    // Shows the probe cursor of a level (0 low, 1 high, 2 neutral), when it
    // is not the one shown already.
    void (*ShowProbeCursor)(int level);
    // The waveform window's drawing of the tick just evaluated (column: the
    // tick's place between two labelled grid lines).
    void (*ScrollWaveWindow)(int column);
};

extern SimHostTable SimHost;

// Puts the defaults back into every entry.
void InstallDefaultSimHost();
// The Windows tick count, beep and yield (sim_host_win.cpp).
void InstallWin32SimHost();

// Milliseconds from one tick count to a later one, right across the wrap.
inline uint32_t TicksSince(uint32_t start, uint32_t now) { return now - start; }
