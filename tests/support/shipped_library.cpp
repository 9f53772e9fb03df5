/*
 * Prepares the shared circuit state for a test, giving up at the first step that fails, and then
 * finds entries by exact name in the list those steps filled.
 */
#include "tests/support/shipped_library.h"

#include <cstring>

#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/shipped_library_read.h"

::testing::AssertionResult StartShippedCircuit(const std::string& folder)
{
    InstallScriptedSeam();
    if (!InitCircuitLists()) return ::testing::AssertionFailure() << "the circuit lists cannot be made";
    if (const char* failure = ReadShippedLibraries(folder)) return ::testing::AssertionFailure() << failure;
    return ::testing::AssertionSuccess();
}

ObjLib* ShippedEntry(const char* name)
{
    // The list is circular, so the walk starts after ObjLibHead and ends on coming back to it.
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}
