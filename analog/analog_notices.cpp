#include "analog/analog_notices.h"

#include "analog/device_vectors.h"
#include "model/model_notices.h"

namespace {

// The save lines name a device's vectors without looking them up in a plot.
int SavedVectorList(ObjList* device, char* out, size_t size)
{
    return MakeDeviceVectorList(device, out, size, nullptr);
}

int SavedVectorName(ObjList* device, int pin, char* out, size_t size)
{
    return MakeDeviceVectorName(device, out, size, pin, nullptr);
}

}  // namespace

void InstallAnalogNotices()
{
    ModelNotices.MakeDeviceVectorList = SavedVectorList;
    ModelNotices.MakeDeviceVectorName = SavedVectorName;
}
