#include "library/library_notices.h"

#include "library/device_class_tree.h"
#include "model/model_notices.h"

namespace {

void DropTree() { FreeDeviceMenuTree(&DeviceMenuTree); }
void BuildTree(void* owner) { RebuildDeviceMenuTree(owner); }

}  // namespace

void InstallLibraryNotices()
{
    ModelNotices.LibraryEntriesGoing = DropTree;
    ModelNotices.LibraryEntriesRead = BuildTree;
}
