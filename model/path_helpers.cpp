/*
 * Splits, rebuilds and shortens paths in buffers supplied by the caller. ChangeExtension and
 * DirectoryOf share one rule for where the folder ends, and both cut their copy to fit and close
 * it with a zero.
 */
#include "model/path_helpers.h"

#include <cstdio>
#include <cstring>

#include "model/text_helpers.h"

namespace {

// Length of the drive and folder part: up to and with the last separator,
// or the "X:" of a bare drive.
size_t FolderLength(const char* path)
{
    const char* slash = nullptr;
    for (const char* at = path; *at; ++at)
        if (*at == '\\' || *at == '/') slash = at;
    if (slash) return static_cast<size_t>(slash - path) + 1;
    if (path[0] && path[1] == ':') return 2;
    return 0;
}

}  // namespace

void ChangeExtension(const char* path, char* out, size_t outSize, const char* extension)
{
    if (outSize == 0) return;
    if (!path) {
        out[0] = '\0';
        return;
    }
    const size_t folder = FolderLength(path);
    // The search starts after the folder, so the dot in "a.b\file" is not taken for an extension.
    const char* dot = std::strrchr(path + folder, '.');
    const size_t keep = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    const size_t copied = keep < outSize ? keep : outSize - 1;
    // memmove lets out be the same buffer as path.
    std::memmove(out, path, copied);
    out[copied] = '\0';
    AppendString(out, outSize, extension ? extension : "");
}

void DirectoryOf(const char* path, char* out, size_t outSize)
{
    if (outSize == 0) return;
    const size_t folder = path ? FolderLength(path) : 0;
    const size_t copied = folder < outSize ? folder : outSize - 1;
    if (copied) std::memmove(out, path, copied);
    out[copied] = '\0';
}

void ShortenPath(char* out, size_t size, const char* path, int maximum)
{
    const int length = static_cast<int>(std::strlen(path));
    if (length <= maximum) {
        CopyString(out, size, path);
        return;
    }
    // The prefix "X:\..." takes 6 characters. With length 50 and maximum 30 the search starts at
    // 26, which leaves at most 24 for the tail.
    int start = length - maximum + 6;
    if (start < 0) start = 0;
    // The tail begins at a backslash, so no name is cut in half; with none left, only the prefix
    // is written.
    const char* tail = std::strchr(path + (start < length ? start : length), '\\');
    std::snprintf(out, size, "%c:\\...%s", path[0], tail ? tail : "");
}
