// Storage of the settings a circuit file carries for the shell and the
// analog run. Their owners declare them; they live in the model library so
// the window-free readers and writers link in every build.
#include "analog/analog_state.h"
#include "model/model_state.h"
#include "shell/shell_state.h"

int PlotWindowsShown, AutoDesignation, RshuntOptionSet, RawSaveLevel;
int ShowDeviceNames, HideDeviceNames, ShowDeviceLabels, HideDeviceLabels;
int ShowDesignations, HideDesignations, ShowDescriptions, HideDescriptions;
int ShowPinNames, HidePinNames, ShowPinNumbers, HidePinNumbers;
int ShowPropDelays, ShowNodeNumbers, AnalogMode, ShowBusLabels;
unsigned char ShowPageBreaks;
int AutoRefresh, WaveWindowOpen, SimTraceOn, ShowGrid, ShowPinDots;
int WaveFileAscii, StopWhenDone, PersistentWaveform;
TitleBlockRecord TitleBlock;
int CircuitScrollX, CircuitScrollY;
Rect32 CircuitWindowRect;
Rect32 WaveWindowRect;
void* WaveWindowHandle;
int SimSpeed;
int NoWarnSaveSwitch;

AnalysisSettingsRecord AnalysisSettings;
PlotWindow SavedPlotWindows[kSavedPlotWindowCount];
int GearOrder = 2;

int CircuitSubVersion;
char FaultPassword[kFaultPasswordSize];
long CircuitRestrictions;
float FaultHighValue = 5.0f, FaultLowValue = 0.0f, FaultOpenValue = 1e9f,
      FaultShortValue = 0.001f;
char DvccText[kSupplyTextSize] = "5.000 V";
char DvddText[kSupplyTextSize] = "5.000 V";
char DgndText[kSupplyTextSize] = "GND";
int ModifiedCount;
int ResultsModifiedCount;
int ReadDepth;
int UserLibRefNum = -999;
char ConvertedFileName[256];
