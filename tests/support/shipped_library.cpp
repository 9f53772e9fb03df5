#include "tests/support/shipped_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

void ReadShippedLibrary(const char* programFolder)
{
    FileRecord deviceLib{}, userLib{};
    CopyString(deviceLib.path, (std::string(programFolder) + "/DEVICE.LIB").c_str());
    CopyString(userLib.path, (std::string(programFolder) + "/USER.LIB").c_str());
    static int frame = 0;  // the reader hangs its menus on a main frame
    MainWindowUi = &frame;
    const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    MainWindowUi = nullptr;
    EXPECT_EQ(failure, nullptr) << failure;
}

ObjLib* ShippedEntry(const char* name)
{
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}
