// The six live plot windows of the analog results and what the display
// keeps about them. The record is PlotWindow (model/circuit_settings.h),
// which the saved copy a circuit file carries shares; this header names its
// bits and holds the window-free half of the windows' life: finding slots,
// showing, hiding and destroying them, and saving and restoring their
// settings across runs. The windows themselves are made and drawn through
// PlotHost (analog/plot_host.h).
#pragma once
#include <cstdint>

#include "model/circuit_settings.h"
#include "model/ui_seam.h"

constexpr int kPlotSlotCount = kSavedPlotWindowCount;
extern PlotWindow PlotWindows[kPlotSlotCount];

// ---- flags -------------------------------------------------------------
constexpr uint32_t kPlotXPhase = 0x1;
constexpr uint32_t kPlotYPhase = 0x2;
constexpr uint32_t kPlotXRadians = 0x4;
constexpr uint32_t kPlotYRadians = 0x8;
constexpr uint32_t kPlotXReal = 0x10;
constexpr uint32_t kPlotXImaginary = 0x20;
constexpr uint32_t kPlotXMagnitude = 0x40;
constexpr uint32_t kPlotYReal = 0x80;
constexpr uint32_t kPlotYImaginary = 0x100;
constexpr uint32_t kPlotYMagnitude = 0x200;
constexpr uint32_t kPlotTooSmall = 0x400;
constexpr uint32_t kPlotCursorLineA = 0x800;
constexpr uint32_t kPlotCursorLineB = 0x1000;
constexpr uint32_t kPlotCursorLineC = 0x2000;
constexpr uint32_t kPlotCursorLineD = 0x4000;
constexpr uint32_t kPlotXDecibels = 0x8000;
constexpr uint32_t kPlotYDecibels = 0x10000;
constexpr uint32_t kPlotShown = 0x20000;
// Only in the first saved record, for the whole table: settings wait to be
// restored, and the results were shown when the circuit was saved.
constexpr uint32_t kPlotRestorePending = 0x40000;
constexpr uint32_t kPlotResultsWereShown = 0x80000;
constexpr uint32_t kPlotValueWindow = 0x100000;
constexpr uint32_t kPlotDcAnalysis = 0x200000;
constexpr uint32_t kPlotAcAnalysis = 0x400000;
constexpr uint32_t kPlotTransient = 0x800000;
// The kind of a window: it finds the window of the same analysis in the
// other table.
constexpr uint32_t kPlotKindMask = 0x0FF00000;
constexpr uint32_t kPlotMarkPoints = 0x10000000;
// A slot as results are loaded: shown, the four cursor lines, x magnitude.
constexpr uint32_t kPlotLoadFlags =
    kPlotShown | kPlotCursorLineA | kPlotCursorLineB | kPlotCursorLineC | kPlotCursorLineD | kPlotXMagnitude;

// ---- displayFlags ----------------------------------------------------------
constexpr uint32_t kDisplayGrid = 0x1;
constexpr uint32_t kDisplayLogX = 0x2;
constexpr uint32_t kDisplayLogY = 0x4;
constexpr uint32_t kDisplayNoLogX = 0x8;
constexpr uint32_t kDisplayNoLogY = 0x10;
constexpr uint32_t kDisplaySolidXGrid = 0x20;
constexpr uint32_t kDisplaySolidYGrid = 0x40;
constexpr uint32_t kDisplayBoldTraces = 0x80;
constexpr uint32_t kDisplayTraceUnitsY = 0x100;
constexpr uint32_t kDisplayTraceUnitsX = 0x200;
constexpr uint32_t kDisplayTraceOffsetY = 0x400;
constexpr uint32_t kDisplayTraceOffsetX = 0x800;
constexpr uint32_t kDisplayXValues = 0x1000;
constexpr uint32_t kDisplayYValues = 0x2000;
constexpr uint32_t kDisplayEveryOther = 0x4000;
constexpr uint32_t kDisplaySymbols = 0x8000;
constexpr uint32_t kDisplayTraceBits =
    kDisplayTraceUnitsY | kDisplayTraceUnitsX | kDisplayTraceOffsetY | kDisplayTraceOffsetX;

// ---- scaleMode -------------------------------------------------------------
constexpr uint32_t kScaleOffset = 0x1;
constexpr uint32_t kScaleManual = 0x2;
constexpr uint32_t kScaleAuto = 0x4;

// ---- Globals -------------------------------------------------------------
// CurrentPlotWindow (analog/analog_state.h) is -1 with no current slot and
// -2 once the windows were destroyed (and at start-up).
constexpr int kNoCurrentPlot = -1;
constexpr int kPlotsDestroyed = -2;
// Windows made since they were last destroyed (0 to 6), and windows alive.
extern int PlotWindowCount;
extern int LivePlotWindows;
// Set when a non-Value window is made: the loader tiles the windows.
extern int TilePlotsPending;
// The plot font's average character width and line height.
extern int PlotCharWidth, PlotLineHeight;
// The height of the button strip at the top of a plot window.
constexpr int kPlotButtonBand = 44;

// ---- Slots ---------------------------------------------------------------
// The slot whose window is window, else -1.
int PlotSlotFromHwnd(UiHandle window);
// Slots with a window and the shown bit, without the Value Window when asked.
int CountShownPlotWindows(bool withoutValue);
// The first slot with a window whose flags share a bit with mask, else -1.
int FindPlotByFlag(uint32_t mask);
// The first live (saved) slot in use whose kind is that of flags, else -1.
int FindSlotByType(uint32_t flags);
int FindSavedSlotByType(uint32_t flags);
// The slots that hold a window.
int CountPlotWindows();
// The flags of a live slot (0 for none or a slot outside the table).
unsigned PlotWindowFlags(int slot);
// The kind bit of a plot by its name (no case): Value Window, Transient
// Analysis, AC Analysis, DC transfer characteristic; 0 for another name.
uint32_t PlotKindOfName(const char* name);

// ---- Showing and destroying ----------------------------------------------
// With PlotWindowsShown, each window shown as its shown bit says, then the
// current one drawn active and on top. Hide hides them all; neither changes
// CurrentPlotWindow.
void ShowPlotWindows();
void HidePlotWindows();
// Destroys every window and its Window-menu item, frees the plots and their
// traces, deletes the plot fonts; CurrentPlotWindow becomes -2.
void DestroyPlotWindows();
// Brings the window to the top, active with the main window; every other
// plot window is drawn inactive and a non-Value one loses its active cursor.
void ActivatePlotWindow(UiHandle window);

// ---- Settings across runs -------------------------------------------------
// Copies the live records into the saved table (a saved record in use stays
// when its live slot has no window), with each trace as the wire segment or
// pin it probes.
void SavePlotSettings();
// Gives the freshly loaded windows the saved settings of their kind and
// probes the saved traces again; a trace whose wire or pin is gone is
// dropped.
void RestorePlotSettings();
void FreeSavedTraces(int slot);
// A new circuit: both tables forget their windows, traces and settings.
void ResetPlotLayouts();
// Scales every trace's offsets from oldPlotArea to the plot area now.
void RescaleTraceOffsets(int slot);
