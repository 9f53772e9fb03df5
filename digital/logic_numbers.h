// Numbers built from logical pin values (PinNow, so floating counts as 1),
// the first pin named being bit 0.
#pragma once
#include <initializer_list>

#include "digital/pin_access.h"

inline int PinNumber(const ObjList* device, std::initializer_list<int> pins)
{
    int value = 0, bit = 0;
    for (int pin : pins) value |= PinNow(device, pin) << bit++;
    return value;
}
