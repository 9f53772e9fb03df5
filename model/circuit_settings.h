// Everything a circuit file carries besides its devices, wires and texts:
// the display and simulation switches, the title box, where the windows
// were, the element colours and zoom, the analysis settings and saved plot
// windows, the fault settings and the digital supplies. The circuit readers
// and writers fill and write them; the subsystems above read and change
// them.
#pragma once
#include <cstdint>

#include "model/geometry.h"
#include "model/palette.h"

// ---- Display and simulation switches (0 or 1 unless noted) -------------
extern int PlotWindowsShown;
extern int AutoDesignation;
extern int RshuntOptionSet;
extern int RawSaveLevel;  // 0 to 3
extern int ShowDeviceNames, HideDeviceNames;
extern int ShowDeviceLabels, HideDeviceLabels;
extern int ShowDesignations, HideDesignations;
extern int ShowDescriptions, HideDescriptions;
extern int ShowPinNames, HidePinNames;
extern int ShowPinNumbers, HidePinNumbers;
extern int ShowPropDelays;
extern int ShowNodeNumbers;
extern int AnalogMode;
extern int ShowBusLabels;
extern unsigned char ShowPageBreaks;
extern int AutoRefresh;
extern int WaveWindowOpen;
extern int SimTraceOn;
extern int ShowGrid;
extern int ShowPinDots;
extern int WaveFileAscii;
extern int StopWhenDone;
extern int PersistentWaveform;
// Simulation speed setting of the circuit (1 to 30).
extern int SimSpeed;

// ---- The title box of the printed schematic ------------------------------
// Mode 0 none, 1 first page, 2 all pages, and its five texts (Title, Drawn
// By, Start Date, Last Mod. Date, Comments).
constexpr int kTitleTextSize = 35;
struct TitleBlockRecord {
    int32_t Mode;
    char Texts[5][kTitleTextSize];
};
extern TitleBlockRecord TitleBlock;

// ---- Where the windows were ----------------------------------------------
// The scroll origin of the circuit window in circuit units (what the window
// shows at its top left), the circuit window's place and the waveform
// window's place.
extern int CircuitScrollX, CircuitScrollY;
extern Rect32 CircuitWindowRect;
extern Rect32 WaveWindowRect;

// ---- Colours and zoom ------------------------------------------------------
// The palette colour id of every display element (the element indexes
// are in model/palette.h).
extern int ElementColors[kElementCount];
// The zoom of the circuit window in percent (10 to 2000).
extern int ZoomPercent;

// ---- Analysis settings and saved plot windows ----------------------------
// Stored field by field; the reserved slots are kept and written back
// unchanged.
struct PlotPoint {
    int32_t x, y;
};

struct AnalysisSettingsRecord {
    char* SpiceOptions;  // the user's SPICE options text, or null
    int32_t Analyses, Flags, MeterMode;  // Flags bit 1: UIC
    char ReservedName1[16], ReservedName2[16];
    char Sweep1Source[16];
    float Sweep1Start, Sweep1Stop, Sweep1Step;
    char Sweep2Source[16];
    float Sweep2Start, Sweep2Stop, Sweep2Step;
    int32_t AcSweepType, AcPoints;
    float AcStart, AcStop;
    float TranStep, TranStop, TranStart, TranMaxStep, TranFifth;
    char ReservedName3[16], ReservedName4[16];
    int32_t ReservedInt1[3];
    float ReservedReal1[3];
    char ReservedName5[16], ReservedName6[16];
    int32_t ReservedInt2[2];
    float ReservedReal2[2];
    char ReservedName7[16];
    int32_t ReservedInt3[3];
    float ReservedReal3[2];
};
extern AnalysisSettingsRecord AnalysisSettings;
// The Gear integration order of the analog run (0 to 6).
extern int GearOrder;

// One probe trace a plot window had when its settings were saved: what it
// probed (a wire segment or a device pin) and how it was shown. Owned by its
// saved record.
struct ObjList;
struct WireList;
struct SavedTrace {
    uint32_t userColour;   // the colour the user chose, 0 none
    PlotPoint probePoint;  // circuit coordinates
    int32_t node;          // node of the probed net
    int32_t xOffset, yOffset;
    int32_t part;          // the wire's segment, or the device's pin
    ObjList* device;       // probed at a pin, or null
    WireList* wire;        // probed on a wire, or null
    float traceUnitsX, traceUnitsY;
    SavedTrace* next;
};
// Frees a chain of saved traces.
void FreeSavedTraceChain(SavedTrace* trace);

// One plot window: the six live records of the analog display and their
// saved copy, which a circuit file carries, share it. The window and button
// handles are the user-interface seam's; in the saved table a non-zero
// window only marks a slot that was in use. The analog display
// (analog/plot_windows.h) names the flag bits.
struct ResultPlot;
struct ResultVector;
struct PlotTrace;
constexpr int kSavedPlotWindowCount = 6;
struct PlotWindow {
    void* window;
    void* setButton;
    void* restoreButton;
    uint32_t flags;
    int32_t zoomX, zoomY;  // percent, 100 = none
    int32_t panX, panY;    // pixels, from the pan fractions
    Rect32 oldPlotArea;    // the area the trace offsets were scaled for
    ResultPlot* plot;
    ResultVector* refVector;  // the Ref voltage, null = ground
    Rect32 windowRect;        // screen rectangle when the settings were saved
    SavedTrace* savedTraces;  // saved table only
    PlotTrace* traces;
    PlotPoint cursorA, cursorB, cursorC, cursorD;  // pixels
    PlotPoint refPoint;                            // circuit coordinates of the Ref probe
    double valueA, valueB, valueC, valueD;
    double spanX, spanY;  // the ranges when the results were loaded
    const char* xCaption;
    const char* yCaption;
    uint32_t displayFlags;
    int32_t activeCursor;  // 1 to 4 = a to d, 0 none
    PlotTrace* selectedTrace;
    double xMin, xMax, yMin, yMax;
    double yPerPixel, xPerPixel;  // at zoom 100
    double panFractionX, panFractionY;
    int32_t cellWidth, cellHeight;
    int32_t plotLeft, plotRight, plotTop, plotBottom;
    uint32_t scaleMode;  // 1 offset, 2 manual, 4 automatic
    float unitsPerDivX, unitsPerDivY;
    void* offButton;
    void* leftButton;
    void* rightButton;
    void* upButton;
    void* manButton;
    void* autoButton;
    void* downButton;
};
// The number a circuit file stores for a window handle, and back.
int32_t PlotWindowNumber(const void* window);
void* PlotWindowFromNumber(int32_t number);
extern PlotWindow SavedPlotWindows[kSavedPlotWindowCount];

// ---- Faults and the digital supplies ---------------------------------------
// The fault-access password (16 characters, not necessarily terminated), the
// locked circuit functions and the fault values of the digital run.
constexpr int kFaultPasswordSize = 16;
extern char FaultPassword[kFaultPasswordSize];
extern long CircuitRestrictions;
extern float FaultHighValue, FaultLowValue, FaultOpenValue, FaultShortValue;
// Digital supply and ground bus names or values.
constexpr int kSupplyTextSize = 32;
extern char DvccText[kSupplyTextSize], DvddText[kSupplyTextSize], DgndText[kSupplyTextSize];
// The sub-version of the circuit file's fifth block.
extern int CircuitSubVersion;
