#include "library/library_state.h"

DeviceMenuNode* DeviceMenuTree = nullptr;
int DeviceMenuNextId = 0, HelpTopicsMenuId = 0, AboutMenuId = 0;
