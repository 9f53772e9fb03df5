#include "model/file_layer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "model/file_system.h"
#include "model/model_state.h"
#include "model/text_helpers.h"

// One open slot: a stream on disk, or bytes in memory (a memory file's, or
// the translated text of a text-mode read) with a position in them.
struct FileSlot {
    FILE* stream = nullptr;
    std::string* bytes = nullptr;
    std::string text;
    size_t at = 0;
    bool readable = false;
    bool writable = false;
    bool written = false;  // since it was opened
};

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

constexpr char kCtrlZ = 0x1a;

FileSlot Slots[kRefNumCount];

// ---- The failure plan ------------------------------------------------------

bool FaultsArmed = false;
int FaultStep = kFileStepCount;
long FaultAt = 0;
long StepCounts[kFileStepCount];

// Counts the step; true when it is the one the plan fails.
bool StepFails(int step)
{
    if (!FaultsArmed) return false;
    return ++StepCounts[step] == FaultAt && step == FaultStep;
}

// ---- The memory volume -----------------------------------------------------

// Fixed records, so a slot's pointer to the bytes of a memory file stays
// good whatever happens to the file's name.
struct MemoryFile {
    char name[kRefNumNameSize];
    std::string bytes;
    bool used = false;
};
constexpr int kMemoryFileCount = 16;
MemoryFile MemoryFiles[kMemoryFileCount];

bool OnMemoryVolume(const char* name)
{
    return std::strncmp(name, kMemoryVolume, sizeof kMemoryVolume - 1) == 0;
}

MemoryFile* FindMemoryFile(const char* name)
{
    for (MemoryFile& file : MemoryFiles)
        if (file.used && std::strcmp(file.name, name) == 0) return &file;
    return nullptr;
}

// The memory file of the name, made empty; null when all are taken or the
// name does not fit.
MemoryFile* CreateMemoryFile(const char* name)
{
    if (std::strlen(name) >= kRefNumNameSize) return nullptr;
    MemoryFile* file = FindMemoryFile(name);
    for (int i = 0; !file && i < kMemoryFileCount; ++i)
        if (!MemoryFiles[i].used) file = &MemoryFiles[i];
    if (!file) return nullptr;
    CopyString(file->name, name);
    file->bytes.clear();
    file->used = true;
    return file;
}

void DropMemoryFile(MemoryFile* file)
{
    file->used = false;
    file->name[0] = '\0';
    file->bytes.clear();
}

// ---- Slots -----------------------------------------------------------------

const char* ModeString(int mode)
{
    switch (mode) {
    case kFileModeRead:
    case kFileModeText: return "rb";
    case kFileModeWrite: return "wb";
    default: return "r+b";
    }
}

bool FileExists(const char* name)
{
    if (OnMemoryVolume(name)) return FindMemoryFile(name) != nullptr;
    struct stat info;
    return stat(name, &info) == 0;
}

// A folder is never deleted as a file, in any build (the C runtime of a
// POSIX system would remove an empty one).
bool IsFolder(const char* name)
{
    struct stat info;
    return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

void StoreSlotName(int slot, const char* name)
{
    CopyString(RefNumNames[slot], kRefNumNameSize, name);
    StrUpper(RefNumNames[slot]);
}

void FreeSlot(int slot)
{
    Slots[slot] = FileSlot{};
    RefNumTable[slot] = nullptr;
    RefNumNames[slot][0] = '\0';
}

bool InMemory(const FileSlot& file) { return file.bytes != nullptr; }

// Reads the whole stream into the slot's text as text mode sees it, so the
// slot then reads from memory.
int TakeTextFromStream(FILE* stream, FileSlot* file)
{
    // One read of the file's size; a file that grew meanwhile is read on.
    std::string raw;
    if (std::fseek(stream, 0, SEEK_END) == 0) {
        const long size = std::ftell(stream);
        if (size > 0) raw.resize(static_cast<size_t>(size));
        std::rewind(stream);
    }
    raw.resize(std::fread(raw.data(), 1, raw.size(), stream));
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) raw.append(chunk, got);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) return kFileIoError;
    TranslateTextMode(&raw);
    file->text = std::move(raw);
    file->bytes = &file->text;
    return kFileOk;
}

int OpenOnMemoryVolume(const char* name, int mode, FileSlot* file)
{
    MemoryFile* memory = FindMemoryFile(name);
    if (!memory) return kFileNotFound;
    if (mode == kFileModeWrite) memory->bytes.clear();
    if (mode == kFileModeText) {
        file->text = TextModeText(memory->bytes.data(), memory->bytes.size());
        file->bytes = &file->text;
    } else {
        file->bytes = &memory->bytes;
    }
    return kFileOk;
}

int OpenOnDisk(const char* name, int mode, FileSlot* file)
{
    FILE* probe = std::fopen(name, "rb");
    if (!probe) return kFileNotFound;
    std::fclose(probe);
    FILE* stream = std::fopen(name, ModeString(mode));
    if (!stream) return kFileOpenError;
    if (mode == kFileModeText) return TakeTextFromStream(stream, file);
    file->stream = stream;
    return kFileOk;
}

FileSlot* SlotOf(int refNum) { return RefNumTable[refNum]; }

int ReadFromMemory(FileSlot* file, size_t count, void* buffer)
{
    const std::string& bytes = *file->bytes;
    const size_t left = file->at < bytes.size() ? bytes.size() - file->at : 0;
    const size_t taken = count < left ? count : left;
    if (taken) std::memcpy(buffer, bytes.data() + file->at, taken);
    file->at += taken;
    return taken == count ? kFileOk : kFileEndOfFile;
}

int WriteToMemory(FileSlot* file, size_t count, const void* buffer)
{
    std::string& bytes = *file->bytes;
    if (bytes.size() < file->at + count) bytes.resize(file->at + count, '\0');
    if (count) std::memcpy(&bytes[file->at], buffer, count);
    file->at += count;
    return kFileOk;
}

int SeekInMemory(FileSlot* file, int origin, long offset)
{
    long base = 0;
    switch (origin) {
    case SEEK_CUR: base = static_cast<long>(file->at); break;
    case SEEK_END: base = static_cast<long>(file->bytes->size()); break;
    default: break;
    }
    if (offset < 0 && base < -offset) return kFileIoError;
    file->at = static_cast<size_t>(base + offset);
    return kFileOk;
}

int ReadLineFromMemory(FileSlot* file, char* buffer, size_t size)
{
    const std::string& bytes = *file->bytes;
    if (file->at >= bytes.size()) return kFileEndOfFile;
    size_t n = 0;
    while (n + 1 < size && file->at < bytes.size()) {
        const char c = bytes[file->at++];
        buffer[n++] = c;
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return kFileOk;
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
    if (StepFails(kFileStepOpen)) return FileExists(name) ? kFileOpenError : kFileNotFound;
    FileSlot* file = &Slots[slot];
    const int opened = OnMemoryVolume(name) ? OpenOnMemoryVolume(name, mode, file) : OpenOnDisk(name, mode, file);
    if (opened != kFileOk) {
        *file = FileSlot{};
        return opened;
    }
    file->readable = mode != kFileModeWrite;
    file->writable = mode != kFileModeRead && mode != kFileModeText;
    RefNumTable[slot] = file;
    StoreSlotName(slot, name);
    *refNum = slot;
    return kFileOk;
}

int FileCreate(const char* name)
{
    int slot;
    const int error = AllocRefNum(&slot, name);
    if (error != kFileOk) return error;
    if (StepFails(kFileStepOpen)) return kFileOpenForWriting;
    if (OnMemoryVolume(name)) return CreateMemoryFile(name) ? kFileOk : kFileOpenForWriting;
    FILE* stream = std::fopen(name, "wb");
    if (!stream) return kFileOpenForWriting;
    std::fclose(stream);
    return kFileOk;
}

int FileClose(int refNum)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FileSlot* file = SlotOf(refNum);
    const bool closed = file->stream ? std::fclose(file->stream) == 0 : true;
    const bool written = file->written;
    FreeSlot(refNum);
    if (written && StepFails(kFileStepClose)) return kFileIoError;
    return closed ? kFileOk : kFileIoError;
}

int FileRead(int refNum, size_t count, void* buffer)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FileSlot* file = SlotOf(refNum);
    if (InMemory(*file)) return file->readable ? ReadFromMemory(file, count, buffer) : kFileIoError;
    FILE* stream = file->stream;
    if (std::fread(buffer, 1, count, stream) == count) return kFileOk;
    if (std::feof(stream)) return kFileEndOfFile;
    if (std::ferror(stream)) return kFileIoError;
    return kFileBadParameter;
}

int FileWrite(int refNum, size_t count, const void* buffer)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    if (StepFails(kFileStepWrite)) return kFileIoError;
    FileSlot* file = SlotOf(refNum);
    // Refused here, a write to a file open for reading leaves no error
    // behind in the runtime's stream for its close to report.
    if (!file->writable) return kFileIoError;
    file->written = true;
    if (InMemory(*file)) return WriteToMemory(file, count, buffer);
    FILE* stream = file->stream;
    if (std::fwrite(buffer, 1, count, stream) == count) return kFileOk;
    if (std::ferror(stream)) return kFileIoError;
    return kFileBadParameter;
}

int GetFilePos(int refNum, long* position)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FileSlot* file = SlotOf(refNum);
    if (InMemory(*file)) {
        *position = static_cast<long>(file->at);
        return kFileOk;
    }
    const long at = std::ftell(file->stream);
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
    FileSlot* file = SlotOf(refNum);
    if (InMemory(*file)) return SeekInMemory(file, origin, offset);
    return std::fseek(file->stream, offset, origin) == 0 ? kFileOk : kFileIoError;
}

int GetFileSize(int refNum, int64_t* size)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FileSlot* file = SlotOf(refNum);
    if (InMemory(*file)) {
        *size = static_cast<int64_t>(file->bytes->size());
        return kFileOk;
    }
    FILE* stream = file->stream;
#ifdef _WIN32
    const int64_t here = _ftelli64(stream);
    if (here < 0 || _fseeki64(stream, 0, SEEK_END) != 0) return kFileIoError;
    *size = _ftelli64(stream);
    _fseeki64(stream, here, SEEK_SET);
#else
    const off_t here = ftello(stream);
    if (here < 0 || fseeko(stream, 0, SEEK_END) != 0) return kFileIoError;
    *size = ftello(stream);
    fseeko(stream, here, SEEK_SET);
#endif
    return *size < 0 ? kFileIoError : kFileOk;
}

int FileDelete(const char* name)
{
    if (!name) return kFileBadName;
    if (FindOpenFileName(name) != kFileOk) return kFileBusy;
    if (!FileExists(name)) return kFileNotFound;
    if (OnMemoryVolume(name)) {
        DropMemoryFile(FindMemoryFile(name));
        return kFileOk;
    }
    if (IsFolder(name)) return kFileIoError;
    return std::remove(name) == 0 ? kFileOk : kFileIoError;
}

int FileRename(const char* oldName, const char* newName)
{
    if (!oldName || !newName) return kFileBadName;
    if (FindOpenFileName(oldName) != kFileOk) return kFileIoError;
    if (!FileExists(oldName)) return kFileNotFound;
    if (FindOpenFileName(newName) != kFileOk || FileExists(newName)) return kFileDuplicateName;
    if (StepFails(kFileStepRename)) return kFileRenameProblem;
    if (OnMemoryVolume(oldName) != OnMemoryVolume(newName)) return kFileRenameProblem;
    if (OnMemoryVolume(oldName)) {
        if (std::strlen(newName) >= kRefNumNameSize) return kFileRenameProblem;
        CopyString(FindMemoryFile(oldName)->name, newName);
        return kFileOk;
    }
    return std::rename(oldName, newName) == 0 ? kFileOk : kFileRenameProblem;
}

int ReplaceFileFromTemp(const char* tempPath, const char* targetPath)
{
    if (!tempPath || !targetPath) return kFileBadName;
    if (StepFails(kFileStepRename)) return kFileRenameProblem;
    if (!OnMemoryVolume(tempPath) && !OnMemoryVolume(targetPath)) return ReplaceFileOnDisk(tempPath, targetPath);
    MemoryFile* temp = OnMemoryVolume(tempPath) ? FindMemoryFile(tempPath) : nullptr;
    if (!temp || !OnMemoryVolume(targetPath)) return kFileRenameProblem;
    MemoryFile* target = FindMemoryFile(targetPath);
    if (!target) {
        if (std::strlen(targetPath) >= kRefNumNameSize) return kFileRenameProblem;
        CopyString(temp->name, targetPath);
        return kFileOk;
    }
    target->bytes.swap(temp->bytes);
    DropMemoryFile(temp);
    return kFileOk;
}

const char* FileErrorText(int error)
{
    if (error == kFileOk) return nullptr;
    if (error < 0 || error > kLastFileError) return "Undefine OS error";
    return kFileErrorTexts[error];
}

bool FileReadable(const char* name)
{
    if (!name) return false;
    if (OnMemoryVolume(name)) return FindMemoryFile(name) != nullptr;
    FILE* probe = std::fopen(name, "rb");
    if (!probe) return false;
    std::fclose(probe);
    return true;
}

bool FileReadOnly(const char* name)
{
    if (!name || OnMemoryVolume(name)) return false;
    return FileReadOnlyOnDisk(name);
}

// ---- Text --------------------------------------------------------------------

int FileReadLine(int refNum, char* buffer, size_t size)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    if (!buffer || size < 2) return kFileBadParameter;
    FileSlot* file = SlotOf(refNum);
    if (!file->readable) return kFileIoError;
    if (InMemory(*file)) return ReadLineFromMemory(file, buffer, size);
    if (std::fgets(buffer, static_cast<int>(size), file->stream)) return kFileOk;
    return std::ferror(file->stream) ? kFileIoError : kFileEndOfFile;
}

int FileReadChar(int refNum)
{
    if (CheckRefNum(refNum) != kFileOk) return -1;
    FileSlot* file = SlotOf(refNum);
    if (!file->readable) return -1;
    if (InMemory(*file)) {
        if (file->at >= file->bytes->size()) return -1;
        return static_cast<unsigned char>((*file->bytes)[file->at++]);
    }
    const int c = std::getc(file->stream);
    return c == EOF ? -1 : c;
}

int FileReadRest(int refNum, std::string* bytes)
{
    const int error = CheckRefNum(refNum);
    if (error != kFileOk) return error;
    FileSlot* file = SlotOf(refNum);
    if (!file->readable) return kFileIoError;
    if (InMemory(*file)) {
        if (file->at < file->bytes->size()) bytes->append(*file->bytes, file->at, std::string::npos);
        file->at = file->bytes->size() > file->at ? file->bytes->size() : file->at;
        return kFileOk;
    }
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file->stream)) > 0) bytes->append(chunk, got);
    return std::ferror(file->stream) ? kFileIoError : kFileOk;
}

int FileWriteText(int refNum, const char* text)
{
    return FileWrite(refNum, std::strlen(text), text);
}

int FileWriteLine(int refNum, const char* text)
{
    std::string line = text;
    line += "\r\n";
    return FileWrite(refNum, line.size(), line.data());
}

int LoadWholeFile(const char* name, std::string* bytes, int mode)
{
    int refNum = -1;
    int error = FileOpen(name, &refNum, mode);
    if (error != kFileOk) return error;
    bytes->clear();
    FileSlot* file = SlotOf(refNum);
    // A text-mode open already holds the whole translated text: it is
    // handed over rather than copied.
    if (file->bytes == &file->text && file->readable)
        bytes->swap(file->text);
    else
        error = FileReadRest(refNum, bytes);
    const int closed = FileClose(refNum);
    return error != kFileOk ? error : closed;
}

namespace {

// The words below take eight bytes as one little-endian word, as on every
// machine the program is built for.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the byte masks need little-endian words");

// Where the first CR of the word stands (0 to 7), or 8 when it has none.
// The high bit of each CR byte is found without a borrow running from one
// byte into the next.
int FirstCrOf(uint64_t word)
{
    constexpr uint64_t kLowSeven = 0x7f7f7f7f7f7f7f7fu;
    const uint64_t x = word ^ 0x0d0d0d0d0d0d0d0du;
    const uint64_t crs = ~(((x & kLowSeven) + kLowSeven) | x | kLowSeven);
    return crs == 0 ? 8 : __builtin_ctzll(crs) / 8;
}

}  // namespace

// The translation only drops bytes, so it is done in the bytes' own
// buffer, and the text is cut to what it kept. It goes eight bytes at a
// time up to each CR (a circuit file's lines are short: a search and a
// move for each line cost more).
void TranslateTextMode(std::string* bytes)
{
    char* const data = bytes->data();
    const char* const all = data + bytes->size();
    const void* ctrlZ = std::memchr(data, kCtrlZ, bytes->size());
    const char* const end = ctrlZ ? static_cast<const char*>(ctrlZ) : all;
    char* out = data;
    const char* in = data;
    while (end - in > 8 && in - out < 8) {
        uint64_t word;
        std::memcpy(&word, in, sizeof word);
        const int run = FirstCrOf(word);
        std::memmove(out, in, static_cast<size_t>(run));
        out += run;
        in += run;
        if (run < 8) {
            // Only the CR of a CR LF goes; the byte after it is in the text.
            *out = '\r';
            out += in[1] != '\n';
            ++in;
        }
    }
    // Eight bytes behind, a whole word is stored at a time, and the step
    // over a CR is taken without a branch (half the words hold one): a CR
    // written where the word held none is written over by the next word or
    // cut. The byte after the word can be the one past the text, which a
    // string holds.
    while (end - in > 8) {
        uint64_t word;
        std::memcpy(&word, in, sizeof word);
        const int run = FirstCrOf(word);
        std::memcpy(out, &word, sizeof word);
        out += run;
        in += run;
        const int cr = run < 8;
        *out = '\r';
        out += cr & (in[1] != '\n');
        in += cr;
    }
    for (; in < end; ++in) {
        if (*in == '\r' && in + 1 < all && in[1] == '\n') continue;
        *out++ = *in;
    }
    bytes->resize(static_cast<size_t>(out - data));
}

std::string TextModeText(const char* bytes, size_t count)
{
    std::string text(bytes, count);
    TranslateTextMode(&text);
    return text;
}

namespace {

// Translates the text from *in on into out, as much as room takes: every
// "\n" becomes CR LF, and a line end is put down only when both bytes fit.
// Moves *in past what it took; returns the bytes written.
size_t PutTextModeBytes(const char** in, const char* end, char* out, size_t room)
{
    char* const start = out;
    char* const limit = out + room;
    const char* p = *in;
    while (p < end) {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* run = found ? static_cast<const char*>(found) : end;
        const size_t take = std::min(static_cast<size_t>(run - p), static_cast<size_t>(limit - out));
        std::memcpy(out, p, take);
        out += take;
        p += take;
        if (p != run || !found || limit - out < 2) break;
        *out++ = '\r';
        *out++ = '\n';
        ++p;
    }
    *in = p;
    return static_cast<size_t>(out - start);
}

}  // namespace

// The bytes are the text and one CR for each line end: counted first, then
// the lines copied into bytes of that size.
std::string TextModeBytes(const std::string& text)
{
    const size_t lineEnds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    std::string bytes(text.size() + lineEnds, '\0');
    const char* in = text.data();
    PutTextModeBytes(&in, text.data() + text.size(), bytes.data(), bytes.size());
    return bytes;
}

// A text of any size goes through one buffer of a fixed size, translated
// piece by piece, rather than as a translated copy of the whole.
int FileWriteTextMode(int refNum, const std::string& text)
{
    constexpr size_t kPieceSize = 1 << 16;
    std::vector<char> piece(kPieceSize);
    const char* in = text.data();
    const char* const end = in + text.size();
    do {
        const size_t count = PutTextModeBytes(&in, end, piece.data(), piece.size());
        if (const int error = FileWrite(refNum, count, piece.data())) return error;
    } while (in < end);
    return kFileOk;
}

// ---- Files in memory -----------------------------------------------------------

int PutMemoryFile(const char* name, const void* bytes, size_t size)
{
    if (!name || !OnMemoryVolume(name)) return kFileBadName;
    MemoryFile* file = CreateMemoryFile(name);
    if (!file) return kFileTooMany;
    file->bytes.assign(static_cast<const char*>(bytes), size);
    return kFileOk;
}

void ClearMemoryFiles()
{
    for (MemoryFile& file : MemoryFiles) DropMemoryFile(&file);
}

// ---- Failure injection -----------------------------------------------------------

void ArmFileFault(int step, long nth)
{
    FaultsArmed = true;
    FaultStep = step;
    FaultAt = nth;
    for (long& count : StepCounts) count = 0;
}

void DisarmFileFaults()
{
    FaultsArmed = false;
    FaultAt = 0;
    for (long& count : StepCounts) count = 0;
}

long FileStepsCounted(int step)
{
    return step >= 0 && step < kFileStepCount ? StepCounts[step] : 0;
}
