#include "library/package_parts.h"

#include <cstring>

#include "model/records.h"

void ParsePackageAttribute(ObjList* device, const char* package, const char* value, int, const char* type)
{
    if (!device) return;
    char footprint[kPackageTextMax + 1] = {};
    if (package && std::strncmp(package, "pkg:", 4) == 0) package += 4;
    if (package) {
        const size_t length = std::strcspn(package, " \t");
        std::memcpy(footprint, package, length < kPackageTextMax ? length : kPackageTextMax);
    }
    SetDeviceStrings(device, value, nullptr, footprint[0] ? footprint : nullptr, nullptr, nullptr, nullptr,
                     type, nullptr);
}

// Does nothing yet: packages come with the library in the editor.
void AssignPackagePart(ObjList*) {}
