// The file layer's calls into the Windows file system.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "model/file_layer.h"
#include "model/file_system.h"

namespace {
constexpr int64_t kNetworkPathFree = 2147483647;
}

int64_t DiskFreeBytes(const char* path)
{
    if (!path) return 0;
    if (path[0] == '\\') return kNetworkPathFree;
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path[0] ? path : ".", sizeof full, full, nullptr);
    // On success the length excludes the NUL; when the buffer is too small it is the size needed,
    // so this one test catches both failures.
    if (length == 0 || length >= sizeof full) return 0;
    // A relative path can resolve to a network share when the current folder is on one, hence the
    // second test.
    if (full[0] == '\\') return kNetworkPathFree;
    char root[4];
    std::snprintf(root, sizeof root, "%c:\\", full[0]);
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(root, &available, nullptr, nullptr)) return 0;
    return available.QuadPart > static_cast<ULONGLONG>(INT64_MAX) ? INT64_MAX
                                                                   : static_cast<int64_t>(available.QuadPart);
}

int ReplaceFileOnDisk(const char* tempPath, const char* targetPath)
{
    if (!tempPath || !targetPath) return kFileBadName;
    // Without the replace flag the move fails on an existing target. No copying is allowed, so a
    // move to another volume fails too.
    return MoveFileExA(tempPath, targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? kFileOk
                                                                                                : kFileRenameProblem;
}

bool CurrentFolder(char* out, size_t size)
{
    if (!out || size < 2) return false;
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(size - 1), out);
    // The call is told size - 1 to leave room for the separator: "C:\Data" has 7 characters and
    // needs a size of 9.
    if (length == 0 || length >= size - 1) return false;
    if (out[length - 1] != '\\') {
        out[length] = '\\';
        out[length + 1] = '\0';
    }
    return true;
}

bool ModuleFolder(char* out, size_t size)
{
    if (!out || size < 2) return false;
    const DWORD length = GetModuleFileNameA(nullptr, out, static_cast<DWORD>(size));
    // A path that does not fit is cut and the length returned equals size, so equality means
    // failure.
    if (length == 0 || length >= size) return false;
    char* slash = std::strrchr(out, '\\');
    if (!slash) return false;
    slash[1] = '\0';
    return true;
}

bool FileReadOnlyOnDisk(const char* path)
{
    if (!path) return false;
    const DWORD attributes = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set; without the first test a missing file would pass
    // as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
