// CVRT.EXE: converts the binary circuit file named on its command line to
// the text form and tells the main frame how it went (IDM_CONVERT_DONE or
// IDM_CONVERT_FAILED).
#include <windows.h>

#include "cvrt/conversion.h"
#include "model/file_layer.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    // No message box may ever wait for a user who did not start us.
    InstallHeadlessSeam();
    char path[MAX_PATH];
    char folder[MAX_PATH];
    const bool converted = ParseConverterArguments(commandLine, path, sizeof path) &&
                           ModuleFolder(folder, sizeof folder) && ConvertCircuitFile(folder, path);
    if (HWND frame = FindWindowA("ZORFERQUILL", nullptr))
        PostMessageA(frame, WM_COMMAND, converted ? IDM_CONVERT_DONE : IDM_CONVERT_FAILED, 0);
    return converted ? 0 : 1;
}
