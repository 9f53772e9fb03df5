// Global state of the analog results.
#pragma once
#include <cstdio>

struct ResultPlot;

// The plots of the last load, last plot of the file first; null when none.
extern ResultPlot* ResultPlots;
// The reader's log "raw.txt", open only while a load runs.
extern FILE* RawLog;

// ---- Analysis settings and saved plot windows of the circuit ---------
// Stored in the circuit file field by field; the reserved slots are kept and
// written back unchanged.
#include <cstdint>

#include "model/geometry.h"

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
// The Gear integration order of the analog run (0 to 6).
extern int GearOrder;
// The default transient's time scale: cycles of the slowest source shown,
// and points computed per cycle (the circuit file keeps both).
extern int TranCyclesDisplayed;
extern int TranPointsPerCycle;

// ---- The netlist writer ------------------------------------------------
// DVCC, DVDD and DGND: the node each supply is on (-1: none yet) and whether
// a voltage source is still to be made for it. Reset for every netlist from
// DvccText, DvddText and DgndText.
struct DigitalSupply {
    int node;
    int pending;
};
constexpr int kDigitalSupplyCount = 3;
extern DigitalSupply DigitalSupplies[kDigitalSupplyCount];
