/*
 * Holds the program-wide option globals and carries them to and from the settings file. Reading
 * goes from the raw record through a decoded SettingsValues into ApplySettings, which spreads it
 * over the globals; writing gathers the globals with CollectSettings and encodes them back into a
 * record. ProjectFilePath names the file and has to be set before either direction runs. The
 * default data paths are all built on ProjectFolder, so that must be settled before DefaultFolders
 * is called.
 */
#include "shell/program_options.h"

#include <cerrno>
#include <cstring>

#include "analog/analog_state.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/option_words.h"
#include "model/path_helpers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"
#include "shell/startup_platform.h"

int PromptToSave;
int PrintColor, PrintLedState, ExportColor, ExportLedState, ExportFormat;
int ToolbarShown;
int NoExitSwitch;
char ProjectFilePath[kFolderPathSize], ProjectFolder[kFolderPathSize];
char ScriptPath[kFolderPathSize];
char PlotFontType[16], PlotFontName[32];

namespace {

// Default palette colour of each display element: colour display, then
// monochrome display.
struct ElementDefault {
    int Color, Mono;
};
// Indexed by element number, so the order is fixed: element 1 is 10 on a colour display and 13 on
// a monochrome one. A row left out would still compile, but would shift the later elements and
// leave the last one zero.
constexpr ElementDefault kElementDefaults[kElementCount] = {
    {13, 13}, {10, 13}, {13, 10}, {12, 12}, {18, 18}, {10, 10}, {20, 20}, {20, 20}, {12, 12},
    {20, 20}, {10, 13}, {13, 13}, {13, 13}, {10, 13}, {20, 20}, {13, 13}, {20, 20}, {20, 20},
    {14, 16}, {20, 20}, {18, 18}, {17, 17}, {14, 14}, {16, 16}, {20, 16}, {20, 20}, {20, 20},
    {20, 20}, {10, 10}, {13, 13}, {20, 20}, {18, 18}, {11, 11},
};

// No separator is put between folder and tail, so ProjectFolder has to end with its own. With an
// empty ProjectFolder the result is the tail alone, a relative path.
void DefaultPath(char* out, const char* tail)
{
    if (!out) return;
    CopyString(out, kFolderPathSize, ProjectFolder);
    AppendString(out, kFolderPathSize, tail);
}

// An empty stored path means the record has none, and the default already in the global stays. The
// destination must hold kFolderPathSize characters.
void TakeIfSet(char* global, const char* stored)
{
    if (stored[0]) CopyString(global, kFolderPathSize, stored);
}

// Options come first, then the default folders, then the stored paths laid over them; the other
// way round, the defaults would wipe out what the file gave. The stored subcircuit and device
// library paths are not used: both are worked out afresh below.
void ApplySettings(const SettingsValues& v)
{
    // Repeat and toolbar have their own bits in the stored word, so these are masked out before
    // the general unpacking and read separately below.
    UnpackOptionFlags(v.OptionWord & ~(kSetRepeatOnBit | kSetToolbarShownBit), 0);
    PlotWindowsShown = 0;  // which plot windows were open belongs to a run, not to the settings
    RepeatOn = (v.OptionWord & kSetRepeatOnBit) ? 1 : 0;
    ToolbarShown = (v.OptionWord & kSetToolbarShownBit) ? 1 : 0;
    ArrowWireTool = v.ArrowWireTool;
    SnapToGrid = v.SnapToGrid;
    SingleClickConnect = v.SingleClickConnect;
    SoundOn = v.SoundOn;
    ShowBox = v.ShowBox;
    AutoRouteSimple = v.AutoRouteSimple;
    PromptToSave = v.PromptToSave;
    DisplayVariableNames = v.DisplayVariableNames;
    ExportFormat = v.ExportFormat;
    PrintColor = v.PrintColor;
    PrintLedState = v.PrintLedState;
    ExportColor = v.ExportColor;
    ExportLedState = v.ExportLedState;
    GridX = v.GridX;
    GridY = v.GridY;
    PinHitToleranceX = v.PinHitToleranceX;
    WireHitToleranceX = v.WireHitToleranceX;
    PinHitToleranceY = v.PinHitToleranceY;
    WireHitToleranceY = v.WireHitToleranceY;
    TranCyclesDisplayed = v.TranCyclesDisplayed;
    TranPointsPerCycle = v.TranPointsPerCycle;
    // Four zeros mean that the record holds no fault values, and the current ones stay. One
    // non-zero value is enough to take all four, so a stored high of 5 with a low of 0 keeps its
    // genuine zero.
    if (v.FaultHigh != 0.0f || v.FaultLow != 0.0f || v.FaultOpen != 0.0f || v.FaultShort != 0.0f) {
        FaultHighValue = v.FaultHigh;
        FaultLowValue = v.FaultLow;
        FaultOpenValue = v.FaultOpen;
        FaultShortValue = v.FaultShort;
    }
    // ProjectFolder follows the folder of the settings file and must be set before DefaultFolders,
    // which builds each path on it.
    DirectoryOf(ProjectFilePath, ProjectFolder);
    DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, UserLibRecord.path, DeviceLibRecord.path, ScriptPath);
    TakeIfSet(CircuitFileRecord.path, v.CircuitPath);
    TakeIfSet(ModelFilePath, v.ModelPath);
    // The subcircuit pattern follows the model pattern: its last three
    // characters become "SUB".
    CopyString(SubcircuitFilePath, ModelFilePath);
    // The size 4 covers three letters and the terminator, so the length does not change:
    // MODELS\*.MOD gives MODELS\*.SUB. A path of fewer than three characters is left alone,
    // because the write would otherwise start before the buffer.
    const size_t modelLength = std::strlen(SubcircuitFilePath);
    if (modelLength >= 3) CopyString(SubcircuitFilePath + modelLength - 3, 4, "SUB");
    TakeIfSet(UserLibRecord.path, v.UserLibPath);
    char folder[kFolderPathSize];
    // When the current folder cannot be had, the device library becomes the bare name DEVICE.LIB.
    // Either way this replaces the path DefaultFolders has just given it.
    if (!CurrentFolder(folder, sizeof folder)) folder[0] = '\0';
    CopyString(DeviceLibRecord.path, folder);
    AppendString(DeviceLibRecord.path, "DEVICE.LIB");
    CopyString(PlotFontType, v.FontType[0] ? v.FontType : "TrueType");
    CopyString(PlotFontName, v.FontFace[0] ? v.FontFace : "Arial");
    // A missing face only warns: the fonts are made with it all the same.
    if (StartupPlatform.CheckDeviceFont) StartupPlatform.CheckDeviceFont();
    TakeIfSet(ScriptPath, v.ScriptPath);
}

// The mirror of ApplySettings. It also stores the subcircuit and device library paths, although
// ApplySettings does not take them back.
void CollectSettings(SettingsValues* v)
{
    // PackOptionFlags delivers a second word of flags here, which is dropped; ApplySettings passes
    // 0 in its place.
    uint32_t word2 = 0;
    v->OptionWord = PackOptionFlags(&word2) & ~(kSetRepeatOnBit | kSetToolbarShownBit);
    if (RepeatOn) v->OptionWord |= kSetRepeatOnBit;
    if (ToolbarShown) v->OptionWord |= kSetToolbarShownBit;
    v->ArrowWireTool = ArrowWireTool;
    v->SnapToGrid = SnapToGrid;
    v->SingleClickConnect = SingleClickConnect;
    v->SoundOn = SoundOn;
    v->ShowBox = ShowBox;
    v->AutoRouteSimple = AutoRouteSimple;
    v->PromptToSave = PromptToSave;
    v->DisplayVariableNames = DisplayVariableNames;
    v->PrintColor = PrintColor;
    v->PrintLedState = PrintLedState;
    v->ExportColor = ExportColor;
    v->ExportLedState = ExportLedState;
    v->ExportFormat = ExportFormat;
    v->GridX = GridX;
    v->GridY = GridY;
    v->PinHitToleranceX = PinHitToleranceX;
    v->WireHitToleranceX = WireHitToleranceX;
    v->PinHitToleranceY = PinHitToleranceY;
    v->WireHitToleranceY = WireHitToleranceY;
    v->TranCyclesDisplayed = TranCyclesDisplayed;
    v->TranPointsPerCycle = TranPointsPerCycle;
    v->FaultHigh = FaultHighValue;
    v->FaultLow = FaultLowValue;
    v->FaultOpen = FaultOpenValue;
    v->FaultShort = FaultShortValue;
    CopyString(v->CircuitPath, CircuitFileRecord.path);
    CopyString(v->SubcircuitPath, SubcircuitFilePath);
    CopyString(v->ModelPath, ModelFilePath);
    CopyString(v->UserLibPath, UserLibRecord.path);
    CopyString(v->DeviceLibPath, DeviceLibRecord.path);
    CopyString(v->ScriptPath, ScriptPath);
    CopyString(v->FontType, PlotFontType);
    CopyString(v->FontFace, PlotFontName);
}

}  // namespace

// The array needs room for kElementCount values, and IsColorDisplay must be known by now, since it
// picks the column for the whole table.
void DefaultElementColors(int* colors)
{
    for (int i = 0; i < kElementCount; ++i)
        colors[i] = IsColorDisplay ? kElementDefaults[i].Color : kElementDefaults[i].Mono;
}

// The circuit, subcircuit, model and script results are wildcard patterns, while the two libraries
// are single files.
void DefaultFolders(char* circuit, char* subcircuit, char* model, char* userLib, char* deviceLib, char* script)
{
    DefaultPath(circuit, "CIRCUITS\\*.CKT");
    DefaultPath(subcircuit, "MODELS\\*.SUB");
    DefaultPath(model, "MODELS\\*.MOD");
    DefaultPath(userLib, "USER.LIB");
    DefaultPath(deviceLib, "DEVICE.LIB");
    DefaultPath(script, "SCRIPTS\\*.SRP");
}

// PromptToSave, DisplayVariableNames and the print and export choices are not touched and keep the
// values they have.
void ResetOptions(int all)
{
    if (all) {
        DefaultElementColors(ElementColors);
        FaultHighValue = 5.0f;
        FaultLowValue = 0.0f;
        FaultOpenValue = 1e9f;
        FaultShortValue = 0.001f;
        GearOrder = 2;
        RawSaveLevel = 2;
    }
    ShowBox = SingleClickConnect = AutoScaleStep = AutoDesignation = 1;
    ShowBusLabels = AutoRefresh = ArrowWireTool = ToolbarShown = 1;
    GridX = GridY = 10;
    SnapToGrid = ShowPinDots = PlotWindowsShown = WaveWindowOpen = RepeatOn = ShowGrid = 0;
    SimTraceOn = ShowPageBreaks = ShowNodeNumbers = AnalogMode = ShowPropDelays = 0;
    AutoRouteSimple = SoundOn = 0;
    PinHitToleranceX = PinHitToleranceY = WireHitToleranceX = WireHitToleranceY = 3;
    TitleBlock.Mode = 0;
    TranCyclesDisplayed = 5;
    TranPointsPerCycle = 50;
}

int ReadPreferences(uint8_t* record, int apply)
{
    // Cleared so that an ENOENT left by an earlier call cannot pass for a missing settings file
    // and hide a real open error.
    errno = 0;
    const int bytesRead = ReadSettingsFile(ProjectFilePath, record);
    if (bytesRead < 0) {
        // A settings file that is not there yet is the first start, not an
        // error: start-up creates it.
        if (errno != ENOENT) MessageBoxId(MainWindowUi, IDS_DATA_FILE_OPEN, kUiOk, ProjectFilePath);
        return 0;
    }
    if (!apply) return 1;
    // A file shorter than kSettingsAppliedSize is not applied at all. IsSettingsRecordEmpty also
    // counts it as empty, so it ends in the defaults, and the function still returns 1.
    const bool applied = bytesRead >= kSettingsAppliedSize;
    if (applied) {
        SettingsValues values;
        DecodeSettingsRecord(record, &values);
        ApplySettings(values);
    }
    // This has to follow ApplySettings: a full-size record with zero options decodes to a grid of
    // 2 because of the clamping, and the reset brings it back to 10. Paths taken from such a
    // record survive.
    if (IsSettingsRecordEmpty(record, bytesRead)) ResetOptions(1);
    // Folders the record gave stay, even when the settings file was named
    // without a folder of its own.
    if (!applied && !ProjectFolder[0])
        DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, UserLibRecord.path, DeviceLibRecord.path, ScriptPath);
    return 1;
}

// Encoding overwrites only the fields that SettingsValues has. Other bytes, such as the stored
// colours, go to the file as the caller's record holds them, so pass the record that was read
// rather than a blank one.
int WritePreferences(uint8_t* record, int fill)
{
    if (fill) {
        SettingsValues values{};
        CollectSettings(&values);
        EncodeSettingsRecord(values, record);
    }
    if (WriteSettingsFile(ProjectFilePath, record)) return 1;
    MessageBoxId(MainWindowUi, IDS_DATA_FILE_UPDATE, kUiOk, ProjectFilePath);
    return 0;
}
