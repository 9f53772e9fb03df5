// InitProgramData: the program's start-up data, in the order the later
// steps rely on (the settings before the libraries they name, the libraries
// before the folders taken from them, the settings' font before the fonts).
#include <cstdint>
#include <cstring>

#include "analog/analog_notices.h"
#include "analog/analog_state.h"
#include "digital/digital_notices.h"
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "editor/editor_notices.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/edit_commands.h"
#include "shell/hot_keys.h"
#include "shell/menu_state.h"
#include "shell/program_options.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"
#include "shell/startup_platform.h"

int HoverHelpTopic;
char PendingDeviceLine[kDeviceLineSize];
double InchesPerPixelX, InchesPerPixelY;
int ResultsBaseCount;
long SimCompletionTag;
StartupPlatformTable StartupPlatform;

namespace {

constexpr int32_t kAnalysisDefaults = 0x800;
// No plot window is current until results are shown.
constexpr int kNoPlotWindow = -2;
constexpr float kCurrentLibraryVersion = 5.0f;
constexpr int kStartSimSpeed = 30;
constexpr int kStartScaleStep = 25;
constexpr int kBusPenWidth = 3;
constexpr double kFullSizePrint = 100.0;

void TakePlatform()
{
    WindowsPlatform = IsWin32s = 0;
    const int platform = StartupPlatform.PlatformId ? StartupPlatform.PlatformId() : -1;
    if (platform == 0) IsWin32s = 1;
    if (platform == 1 || platform == 2) WindowsPlatform = platform;
}

void ClearPlacementAndRestrictions()
{
    ExportLedState = PrintLedState = kLedStateSimulation;
    std::memset(&AnalysisSettings, 0, sizeof AnalysisSettings);
    AnalysisSettings.Analyses = kAnalysisDefaults;
    FreeHotKeys();
    HoverHelpTopic = 0;
    CircuitRestrictions = 0;
    PlaceOrientation = 0;
    std::memset(PendingDeviceLine, 0, sizeof PendingDeviceLine);
    std::memset(FaultPassword, 0, sizeof FaultPassword);
    ExportFormat = kExportMetafile;
}

void ResetViewAndCounters()
{
    WaveWindowRect = Rect32{};
    SimTickCount = 0;
    ScaleStepPercent = kStartScaleStep;
    ZoomPercent = 100;
    PenWidth = 1;
    BusPenWidth = kBusPenWidth;
    PrintScale = kFullSizePrint;
    DrawInColor = 1;
    ExportColor = PrintColor = 0;
    PrintInProgress = DrawLedState = DrawingToMetafile = 0;
    ResultsModifiedCount = ModifiedCount = ResultsBaseCount = 0;
    ReadDepth = 0;
    UserLibHeldOpen = 0;
    CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    DeviceLibVersion = kCurrentLibraryVersion;
    CircuitScrollX = CircuitScrollY = 0;
}

// The folders follow the libraries where they were finally found, when the
// settings file gave no folder of its own.
void TakeFoldersFromUserLibrary()
{
    if (ProjectFolder[0]) return;
    DirectoryOf(UserLibRecord.path, ProjectFolder);
    DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, nullptr, nullptr, ScriptPath);
}

void UntitledInCircuitFolder()
{
    char folder[kFolderPathSize];
    DirectoryOf(CircuitFileRecord.path, folder);
    CopyString(CircuitFileRecord.path, folder);
    AppendString(CircuitFileRecord.path, kUntitledCircuitName);
}

// The time wheel starts at its first slot with every row pointer on row 1,
// and no run is going.
void ResetDigitalClock()
{
    SetSimulatorStartValues();
    StopSimulation();
}

void DefaultBreakAndStep()
{
    BreakAndCondition = 1;
    BreakLevelMode = 1;
    SimStepSize = 1;
    SimStepUnitCycles = 0;
}

void Run(void (*step)())
{
    if (step) step();
}

}  // namespace

const char* InitProgramData()
{
    // The subsystems take their slots of the model's notice table before a
    // file is read or a net numbered.
    InstallDigitalNotices();
    InstallEditorNotices();
    InstallAnalogNotices();
    InstallShellIntoEditor();
    TakePlatform();
    ClearPlacementAndRestrictions();
    CurrentPlotWindow = kNoPlotWindow;
    ResetOptions(1);
    ResetViewAndCounters();
    ResetDigitalClock();
    if (!InitCircuitLists()) return "calloc error";
    if (const char* failure = AllocUndoLists()) return failure;

    ProjectFolder[0] = '\0';
    DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, UserLibRecord.path, DeviceLibRecord.path, ScriptPath);
    CopyString(PlotFontType, "TrueType");
    CopyString(PlotFontName, "Arial");
    uint8_t record[kSettingsRecordSize] = {};
    if (ReadPreferences(record, 1)) TakeStoredColors(record, ElementColors);

    DeviceMenuNextId = 0;

    if (const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice | kLibBuildMenus, &DeviceLibRecord,
                                            &UserLibRecord, ObjLibHead))
        return failure;
    TakeFoldersFromUserLibrary();
    // The first start (or a file holding no paths) writes the settings file.
    if (SettingsTailEmpty(record)) WritePreferences(record, 1);
    UntitledInCircuitFolder();
    ReadHotKeys();

    Run(StartupPlatform.MakeLabelFonts);
    DefaultBreakAndStep();
    CursorTool = kToolArrow;
    UpdateMenuChecks();
    Run(StartupPlatform.MeasureScreen);
    Run(StartupPlatform.MakeTitleBoxFont);
    SimSpeed = kStartSimSpeed;
    DefaultBreakAndStep();
    for (char* text : TitleBlock.Texts) text[0] = '\0';
    // The class tree links the entries just read; a tree of an earlier
    // start points at entries that are gone.
    FreeDeviceMenuTree(&DeviceMenuTree);
    DeviceMenuTree = LoadDeviceDatabase(MainWindowUi);
    CopyString(DvccText, "5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
    return nullptr;
}
