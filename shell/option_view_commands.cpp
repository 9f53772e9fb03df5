// The Options and View menus: switches flipped and shown as checks, the
// Scope Probe, the zoom to normal and to fit, and the repaint.
#include <string>

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "editor/editor_seam.h"
#include "editor/selection.h"
#include "model/circuit_settings.h"
#include "model/circuit_changes.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"
#include "shell/shell_windows.h"

namespace {

constexpr int kLowestZoom = 10, kHighestZoom = 2000;

// Any nonzero option becomes 0 and 0 becomes 1. The menu checks are refreshed after the change, so
// they show the new value.
void Flip(int* option)
{
    *option = !*option;
    UpdateMenuChecks();
}

void FlipAndRepaint(int* option)
{
    Flip(option);
    EditorWindow.RepaintCircuit();
}

bool RectIsSet(const Rect32& r) { return r.left || r.top || r.right || r.bottom; }

// Keeps a zoom within kLowestZoom and kHighestZoom: 5 becomes 10, 2500 becomes 2000.
int Clamped(int zoom) { return zoom < kLowestZoom ? kLowestZoom : zoom > kHighestZoom ? kHighestZoom : zoom; }

}  // namespace

// Each call first deletes the devices labelled "Probe". Then ProbeTraceBuffer decides: if set, it
// is cleared and no device is added; if null, a new probe is made from the library.
void ToggleScopeProbe()
{
    // The object list is a ring that ends back at OLHead. prev trails one node behind so that a
    // device can be unlinked, and it stays put after a removal so that two probes in a row both
    // go.
    for (ObjList* prev = OLHead; prev->Next != OLHead;) {
        ObjList* d = prev->Next;
        if (d->Kind != kKindProbe || std::string(GetLabelValue(d)) != "Probe") {
            prev = d;
            continue;
        }
        // Unlink before freeing: d->Next cannot be read once d is gone.
        prev->Next = d->Next;
        FreeObject(d);
        SetCircuitModified();
    }
    if (ProbeTraceBuffer) {
        ProbeTraceBuffer = nullptr;
    } else {
        // The first library entry of the probe kind is used. Without one, no device is placed, but
        // the redraw and menu update still run.
        ObjLib* entry = nullptr;
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead && !entry; e = e->Next)
            if (e->Kind == kKindProbe) entry = e;
        if (entry) {
            SetCircuitModified();
            // An entry without a name labels its device "Probe" and takes
            // its own name back.
            entry->Name[0] = '\0';
            NewObject(entry, 0, 0, 0);
        }
    }
    EditorWindow.RefreshWaveWindow();
    UpdateMenuChecks();
}

void FitCircuitToWindow()
{
    if (IsCircuitEmpty()) {
        Ui.PlayBeep(kUiBeepDefault);
        return;
    }
    ShellWindows.PointerToCircuitCentre();
    int clientWidth = 0, clientHeight = 0;
    // Without a client size the zoom, scroll and rubber band stay as they were.
    if (!ShellWindows.CircuitClientSize(&clientWidth, &clientHeight)) return;
    Rect32 area{};
    // A rubber band rectangle takes precedence over the circuit's bounds. It is copied first
    // because it is reset here, so the next fit shows the whole circuit.
    if (RectIsSet(RubberBandRect)) {
        area = RubberBandRect;
        ClearSelection();
        RubberBandRect = Rect32{0, 0, 0, 0};
    } else {
        GetCircuitBounds(false, &area.left, &area.top, &area.right, &area.bottom);
    }
    int width = area.right - area.left, height = area.bottom - area.top;
    // A flat or empty area counts as one unit, which avoids a division by zero below.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // The new zoom is relative to the current one. At 100 percent, a 400 by 200 area in an 800 by
    // 600 window gives 200 and 300; the smaller, 200, fits both ways.
    const long zoomX = static_cast<long>(clientWidth) * ZoomPercent / width;
    const long zoomY = static_cast<long>(clientHeight) * ZoomPercent / height;
    const long zoom = zoomX < zoomY ? zoomX : zoomY;
    ZoomPercent = Clamped(zoom > kHighestZoom ? kHighestZoom : static_cast<int>(zoom));
    CircuitScrollX = area.left;
    CircuitScrollY = area.top;
    ShellWindows.ShowCircuitView();
}

void RefreshScreenCommand(UiHandle, int) { EditorWindow.RepaintCircuit(); }
void RepeatOnCommand(UiHandle, int) { Flip(&RepeatOn); }
void AutoRefreshCommand(UiHandle, int) { Flip(&AutoRefresh); }
void AutoDesignationCommand(UiHandle, int) { Flip(&AutoDesignation); }
void ArrowWireCommand(UiHandle, int) { Flip(&ArrowWireTool); }
// The plot windows lay out their names again when they come.
void DisplayVariableNamesCommand(UiHandle, int) { FlipAndRepaint(&DisplayVariableNames); }
void ScopeProbeCommand(UiHandle, int) { ToggleScopeProbe(); }

void NormalSizeCommand(UiHandle, int)
{
    ZoomPercent = 100;
    CircuitScrollX = CircuitScrollY = 0;
    ShellWindows.ShowCircuitView();
}

void FitToWindowCommand(UiHandle, int) { FitCircuitToWindow(); }
void ShowPinDotsCommand(UiHandle, int) { FlipAndRepaint(&ShowPinDots); }
void ShowBusLabelsCommand(UiHandle, int) { FlipAndRepaint(&ShowBusLabels); }
void ShowPropDelaysCommand(UiHandle, int) { FlipAndRepaint(&ShowPropDelays); }

void ShowPageBreaksCommand(UiHandle, int)
{
    ShowPageBreaks = !ShowPageBreaks;
    MenuUi.CheckItem(IDM_SHOW_PAGE_BREAKS, ShowPageBreaks != 0);
    EditorWindow.RepaintCircuit();
}

void ShowNodeNumbersCommand(UiHandle, int)
{
    // Numbers are brought up to date before the repaint that draws them. This runs when switching
    // off too.
    UpdateNodeNumbers();
    FlipAndRepaint(&ShowNodeNumbers);
}
