/*
 * Keeps the circuit settings as plain globals, zero at start unless initialized here, with helpers
 * to free saved traces and turn window handles into file numbers and back.
 */
#include "model/circuit_settings.h"

#include <cstdint>
#include <cstdlib>

int PlotWindowsShown, AutoDesignation, RshuntOptionSet, RawSaveLevel;
int ShowDeviceNames, HideDeviceNames, ShowDeviceLabels, HideDeviceLabels;
int ShowDesignations, HideDesignations, ShowDescriptions, HideDescriptions;
int ShowPinNames, HidePinNames, ShowPinNumbers, HidePinNumbers;
int ShowPropDelays, ShowNodeNumbers, AnalogMode, ShowBusLabels;
unsigned char ShowPageBreaks;
int AutoRefresh, WaveWindowOpen, SimTraceOn, ShowGrid, ShowPinDots;
int WaveFileAscii, StopWhenDone, PersistentWaveform;
int SimSpeed;
TitleBlockRecord TitleBlock;
int CircuitScrollX, CircuitScrollY;
Rect32 CircuitWindowRect;
Rect32 WaveWindowRect;

int ElementColors[kElementCount];
int ZoomPercent = 100;

AnalysisSettingsRecord AnalysisSettings;
int GearOrder = 2;
// Zeroed at start, so no slot is marked in use and each trace chain is empty.
PlotWindow SavedPlotWindows[kSavedPlotWindowCount];

// Null is an empty chain. Records must come from malloc; their device and wire are left alone, and
// the caller's pointer dangles afterwards.
void FreeSavedTraceChain(SavedTrace* trace)
{
    while (trace) {
        // Read before the free, which ends the record's life.
        SavedTrace* next = trace->next;
        std::free(trace);
        trace = next;
    }
}

// Window handles keep their significant bits in 32 (they are shared between
// 32- and 64-bit programs), so the stored number holds one whole.
int32_t PlotWindowNumber(const void* window)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
}

void* PlotWindowFromNumber(int32_t number)
{
    // Widening extends the sign: -2 becomes 0xFFFFFFFFFFFFFFFE in a 64-bit program.
    return reinterpret_cast<void*>(static_cast<intptr_t>(number));
}

char FaultPassword[kFaultPasswordSize];
long CircuitRestrictions;
float FaultHighValue = 5.0f, FaultLowValue = 0.0f, FaultOpenValue = 1e9f,
      FaultShortValue = 0.001f;
char DvccText[kSupplyTextSize] = "5.000 V";
char DvddText[kSupplyTextSize] = "5.000 V";
char DgndText[kSupplyTextSize] = "GND";
int CircuitSubVersion;
