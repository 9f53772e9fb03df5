// Traces: one result vector shown as a curve in a plot window. The record,
// the lookups over a plot's vectors, the colour and line style of a new
// trace, the display values of complex vectors, the points of a curve in
// pixels, and probing the circuit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/circuit_settings.h"

struct ResultVector;

constexpr int kTraceNameSize = 32;

struct PlotTrace {
    char name[kTraceNameSize];  // a leading '*' marks a loaded waveform
    PlotPoint probePoint;       // circuit coordinates of the probe click
    Rect32 labelRect;           // the legend entry, set at every paint
    int32_t xOffset, yOffset;   // pixels, right and up positive
    float traceUnitsX, traceUnitsY;  // own units per division in manual mode, 0 none
    uint32_t colour;            // palette id
    uint32_t lineStyle;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    uint32_t userColour;        // palette id the user chose, 0 none
    uint32_t symbol;            // 1 to 8
    PlotTrace* next;
};

// The designation symbol given when all eight are in use (0 to 7).
extern int NextTraceSymbol;

// The vector of the slot's plot with that name (no case); null for an empty
// name or a slot outside the table.
ResultVector* FindVector(const char* name, int slot);
// A trace of exactly that name is in the list.
bool TraceListHas(const PlotTrace* list, const char* name);
void FreeTraceList(PlotTrace* list);
// Frees the slot's traces (its selected trace with them).
void FreeTraces(int slot);
// The first line style and colour pair no trace of the list has, skipping
// the plot background's colour, and the first free designation symbol.
void AssignTraceColor(const PlotTrace* list, PlotTrace* trace);
// The display values of a complex vector (phase, real, imaginary part,
// magnitude or decibels by the window's y bits, the Ref subtracted from a
// voltage except for the phase): `length` values into out. 0 for a vector
// without complex data.
int GetTraceValues(const PlotWindow& record, const ResultVector* vector, double* out);
// The legend's name of a trace: with DisplayVariableNames, or for a loaded
// waveform, its vector's name without a leading "@"; else a letter by its
// place in the list, A the newest.
void TraceDisplayName(const PlotWindow& record, const PlotTrace& trace, char* out, size_t size);
// Sets displayFlags' trace bits from the offsets and own units of the traces.
void TraceOffsetFlags(PlotWindow& record);

// The curve of a trace in pixels by the window's coordinate rules, its
// offsets applied and every coordinate clamped to 0..32000. False (and no
// points) when the plot has no vector of the trace's name.
bool TracePixels(const PlotWindow& record, const PlotTrace& trace, std::vector<PlotPoint>* points);

// A probe at the circuit window's point (window coordinates): the vectors
// of the wire, pin, device or test point there become traces of the current
// plot window (replacing the traces but loaded waveforms, or toggling them
// with ShiftDown), or with ref the wire's or pin's voltage becomes the Ref
// (the ground clears it). interactive shows the notes and beeps; with
// drawLabels the probe labels on the schematic follow; the tolerances are
// the hit test's. Returns the traces added.
int ProbeAddTrace(int x, int y, int ref, int interactive, int drawLabels, int toleranceX, int toleranceY);
