#include "model/device_kinds.h"

#include "model/records.h"

bool HasPropDelay(const ObjList* device)
{
    if (!device) return false;
    switch (device->Kind) {
    case 4: case 5: case 6: case 7: case 12:
    case 164: case 165: case 166: case 167: case 168: case 169: case 170: case 171:
    case 179: case 191: case 192: case 206: case 217:
        return false;
    case kKindMacro: case kKindPicture: case kKindSimCodeDevice:
        return device->Lib && device->Lib->SimCodeCount > 0 && device->Lib->SimCode;
    default:
        return true;
    }
}
