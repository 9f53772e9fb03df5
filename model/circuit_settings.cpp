#include "model/circuit_settings.h"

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
PlotWindow SavedPlotWindows[kSavedPlotWindowCount];

char FaultPassword[kFaultPasswordSize];
long CircuitRestrictions;
float FaultHighValue = 5.0f, FaultLowValue = 0.0f, FaultOpenValue = 1e9f,
      FaultShortValue = 0.001f;
char DvccText[kSupplyTextSize] = "5.000 V";
char DvddText[kSupplyTextSize] = "5.000 V";
char DgndText[kSupplyTextSize] = "GND";
int CircuitSubVersion;
