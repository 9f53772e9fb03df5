#include <cstdint>

#include "model/model_state.h"
#include "model/neighbour_services.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/hot_keys.h"
#include "shell/program_options.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"

const char* InitProgramData()
{
    ExportLedState = PrintLedState = kLedStateSimulation;
    ExportFormat = kExportMetafile;
    FreeHotKeys();
    ResetOptions(1);
    CopyString(CurrentFileName, "UNTITLED.CKT");
    if (!InitCircuitLists()) return "calloc error";

    ProjectFolder[0] = '\0';
    DefaultFolders(CurrentFileName, SubcircuitFilePath, ModelFilePath, UserLibPath, DeviceLibPath, ScriptPath);
    CopyString(PlotFontType, "TrueType");
    CopyString(PlotFontName, "Arial");
    uint8_t record[kSettingsRecordSize] = {};
    if (ReadPreferences(record, 1)) TakeStoredColors(record, ElementColors);

    if (!ProjectFolder[0]) {
        DirectoryOf(UserLibPath, ProjectFolder);
        DefaultFolders(CurrentFileName, SubcircuitFilePath, ModelFilePath, nullptr, nullptr, ScriptPath);
    }
    // The first start (or a file holding no paths) writes the settings file.
    if (SettingsTailEmpty(record)) WritePreferences(record, 1);

    char folder[kFolderPathSize];
    DirectoryOf(CurrentFileName, folder);
    CopyString(CurrentFileName, folder);
    AppendString(CurrentFileName, "UNTITLED.CKT");
    ReadHotKeyFile("HOTKEYDB.DAT");
    return nullptr;
}
