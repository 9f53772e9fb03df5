#include "model/model_notices.h"

#include "model/geometry.h"

namespace {

void Nothing() {}
// True, because false would report that a node table could not be sized, and here there is none to
// size.
bool RoomForNodes(int) { return true; }
void NoLevel(int, unsigned char) {}
int NotRunning() { return 0; }
const char* NoMenus() { return nullptr; }
void NoFiles(const char*) {}
bool NotSaved() { return false; }
void NoUndo(int) {}
long NoStatistics(char*) { return 0; }

void NoAlias(const char*, char* libraryName, size_t size)
{
    if (size) libraryName[0] = '\0';
}

int NoVectors(ObjList*, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

int NoVectorName(ObjList*, int, char* out, size_t size)
{
    if (size) out[0] = '\0';
    return 0;
}

// Leaves the three counters alone, so the writer's numbering goes on unchanged.
void NoFaultLines(NetlistState&, ObjList*, int*, int*, int*) {}
void NoModelSection(NetlistState&) {}
void NoMeters(ObjList*, int) {}
void NoSelection(ObjList*) {}

bool NoDevice(int*, int*, ObjList** device, int)
{
    if (device) *device = nullptr;
    return false;
}

bool NoPinEnd(int*, int*, int, int, ObjList** device, int* pin, int* node, Rect32*)
{
    if (device) *device = nullptr;
    if (pin) *pin = 0;
    if (node) *node = 0;
    return false;
}

int NoWireSegment(int*, int*, int, int, WireList** wire, int* node)
{
    if (wire) *wire = nullptr;
    if (node) *node = 0;
    return 0;
}

void NoRewrap(TextList*) {}
void NoResults(bool) {}
void NoOwner(void*) {}
ObjList* NoProbePoint(int*, int*) { return nullptr; }

// Filled by position, in the field order of ModelNoticeTable. Many slots share one signature, so
// two swapped entries would still compile.
constexpr ModelNoticeTable kDefaultNotices = {
    Nothing,      Nothing,        RoomForNodes, NoLevel,     NotRunning,   NoMenus,
    NoFiles,      NotSaved,       Nothing,      NoUndo,      NoStatistics, NoAlias,
    NoVectors,    NoVectorName,   NoFaultLines, NoModelSection, NoMeters,  Nothing,
    NoSelection,  NoDevice,       NoPinEnd,     NoWireSegment, Nothing,    Nothing,
    NoRewrap,     NoResults,      Nothing,      Nothing,       NoOwner,    NoProbePoint,
};

}  // namespace

ModelNoticeTable ModelNotices = kDefaultNotices;

// Also replaces functions that subsystems have installed, so they must install theirs after this
// call.
void InstallDefaultModelNotices() { ModelNotices = kDefaultNotices; }
