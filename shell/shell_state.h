// Window-free globals of the shell: the command-line switches, the
// program-wide options and folders of the settings file, and the tool and
// placement state. What a circuit file carries is in model/circuit_settings.h.
#pragma once
#include <cstdint>

#include "editor/editor_state.h"
#include "library/library_state.h"
#include "model/model_state.h"

// The command line's "NoExit" switch: Exit stays greyed and does nothing.
extern int NoExitSwitch;

// Program-wide options that FERQUILL.DAT keeps (defaults: ResetOptions).
extern int PromptToSave;
extern int PrintColor, PrintLedState, ExportColor, ExportLedState, ExportFormat;
extern int ToolbarShown;

// The settings file, the data folders (ProjectFolder ends with a separator
// when set) and the device font. The circuit's and the two libraries' paths
// are those of their file records (CircuitFileRecord, DeviceLibRecord,
// UserLibRecord).
extern char ProjectFilePath[kFolderPathSize], ProjectFolder[kFolderPathSize];
extern char ScriptPath[kFolderPathSize];
extern char PlotFontType[16], PlotFontName[32];

// Help topic of the tool under the mouse (0: none).
extern int HoverHelpTopic;
// Inches per display pixel across and down (1 / logical pixels per inch).
extern double InchesPerPixelX, InchesPerPixelY;
// ---- The analog run --------------------------------------------------------
// The ModifiedCount at which the analog results on disk were made (-999
// once a save made them stale); the circuit counts as changed since its
// results while ModifiedCount differs from it.
extern int ResultsBaseCount;
// The tag (lParam) of the completion command being handled.
extern long SimCompletionTag;
