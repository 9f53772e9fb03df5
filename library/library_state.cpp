#include "library/library_state.h"

DeviceMenuNode* DeviceMenuTree = nullptr;
unsigned DeviceMenuTreeGeneration = 0;
int DeviceMenuNextId = 0, HelpTopicsMenuId = 0, AboutMenuId = 0;
void* DeviceMenus[26];
int DeviceMenuCount = 0;
char PendingDeviceLine[kDeviceLineSize];
