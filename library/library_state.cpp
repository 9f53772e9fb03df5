#include "library/library_state.h"

DeviceMenuNode* DeviceMenuTree = nullptr;
