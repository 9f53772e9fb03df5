#include "model/file_layer.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "model/model_state.h"
#include "model/text_helpers.h"

namespace {

constexpr const char* kFileErrorTexts[] = {
    nullptr,
    "Bad file name",
    "External file error",
    "File not found",
    "I/O error",
    "No such volume",
    "File open for writing",
    "Too many files",
    "File locked",
    "File permission error",
    "Software volume lock",
    "Hardware volume lock",
    "Disk full",
    "File open error",
    "End-of-file",
    "Bad file parameter",
    "Bad reference number",
    "File busy",
    "Problem during rename",
    "Duplicate file name",
    "Can't allocate memory",
    "Can't write to specified file.\rThe specified disk may be full.",
    "Unable to complete save operation.\rThe specified disk may be full.",
};
constexpr int kLastFileError = static_cast<int>(sizeof kFileErrorTexts / sizeof kFileErrorTexts[0]) - 1;

const char* ModeString(int mode)
{
    switch (mode) {
    case kFileModeRead: return "rb";
    case kFileModeWrite: return "wb";
    default: return "r+b";
    }
}

bool FileExists(const char* name)
{
    struct stat info;
    return stat(name, &info) == 0;
}

void StoreSlotName(int slot, const char* name)
{
    CopyString(RefNumNames[slot], kRefNumNameSize, name);
    StrUpper(RefNumNames[slot]);
}

void FreeSlot(int slot)
{
    RefNumTable[slot] = nullptr;
    RefNumNames[slot][0] = '\0';
}

}  // namespace

int FindOpenFileName(const char* name)
{
    if (!name) return kFileBadName;
    for (int slot = 0; slot < kRefNumCount; ++slot)
        if (RefNumTable[slot] && std::strncmp(RefNumNames[slot], name, kRefNumNameSize - 1) == 0)
            return kFileOpenForWriting;
    return kFileOk;
}

int AllocRefNum(int* refNum, const char* name)
{
    if (RefNumSetUp < 0) {
        for (int slot = 0; slot < kRefNumCount; ++slot) FreeSlot(slot);
        RefNumSetUp = 0;
    }
    const int nameCheck = FindOpenFileName(name);
    if (nameCheck != kFileOk) return nameCheck;
    for (int slot = 0; slot < kRefNumCount; ++slot) {
        if (!RefNumTable[slot]) {
            *refNum = slot;
            return kFileOk;
        }
    }
    return kFileTooMany;
}

int CheckRefNum(int refNum)
{
    if (refNum < 0 || refNum >= kRefNumCount) return kFileBadRefNum;
    if (!RefNumTable[refNum]) return kFileOpenError;
    return kFileOk;
}

int FileOpen(const char* name, int* refNum, int mode)
{
    int slot;
    const int error = AllocRefNum(&slot, name);
    if (error != kFileOk) return error;
    FILE* probe = std::fopen(name, "rb");
    if (!probe) return kFileNotFound;
    std::fclose(probe);
    FILE* stream = std::fopen(name, ModeString(mode));
    if (!stream) return kFileOpenError;
    RefNumTable[slot] = stream;
    StoreSlotName(slot, name);
    *refNum = slot;
    return kFileOk;
}

int FileCreate(const char* name)
{
    int slot;
    const int error = AllocRefNum(&slot, name);
    if (error != kFileOk) return error;
    FILE* stream = std::fopen(name, "wb");
    if (!stream) return kFileOpenForWriting;
    std::fclose(stream);
    return kFileOk;
}

int FileClose(int refNum)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    const int closed = std::fclose(RefNumTable[refNum]);
    FreeSlot(refNum);
    return closed == 0 ? kFileOk : kFileIoError;
}

int FileRead(int refNum, size_t count, void* buffer)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FILE* stream = RefNumTable[refNum];
    if (std::fread(buffer, 1, count, stream) == count) return kFileOk;
    if (std::feof(stream)) return kFileEndOfFile;
    if (std::ferror(stream)) return kFileIoError;
    return kFileBadParameter;
}

int FileWrite(int refNum, size_t count, const void* buffer)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FILE* stream = RefNumTable[refNum];
    if (std::fwrite(buffer, 1, count, stream) == count) return kFileOk;
    if (std::ferror(stream)) return kFileIoError;
    return kFileBadParameter;
}

int GetFilePos(int refNum, long* position)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    const long at = std::ftell(RefNumTable[refNum]);
    if (at < 0) return kFileIoError;
    *position = at;
    return kFileOk;
}

int SetFilePos(int refNum, int mode, long offset)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    int origin;
    switch (mode) {
    case kSeekNone: origin = SEEK_CUR; offset = 0; break;
    case kSeekStart: origin = SEEK_SET; break;
    case kSeekEnd: origin = SEEK_END; break;
    case kSeekCurrent: origin = SEEK_CUR; break;
    default: return kFileIoError;
    }
    return std::fseek(RefNumTable[refNum], offset, origin) == 0 ? kFileOk : kFileIoError;
}

int FileDelete(const char* name)
{
    if (!name) return kFileBadName;
    if (FindOpenFileName(name) != kFileOk) return kFileBusy;
    if (!FileExists(name)) return kFileNotFound;
    return std::remove(name) == 0 ? kFileOk : kFileIoError;
}

int FileRename(const char* oldName, const char* newName)
{
    if (!oldName || !newName) return kFileBadName;
    if (FindOpenFileName(oldName) != kFileOk) return kFileIoError;
    if (!FileExists(oldName)) return kFileNotFound;
    if (FindOpenFileName(newName) != kFileOk || FileExists(newName)) return kFileDuplicateName;
    return std::rename(oldName, newName) == 0 ? kFileOk : kFileRenameProblem;
}

const char* FileErrorText(int error)
{
    if (error == kFileOk) return nullptr;
    if (error < 0 || error > kLastFileError) return "Undefine OS error";
    return kFileErrorTexts[error];
}
