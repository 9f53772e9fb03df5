/*
 * Connects drawing requests from window-free code and the simulator to the circuit window.
 * InstallDrawingSeam fills the surface table, the drawing seam and the simulator's entries with
 * routines that draw for real. The wire callbacks here take their DC from the surface table
 * through a scoped CircuitDc, so replacing that table redirects them, while the title goes
 * straight to the window.
 */
#include "editor/drawing_seam_win.h"

#include "digital/sim_host.h"
#include "editor/device_drawing_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/window_title.h"
#include "editor/wire_drawing_win.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"

namespace {

constexpr int kTitlePathMax = 30;

HDC WindowDC()
{
    if (!CircuitWindow) return nullptr;
    HDC dc = nullptr;
    return GetZoomDC(CircuitWindow, &dc);
}

void ReleaseWindowDC(HDC dc)
{
    if (CircuitWindow && dc) ReleaseDC(CircuitWindow, dc);
}

void WindowClientRect(RECT* rect)
{
    *rect = RECT{0, 0, 0, 0};
    if (CircuitWindow) GetClientRect(CircuitWindow, rect);
}

void DrawWireOnWindow(WireList* wire, int mode)
{
    CircuitDc dc;
    if (dc.Get()) DrawWire(dc.Get(), wire, mode, 0, 0);
}

void DrawAllWiresOnWindow()
{
    CircuitDc dc;
    if (dc.Get()) DrawAllWiresNow(dc.Get());
}

void SimulatorDrawsAllWires(int mode)
{
    CircuitDc dc;
    if (dc.Get()) DrawAllWires(dc.Get(), mode);
}

// A device the simulator changed, drawn again at its place on the sheet.
void SimulatorDrawsDevice(ObjList* device, int mode)
{
    // Subtracting the scroll origin turns sheet into window coordinates: X 500 with CircuitScrollX
    // 120 is drawn at 380.
    if (device && device->Lib) DrawObject(nullptr, device->Lib, device, device->X - CircuitScrollX, device->Y - CircuitScrollY, mode);
}

void ShowCircuitTitle()
{
    if (!CircuitWindow) return;
    char path[kFolderPathSize];
    ShortenPath(path, sizeof path, CircuitFileRecord.path, kTitlePathMax);
    char title[kWindowTitleMax + 1];
    FormatWindowTitle(title, sizeof title, path, OpenMacro != nullptr, ModifiedCount, ZoomPercent);
    SetWindowTextA(CircuitWindow, title);
}

}  // namespace

// Filled statically, so a DC can be asked for before InstallDrawingSeam has run; WindowDC answers
// null until the window exists.
CircuitSurface CircuitSurfaceSeam = {WindowDC, ReleaseWindowDC, WindowClientRect};

HDC AcquireCircuitDC() { return CircuitSurfaceSeam.AcquireDC ? CircuitSurfaceSeam.AcquireDC() : nullptr; }

void ReleaseCircuitDC(HDC dc)
{
    if (CircuitSurfaceSeam.ReleaseDC) CircuitSurfaceSeam.ReleaseDC(dc);
}

void CircuitClientRect(RECT* rect)
{
    *rect = RECT{0, 0, 0, 0};
    if (CircuitSurfaceSeam.ClientRect) CircuitSurfaceSeam.ClientRect(rect);
}

void ApplyZoomMapping(HDC dc)
{
    if (!dc || DrawingToMetafile) return;
    // The mode comes first because extents only count in a scalable mode, and MM_ISOTROPIC needs
    // the window extent set before the viewport extent. At ZoomPercent 150, 40 logical units cover
    // 60 pixels.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, ZoomPercent, ZoomPercent, nullptr);
}

void InstallDrawingSeam()
{
    CircuitSurfaceSeam = CircuitSurface{WindowDC, ReleaseWindowDC, WindowClientRect};
    CircuitDrawing = DrawingSeam{DrawWireOnWindow, DrawAllWiresOnWindow, ShowCircuitTitle};
    SimHost.DrawAllWires = SimulatorDrawsAllWires;
    SimHost.RedrawNodeWires = RedrawNodeWires;
    SimHost.DrawObject = SimulatorDrawsDevice;
}
