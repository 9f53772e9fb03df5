/*
 * Answers a name lookup either by binary search in a vector sorted by name or by walking the
 * linked list from ObjLibHead, with Built choosing between the two. The first LibEntryIndexHold
 * fills the vector and the last one to end empties it.
 */
#include "model/lib_entry_index.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

struct NamedEntry {
    const char* name;
    ObjLib* entry;
};

bool NameBefore(const NamedEntry& a, const NamedEntry& b) { return std::strcmp(a.name, b.name) < 0; }

int Holds = 0;
bool Built = false;
std::vector<NamedEntry> ByName;  // list order among equal names

void BuildIndex()
{
    ByName.clear();
    if (!ObjLibHead) return;
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) ByName.push_back({e->Name, e});
    // A stable sort keeps list order among equal names and lower_bound lands on the first of them,
    // so the index finds the same duplicate as the walk.
    std::stable_sort(ByName.begin(), ByName.end(), NameBefore);
}

ObjLib* WalkList(const char* name)
{
    for (ObjLib* e = ObjLibHead ? ObjLibHead->Next : nullptr; e && e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    return nullptr;
}

ObjLib* FromIndex(const char* name)
{
    const NamedEntry key{name, nullptr};
    const auto at = std::lower_bound(ByName.begin(), ByName.end(), key, NameBefore);
    return at != ByName.end() && std::strcmp(at->name, name) == 0 ? at->entry : nullptr;
}

}  // namespace

ObjLib* LookUpLibEntry(const char* name, bool probe)
{
    // A circuit holds few probes: theirs is found by walking the list.
    if (probe) return FirstEntryOfKind(kKindProbe);
    if (!name) name = "";
    return Built ? FromIndex(name) : WalkList(name);
}

LibEntryIndexHold::LibEntryIndexHold()
{
    // Only the step from 0 to 1 builds; a nested hold does not retry a build that failed.
    if (Holds++ > 0) return;
    // Without the memory for the index the walk gives the same answers.
    try {
        BuildIndex();
        Built = true;
    } catch (const std::bad_alloc&) {
        ByName.clear();
    }
}

LibEntryIndexHold::~LibEntryIndexHold()
{
    if (--Holds > 0) return;
    Built = false;
    ByName.clear();
}
