// The file layer's calls into a POSIX file system (the native build).
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/file_layer.h"
#include "model/file_system.h"

namespace {

constexpr int64_t kNetworkPathFree = 2147483647;

// The folder that holds the path, for a path that need not exist yet.
std::string FolderOf(const char* path)
{
    // "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".".
    std::string folder(path);
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return folder.substr(0, slash);
}

}  // namespace

int64_t DiskFreeBytes(const char* path)
{
    if (!path) return 0;
    if (path[0] == '\\') return kNetworkPathFree;
    char resolved[PATH_MAX];
    // realpath fails on a missing name, so the folder is resolved instead of the file, which may
    // not exist yet.
    const std::string folder = FolderOf(path[0] ? path : "./");
    if (!realpath(folder.c_str(), resolved)) return 0;
    struct statvfs info;
    if (statvfs(resolved, &info) != 0) return 0;
    // Both factors are widened before multiplying: 2,000,000 blocks of 4096 bytes are
    // 8,192,000,000, too many for 32 bits.
    const uint64_t bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return bytes > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(bytes);
}

int ReplaceFileOnDisk(const char* tempPath, const char* targetPath)
{
    if (!tempPath || !targetPath) return kFileBadName;
    // rename replaces an existing target atomically but fails across file systems, so the
    // temporary file must be on the target's.
    return std::rename(tempPath, targetPath) == 0 ? kFileOk : kFileRenameProblem;
}

bool CurrentFolder(char* out, size_t size)
{
    // One byte is held back for the slash: "/tmp" needs a size of 6. The root "/" already ends in
    // one.
    if (!out || size < 2 || !getcwd(out, size - 1)) return false;
    const size_t length = std::strlen(out);
    if (length == 0 || out[length - 1] != '/') {
        out[length] = '/';
        out[length + 1] = '\0';
    }
    return true;
}

bool ModuleFolder(char* out, size_t size)
{
    if (!out || size < 2) return false;
    // readlink writes no terminating NUL, so a byte is kept for it.
    const ssize_t length = readlink("/proc/self/exe", out, size - 1);
    if (length <= 0) return false;
    out[length] = '\0';
    char* slash = std::strrchr(out, '/');
    if (!slash) return false;
    slash[1] = '\0';
    return true;
}

bool FileReadOnlyOnDisk(const char* path)
{
    struct stat info;
    if (!path || stat(path, &info) != 0) return false;
    // Tests the mode bits, not the caller's own access: 0444 is read-only, 0644 is not, whoever
    // owns the file.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
