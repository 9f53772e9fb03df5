/*
 * Joins the folder and file names and runs the program's reader over both libraries, lending it a
 * main window for the length of the call.
 */
#include "tests/support/shipped_library_read.h"

#include "model/library_files.h"
#include "model/model_state.h"
#include "model/text_helpers.h"

const char* ReadShippedLibraries(const std::string& folder)
{
    FileRecord deviceLib{}, userLib{};
    CopyString(deviceLib.path, (folder + "/DEVICE.LIB").c_str());
    CopyString(userLib.path, (folder + "/USER.LIB").c_str());
    static int frame = 0;  // the reader hangs its menus on a main frame
    MainWindowUi = &frame;
    const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    // The result is returned only after this, so a failed read clears the window too.
    MainWindowUi = nullptr;
    return failure;
}
