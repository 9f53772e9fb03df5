// What the window-free half of the analog display needs of the windows
// around it: making, showing and measuring the plot windows, and the few
// things the shell does for it (tool selection, tiling, commands to the
// frame). The Windows program fills the table at start-up (the plot
// windows' own code in analog/, the shell its entries); tests fill it with
// recorders. Every entry always points at a function: the defaults make no
// window and do nothing.
#pragma once
#include <cstddef>

#include "model/geometry.h"
#include "model/ui_seam.h"

// A plot window's client rectangle and the label font's metrics in its
// device context, for the layout.
struct PlotMetrics {
    Rect32 client;
    int labelCharWidth;    // average character width
    int labelTextHeight;
    double inchesPerPixelX, inchesPerPixelY;
};

struct PlotTrace;

struct PlotHostTable {
    // Makes the window of slot CurrentPlotWindow with its buttons and its
    // Window-menu item; 1 on success, 0 when six exist or it cannot be made.
    int (*CreatePlotWindow)();
    // Makes the plot fonts and measures PlotCharWidth and PlotLineHeight;
    // with reset CurrentPlotWindow is -2 and PlotWindowCount 0 afterwards.
    void (*CreatePlotFonts)(UiHandle owner, int reset);
    void (*DeletePlotFonts)();
    void (*DestroyPlotWindow)(UiHandle window);
    void (*RemoveWindowMenuItem)(int commandId);
    void (*ShowPlotWindow)(UiHandle window, int show);
    void (*BringToTop)(UiHandle window);
    // WM_NCACTIVATE: the caption drawn active or inactive.
    void (*DrawActive)(UiHandle window, int active);
    void (*Invalidate)(UiHandle window, int erase);
    // A non-client repaint, after which the window lays its plot out again.
    void (*Relayout)(UiHandle window);
    void (*ScreenRect)(UiHandle window, Rect32* rect);
    // Zeros when the window cannot be measured.
    void (*Measure)(UiHandle window, PlotMetrics* metrics);
    void (*RepaintCircuit)();
    // The shell's: SelectCursorTool by the tool's command id.
    void (*SelectCursorTool)(int commandId);
    void (*TilePlotWindows)();
    void (*CascadePlotWindows)();
    // WM_COMMAND id sent to the frame.
    void (*SendFrameCommand)(int commandId);
    // Context help of a topic, over the frame.
    void (*ShowHelp)(int topic);
    // The frame's client area below the tool bar (when shown), in the
    // coordinates of the circuit window's children.
    void (*FrameWorkArea)(Rect32* area);
    // A rectangle of the client area repainted (with its background), or
    // with validate marked as drawn.
    void (*InvalidateArea)(UiHandle window, const Rect32* rect, int validate);
    // The shell's dialogs of the plot windows, owned by the window: the
    // Value Window's reading, and the settings of the plot window
    // CurrentPlotWindow. What the dialog ended with; -1 when it cannot be
    // shown.
    int (*ValueWindowDialog)(UiHandle owner);
    int (*AnalogSettingsDialog)(UiHandle owner);
    // The Internal Variables list for the request in InternalVariablesText
    // (analog/internal_variables.h), which receives the chosen name.
    int (*OpenInternalVariables)(UiHandle owner);
    // The probe labels on the schematic: one trace's, or with a null trace
    // the Ref's, drawn or erased (draw mode 0 or 22); or all of a slot's.
    void (*DrawTraceLabel)(int slot, const PlotTrace* trace, int mode);
    void (*DrawProbeLabels)(int slot);
};

extern PlotHostTable PlotHost;

// Puts the defaults back into every entry.
void InstallDefaultPlotHost();
