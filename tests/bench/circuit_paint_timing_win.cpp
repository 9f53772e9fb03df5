// How long one full paint of a large circuit takes: 5,000 devices and 10,000
// wires painted into a memory bitmap of the circuit window's size. Prints the
// time per paint; it measures, it never judges.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "editor/circuit_painting_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/gdi_cache_win.h"
#include "model/palette.h"
#include "editor/palette_pens_win.h"
#include "editor/wire_drawing_win.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "shell/shell_state.h"
#include "tests/support/circuit_builder.h"

namespace {

constexpr int kDevices = 5000;
constexpr int kWires = 10000;
constexpr int kPaints = 5;
constexpr int kWidth = 1280, kHeight = 1024;

HDC Canvas = nullptr;

HDC AcquireCanvas()
{
    ApplyZoomMapping(Canvas);
    return Canvas;
}
void ReleaseCanvas(HDC) {}
void CanvasClient(RECT* rect) { *rect = RECT{0, 0, kWidth, kHeight}; }

SymbolPrimitive* Primitive(int kind, int x1, int y1, int x2, int y2, SymbolPrimitive* next)
{
    auto* p = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    p->Kind = kind;
    p->Color = 1;  // the device colour
    p->Points[0] = XY32{x1, y1};
    p->Points[1] = XY32{x2, y2};
    p->Count = 2;
    p->Next = next;
    return p;
}

// A resistor-like symbol: a body and two leads, with a pin at each end.
ObjLib* MakeEntry()
{
    ObjLib* entry = AddTestLibEntry(20, "Resistor");
    entry->Primitives = Primitive(kPrimLine, -20, 0, -10, 0,
                                  Primitive(kPrimRectangle, -10, -4, 10, 4, Primitive(kPrimLine, 10, 0, 20, 0, nullptr)));
    entry->Pins[1].X = -20;
    entry->Pins[2].X = 20;
    entry->Pins[1].Direction = 'l';
    entry->Pins[2].Direction = 'r';
    entry->RefY = -8;
    return entry;
}

void BuildCircuit()
{
    InitCircuitLists();
    ObjLib* entry = MakeEntry();
    ObjList** devices = static_cast<ObjList**>(std::calloc(kDevices, sizeof(ObjList*)));
    for (int i = 0; i < kDevices; ++i) {
        // 100 columns of 50 rows, 60 units apart: most of the sheet lies
        // outside the window, as in a real large circuit.
        devices[i] = NewObject(entry, 40 + (i % 100) * 60, 40 + (i / 100) * 60, 0);
        devices[i]->Flags |= kFlagNameShown;
    }
    for (int i = 0; i < kWires; ++i) {
        ObjList* a = devices[i % kDevices];
        ObjList* b = devices[(i + 1) % kDevices];
        // Out of one pin, across to the middle, over to the other row, in.
        const int middle = (a->X + b->X) / 2 + i % 20;
        WireList* w = AddWireAfter(WLHead, a, 0, b, 0,
                                   {{a->X + 20, a->Y}, {middle, a->Y}, {middle, b->Y}, {b->X - 20, b->Y}});
        w->Node = 2 + i / 2;
    }
    std::free(devices);
}

// The mean time of one run of the drawing, over kPaints runs.
double MillisecondsPer(void (*draw)())
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kPaints; ++i) {
        draw();
        GdiFlush();
    }
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) /
           kPaints;
}

}  // namespace

int main()
{
    InstallHeadlessSeam();
    IsColorDisplay = 1;
    SetPalettePens(1);
    FinishPalettePens();
    for (int& c : ElementColors) c = kPaletteBlack;
    ElementColors[kElemWire] = kPaletteBlue;
    ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
    ElementColors[kElemGrid] = kPaletteLtGray;
    JunctionSizeX = JunctionSizeY = 3;
    ShowGrid = ShowPinDots = ShowNodeNumbers = 1;
    GridX = GridY = 10;
    BuildCircuit();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Canvas = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(Canvas, bitmap);
    CircuitSurfaceSeam = CircuitSurface{AcquireCanvas, ReleaseCanvas, CanvasClient};

    for (int zoom : {100, 10}) {
        ZoomPercent = zoom;
        const double paint = MillisecondsPer([] { PaintCircuit(AcquireCircuitDC(), 1, 0); });
        // The parts as a paint draws them (sharing its fonts and pens), and
        // the devices alone making their own objects, as outside a paint.
        const double devices = MillisecondsPer([] {
            GdiPaintCache paintObjects;
            DrawAllObjects(AcquireCircuitDC(), 0);
        });
        const double wires = MillisecondsPer([] {
            GdiPaintCache paintObjects;
            DrawAllWiresNow(AcquireCircuitDC());
        });
        const double uncached = MillisecondsPer([] { DrawAllObjects(AcquireCircuitDC(), 0); });
        std::printf("full paint of %d devices and %d wires at %d%%: %.1f ms (devices %.1f ms, wires %.1f ms;"
                    " devices making their own fonts and pens %.1f ms)\n",
                    kDevices, kWires, zoom, paint, devices, wires, uncached);
    }
    SelectObject(Canvas, previous);
    DeleteDC(Canvas);
    DeleteObject(bitmap);
    FreeCircuitLists();
    return 0;
}
