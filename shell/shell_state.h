// Window-free globals of the shell: the display and simulation switches that
// travel with a circuit, and the window geometry the circuit file keeps.
#pragma once
#include <cstdint>

#include "model/geometry.h"

// Display and simulation switches (0 or 1 unless noted).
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

// The title box of the printed schematic: mode 0 none, 1 first page, 2 all
// pages, and its five texts (Title, Drawn By, Start Date, Last Mod. Date,
// Comments).
constexpr int kTitleTextSize = 35;
struct TitleBlockRecord {
    int32_t Mode;
    char Texts[5][kTitleTextSize];
};
extern TitleBlockRecord TitleBlock;

// Where the circuit window was scrolled and placed, and the waveform
// window's place; a circuit file stores them and gives them back.
extern int CircuitScrollX, CircuitScrollY;
extern Rect32 CircuitWindowRect;
extern Rect32 WaveWindowRect;
// Nonzero while the digital waveform window exists.
extern void* WaveWindowHandle;
// Simulation speed setting of the circuit.
extern int SimSpeed;

// The command line's "NoWarnSave" switch: closing never asks to save.
extern int NoWarnSaveSwitch;
// The command line's "NoExit" switch: Exit stays greyed and does nothing.
extern int NoExitSwitch;

// Program-wide options that FERQUILL.DAT keeps (defaults: ResetOptions).
extern int ArrowWireTool, SnapToGrid, SingleClickConnect, SoundOn, ShowBox;
extern int AutoRouteSimple, PromptToSave, DisplayVariableNames;
extern int PrintColor, PrintLedState, ExportColor, ExportLedState, ExportFormat;
extern int GridX, GridY;
extern int PinHitToleranceX, PinHitToleranceY, WireHitToleranceX, WireHitToleranceY;
extern int RepeatOn, ToolbarShown, AutoScaleStep;
// 1 when the display shows colours; chooses the default element colours.
extern int IsColorDisplay;

// The settings file, the data folders (ProjectFolder ends with a separator
// when set) and the device font.
constexpr int kFolderPathSize = 256;
extern char ProjectFilePath[kFolderPathSize], ProjectFolder[kFolderPathSize];
extern char SubcircuitFilePath[kFolderPathSize], ModelFilePath[kFolderPathSize], ScriptPath[kFolderPathSize];
// The paths of the circuit and of the two libraries are those of their file
// records, so the file dialogs, the readers and the settings share one text.
extern char (&CurrentFileName)[kFolderPathSize];
extern char (&UserLibPath)[kFolderPathSize];
extern char (&DeviceLibPath)[kFolderPathSize];
extern char PlotFontType[16], PlotFontName[32];

// The user's device line of each hot key (null: the string table's text).
extern char* HotKeyOverrides[62];

// The program's own folder with its trailing separator; start-up makes it
// the current folder.
extern char ProgramFolder[kFolderPathSize];
// The system the program runs on, from its version: 0 Win32s (IsWin32s is
// then 1), 1 Windows 9x, 2 NT. Any other platform keeps 0 and 0.
extern int WindowsPlatform, IsWin32s;
// Help topic of the tool under the mouse (0: none).
extern int HoverHelpTopic;
// The device line placed next, in hot-key form (key character, name, tab
// fields), and the orientation the next placed device starts with.
constexpr int kDeviceLineSize = 64;
extern char PendingDeviceLine[kDeviceLineSize];
extern uint32_t PlaceOrientation;
// Inches per display pixel across and down (1 / logical pixels per inch).
extern double InchesPerPixelX, InchesPerPixelY;
// The circuit window's current tool: 0 Arrow, 1 Delete, 2 Wire, 3 Probe,
// 4 Text, 5 Zoom, 9 Help, 10 Name.
constexpr int kToolArrow = 0;
constexpr int kToolProbe = 3;
extern int CursorTool;
// 1 while the circuit window exists (from its creation to its close).
extern int CircuitWindowOpen;
// Set to 1 by every paint of the circuit window; the device selection
// clears it to learn whether the circuit was painted since.
extern int CircuitPainted;
