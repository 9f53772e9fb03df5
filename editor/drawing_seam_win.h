// Where the circuit window's drawing goes: the window's own zoomed DC in the
// program, a memory DC in the drawing tests. Every routine that draws on the
// circuit window outside WM_PAINT takes its DC and client size from here.
#pragma once
#include <windows.h>

struct CircuitSurface {
    // A DC with the zoom mapping set, or null when there is nothing to draw on.
    HDC (*AcquireDC)();
    void (*ReleaseDC)(HDC dc);
    // The client rectangle in device pixels.
    void (*ClientRect)(RECT* rect);
};

extern CircuitSurface CircuitSurfaceSeam;

HDC AcquireCircuitDC();
void ReleaseCircuitDC(HDC dc);
void CircuitClientRect(RECT* rect);

// The surface's DC for one scope, given back at the end; Get() is null
// when there is nothing to draw on.
class CircuitDc {
public:
    CircuitDc() : dc_(AcquireCircuitDC()) {}
    ~CircuitDc()
    {
        if (dc_) ReleaseCircuitDC(dc_);
    }
    CircuitDc(const CircuitDc&) = delete;
    CircuitDc& operator=(const CircuitDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// MM_ISOTROPIC with 100 logical units to ZoomPercent pixels, unless a
// metafile is being drawn.
void ApplyZoomMapping(HDC dc);

// Puts the circuit window back as the surface and fills the window-free
// drawing seam and the simulator's drawing entries with the real drawing.
void InstallDrawingSeam();
