#include "analog/netlist_services.h"

#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

int AddUsedModel(int, char*, const char*, int* index)
{
    if (index) *index = 0;
    return 0;
}

void ParseAliasClause(const char*, char* libraryName, size_t size)
{
    if (size) libraryName[0] = '\0';
}

int BusPinNode(ObjList*, int, const char*, const char*, int, int* created)
{
    if (created) *created = 0;
    return 0;
}

ObjList* FindProbeByName(const char*) { return nullptr; }

void SelectDeviceOrOwner(ObjList*) {}

int MakeDeviceVectorList(ObjList*, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

int MakeDeviceVectorName(ObjList*, int, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

namespace {
bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}
}  // namespace

int PinsWithDirection(const ObjLib* entry)
{
    if (!entry || !entry->Pins) return 0;
    int count = 0;
    for (int p = 1; p < entry->PinCount && Connectable(entry->Pins[p].Direction); ++p) ++count;
    return count;
}

void CopyNameNoTilde(char* out, size_t size, const char* name)
{
    const size_t length = CopyString(out, size, name ? name : "");
    if (length > 0 && out[length - 1] == '~') out[length - 1] = '\0';
}

ObjList* FindSourceByDesignation(const char* designation)
{
    if (!OLHead || !designation || !designation[0]) return nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        const char* own = DeviceText(d, d->DesignationText);
        // A length past both texts compares them whole, terminators included.
        if (own[0] && StrNICmp(own, designation, 1 << 20)) return d;
    }
    return nullptr;
}
