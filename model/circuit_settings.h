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

// One probe trace a plot window had when its settings were saved.
struct ObjList;
struct WireList;
struct SavedTrace {
    PlotPoint Probe;
    int32_t FirstWord;
    int32_t Words[4];
    ObjList* Device;
    WireList* Wire;
    float Reals[2];
    SavedTrace* Next;
};

constexpr int kSavedPlotWindowCount = 6;
struct PlotWindow {
    int32_t WindowNumber;  // nonzero: the slot had a window
    int32_t FlagsWord;
    int32_t ZoomWords[4];
    Rect32 PlotArea;
    Rect32 ScreenRect;
    PlotPoint CursorPoints[5];
    double CursorValues[6];
    int32_t CursorState[2];
    int32_t ScaleMode;
    float ScaleReals[2];
    SavedTrace* Traces;
};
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
