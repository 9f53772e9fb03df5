/*
 * Answers the model's calls with fixed results, null, false or 0, except that the undo step is
 * recorded and library names are really compared.
 */
#include "model/neighbour_services.h"

#include <cstring>

const char* BuildDeviceMenus()
{
    return nullptr;
}

void EndTextEdit()
{
}

void DeleteRawAndErrFiles(const char*)
{
}

bool RunMacroUtility()
{
    return false;
}

void ClearWorkArea()
{
}

void SetUndoState(int state)
{
    UndoState = state;
}

long CircuitStatistics(char*)
{
    return 0;
}

// "RES" equals "RES" and "RES~": after the 3 common characters the longer name has nothing or a
// single '~' left. "RES~~" leaves two and differs.
int CompareNames(const char* a, const char* b)
{
    const size_t la = std::strlen(a), lb = std::strlen(b);
    const size_t common = la < lb ? la : lb;
    if (std::strncmp(a, b, common) != 0) return 0;
    const char* rest = la > lb ? a + common : b + common;
    return rest[0] == '\0' || (rest[0] == '~' && rest[1] == '\0');
}

ObjLib* NewMacroSymbol = nullptr;

int DeviceMenuNextId = 0, HelpTopicsMenuId = 0, AboutMenuId = 0;
int UndoState = kUndoNone;
void* TextEditWindow = nullptr;
void* PrinterDevNames = nullptr;
int CurrentPlotWindow = -2;
