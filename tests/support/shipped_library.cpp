#include "tests/support/shipped_library.h"

#include <cstring>

#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/scripted_seam.h"

::testing::AssertionResult StartShippedCircuit(const std::string& folder)
{
    InstallScriptedSeam();
    if (!InitCircuitLists()) return ::testing::AssertionFailure() << "the circuit lists cannot be made";
    FileRecord deviceLib{}, userLib{};
    CopyString(deviceLib.path, (folder + "/DEVICE.LIB").c_str());
    CopyString(userLib.path, (folder + "/USER.LIB").c_str());
    static int frame = 0;  // the reader hangs its menus on a main frame
    MainWindowUi = &frame;
    const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    MainWindowUi = nullptr;
    if (failure) return ::testing::AssertionFailure() << failure;
    return ::testing::AssertionSuccess();
}

ObjLib* ShippedEntry(const char* name)
{
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}
