// The Edit menu's device items that act on the first selected device, and
// the macro and ASCII library items of the Devices menu.
#include <cstring>

#include "editor/editor_seam.h"
#include "editor/mouse_dispatch.h"
#include "model/ascii_library.h"
#include "model/device_kinds.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/menu_dialogs.h"
#include "shell/menu_state.h"

namespace {

// The state word that holds a run-time test point's switch: 0 while it
// is off, when it has no dialog to open.
constexpr int kTestPointSwitchWord = 10;

void ShowFailure(UiHandle window, int id) { MessageBoxId(window, id, kUiOk | kUiIconExclamation); }

}  // namespace

void RunTimeTestPointCommand(UiHandle, int)
{
    const ObjList* device = FirstSelectedDevice();
    if (device && device->Kind == kKindTestPoint && StateWord(device, kTestPointSwitchWord) != 0)
        EditorWindow.OpenTestPointDialog();
}

void EditSpiceModelCommand(UiHandle, int)
{
    const ObjList* device = FirstSelectedDevice();
    if (device && ObjectHasModel(device)) MenuDialogs.SelectModel();
}

void EditSignalGeneratorCommand(UiHandle, int) { MenuDialogs.SignalGenerator(); }

void SaveMacroCommand(UiHandle, int)
{
    MacroSaveRequested = 1;
    MenuDialogs.MacroUtility();
    MacroSaveRequested = 0;
}

void ExpandMacroCommand(UiHandle, int)
{
    if (ObjList* device = FirstSelectedDevice()) MenuDialogs.ExpandMacro(device);
}

void SaveAsciiLibraryCommand(UiHandle window, int)
{
    char path[kFolderPathSize] = "UserLib.asc";
    if (!AskFileFromString(window, IDS_SAVE_ASCII_LIB, true, path, sizeof path, ProgramFolder)) return;
    if (ExportUserLibAscii(window, UserLibRecord.path, path)) ShowFailure(window, IDS_ASCII_LIB_SAVE_FAILED);
}

void ConvertAsciiLibraryCommand(UiHandle window, int)
{
    char ascii[kFolderPathSize] = "UserLib.asc";
    if (!AskFileFromString(window, IDS_LOAD_ASCII_LIB, false, ascii, sizeof ascii, ProgramFolder)) return;
    char folder[kFolderPathSize];
    DirectoryOf(ascii, folder);
    char binary[kFolderPathSize] = "NewUser.lib";
    if (!AskFileFromString(window, IDS_SAVE_BINARY_LIB, true, binary, sizeof binary, folder[0] ? folder : nullptr))
        return;
    if (ImportUserLibAscii(window, ascii, binary)) ShowFailure(window, IDS_ASCII_LIB_CONVERT_FAILED);
}
