#include "model/neighbour_services.h"

int ElementColors[kElementCount];

void GetSymbolBounds(const ObjList*, const ObjLib*, int, int, Rect32*, int, int, int, int)
{
}

const char* BuildDeviceMenus()
{
    return nullptr;
}
int ZoomPercent = 100;

void EndTextEdit()
{
}

bool IsCircuitEmpty()
{
    return false;
}

void DeleteRawAndErrFiles(const char*)
{
}

bool RunMacroUtility()
{
    return false;
}
