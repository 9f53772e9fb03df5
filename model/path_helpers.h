// Drive, folder, name and extension of a path. Both separators count, so
// the helpers work on Windows paths and on the native build's paths alike.
#pragma once
#include <cstddef>

// out = drive, folder and file name of the path with the extension (with
// its dot, or empty) in place of the old one.
void ChangeExtension(const char* path, char* out, size_t outSize, const char* extension);
template <size_t N>
inline void ChangeExtension(const char* path, char (&out)[N], const char* extension)
{
    ChangeExtension(path, out, N, extension);
}

// out = drive and folder of the path as they stand in it, the folder with
// its closing separator; empty when the path has neither.
void DirectoryOf(const char* path, char* out, size_t outSize);
template <size_t N>
inline void DirectoryOf(const char* path, char (&out)[N])
{
    DirectoryOf(path, out, N);
}

// "C:\...\tail" for a path longer than maximum.
void ShortenPath(char* out, size_t size, const char* path, int maximum);
