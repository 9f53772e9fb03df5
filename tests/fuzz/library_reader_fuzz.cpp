// A library file comes from disk and is never trusted: whatever its bytes,
// reading it as DEVICE.LIB, as USER.LIB or as a run of record images stays
// inside its buffers, frees what it made and ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/ui_seam.h"

namespace {

// Every record the versions can choose, read until the first error.
void ReadRecords(const std::string& path, int userLibrary)
{
    int ref = -1;
    if (FileOpen(path.c_str(), &ref, kFileModeRead)) return;
    for (int i = 0; i < 64; ++i) {
        ObjLib entry{};
        const int error = ReadLibRecord(ref, &entry, userLibrary);
        ClearLibEntry(&entry);
        if (error) break;
        ObjList device{};
        char name[kNameSize] = "Resistor";
        const int deviceError = ReadObjectRecord(ref, &device, userLibrary, name);
        ClearObject(&device);
        if (deviceError) break;
    }
    FileClose(ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        InstallHeadlessSeam();
        return InitCircuitLists();
    }();
    if (!ready) return 0;
    static int frame;
    MainWindowUi = &frame;

    // The library lies in memory, so no input touches the disk.
    const std::string path = "mem:input.lib";
    if (PutMemoryFile(path.c_str(), data, size) != kFileOk) return 0;
    const std::string missing = "mem:missing.lib";

    // The same bytes as DEVICE.LIB, as USER.LIB and as bare records; the
    // versions that choose the record layouts come from the input's size.
    FileRecord device{};
    FileRecord user{};
    std::snprintf(device.path, sizeof device.path, "%s", path.c_str());
    std::snprintf(user.path, sizeof user.path, "%s", missing.c_str());
    ReadLibraries(7, &device, &user, ObjLibHead);
    std::snprintf(user.path, sizeof user.path, "%s", path.c_str());
    ReadLibraries(4, &device, &user, ObjLibHead);

    static const float kDeviceVersions[] = {0.0f, 3.0f, 3.5f, 4.0f, 4.2f};
    static const int kUserVersions[] = {3, 4, 6, 9, 11};
    static const float kFileVersions[] = {3.0f, 3.3f, 3.5f, 3.8f, 4.0f};
    DeviceLibVersion = kDeviceVersions[size % 5];
    UserLibVersion = kUserVersions[(size / 5) % 5];
    ReadFileVersion = kFileVersions[(size / 25) % 5];
    ReadRecords(path, 0);
    ReadRecords(path, 1);
    FreeLibEntryList(ObjLibHead);
    return 0;
}
