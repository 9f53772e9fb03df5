// What the file layer asks of the platform's file system beyond the C
// runtime (file_system_posix.cpp, file_system_win.cpp).
#pragma once

// Puts the temporary file in place of the target in one step, replacing
// it. Returns 0 or error 18.
int ReplaceFileOnDisk(const char* tempPath, const char* targetPath);

// Whether the file exists and carries the read-only attribute (POSIX: no
// write permission bit at all).
bool FileReadOnlyOnDisk(const char* path);
