// Dialog launchers and procedures still to be built: each keeps its final
// name and does nothing yet. Whoever builds one moves it into its own file
// and deletes its line here.
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

INT_PTR RevertBoxDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR ImportExportBoxDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR ShowScriptFunctions(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenPreferences(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR NewMacroDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR EditMacroPackageDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenMacroLock(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenMacroUtility(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR MacroCopierDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenCircuitInfo(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR SelectColorsDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR EditCircuitScaleDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenFindAndSelect(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR GridSetupDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR TitleInfoBoxDialog(HWND, UINT, WPARAM, LPARAM) { return 0; }
INT_PTR OpenDefaultDirectories(HWND, UINT, WPARAM, LPARAM) { return 0; }
int ExpandMacro(HWND, FileRecord, const char*, ObjList*) { return 0; }
