// The numbered-slot file layer under the binary library and record files.
// Every operation returns 0 or a numbered file error; 14 (end of file) is the
// normal end of every record loop.
#pragma once
#include <cstddef>
#include <cstdint>

enum FileError {
    kFileOk = 0,
    kFileBadName = 1,
    kFileExternal = 2,
    kFileNotFound = 3,
    kFileIoError = 4,
    kFileNoVolume = 5,
    kFileOpenForWriting = 6,
    kFileTooMany = 7,
    kFileLocked = 8,
    kFilePermission = 9,
    kFileSoftwareLock = 10,
    kFileHardwareLock = 11,
    kFileDiskFull = 12,
    kFileOpenError = 13,
    kFileEndOfFile = 14,
    kFileBadParameter = 15,
    kFileBadRefNum = 16,
    kFileBusy = 17,
    kFileRenameProblem = 18,
    kFileDuplicateName = 19,
    kFileNoMemory = 20,
    kFileCannotWrite = 21,
    kFileSaveIncomplete = 22,
};

// Open modes of FileOpen; any other value opens for reading and writing.
constexpr int kFileModeRead = 1;
constexpr int kFileModeWrite = 2;
constexpr int kFileModeReadWrite = 3;

// SetFilePos origins.
constexpr int kSeekNone = 0;
constexpr int kSeekStart = 1;
constexpr int kSeekEnd = 2;
constexpr int kSeekCurrent = 3;

// A file the user can choose: a head that is only ever copied with the
// record, then the path.
struct FileRecord {
    unsigned char head[16];
    char path[256];
};

int FileOpen(const char* name, int* refNum, int mode);
int FileCreate(const char* name);
int FileClose(int refNum);
int FileRead(int refNum, size_t count, void* buffer);
int FileWrite(int refNum, size_t count, const void* buffer);
int GetFilePos(int refNum, long* position);
int SetFilePos(int refNum, int mode, long offset);
int FileDelete(const char* name);
int FileRename(const char* oldName, const char* newName);
int CheckRefNum(int refNum);
int AllocRefNum(int* refNum, const char* name);
int FindOpenFileName(const char* name);
const char* FileErrorText(int error);

// Free bytes of the disk that holds the path (a relative path is resolved
// first); 2147483647 for a network path that starts with a backslash, 0 when
// the system cannot tell.
int64_t DiskFreeBytes(const char* path);

// The current folder with a closing separator; false when it cannot be told
// or does not fit.
bool CurrentFolder(char* out, size_t size);

// The folder of the running program with a closing separator; false when
// it cannot be told or does not fit.
bool ModuleFolder(char* out, size_t size);

// Puts a completely written temporary file in place of the target in one
// step, so a failed save never leaves the target half written. Returns 0 or
// error 18.
int ReplaceFileFromTemp(const char* tempPath, const char* targetPath);
