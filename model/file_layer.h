// The file layer: the one way FERQUILL and CVRT reach files. Numbered
// stream slots for the binary library and record files, line-oriented text
// reads and writes, the one rewrite of a file through a temporary file
// beside it, files kept in memory, and the failure injection of the tests.
// Every operation returns 0 or a numbered file error; 14 (end of file) is the
// normal end of every record loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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
// Text reads the file as the Windows runtime's text mode does in every
// build: CR LF comes as one line feed and a Ctrl-Z ends the text.
constexpr int kFileModeRead = 1;
constexpr int kFileModeWrite = 2;
constexpr int kFileModeReadWrite = 3;
constexpr int kFileModeText = 4;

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

// A slot held open for one scope and closed on every way out of it. Close()
// closes it sooner and answers the close's error (where a failed write can
// still show); a failed open leaves nothing to close.
class OpenFile {
public:
    OpenFile(const char* name, int mode) : error_(FileOpen(name, &refNum_, mode))
    {
        if (error_) refNum_ = -1;
    }
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The open's error: kFileOk while the file is open.
    int Error() const { return error_; }
    bool IsOpen() const { return refNum_ >= 0; }
    int RefNum() const { return refNum_; }
    int Close()
    {
        if (refNum_ < 0) return kFileOk;
        const int error = FileClose(refNum_);
        refNum_ = -1;
        return error;
    }

private:
    int refNum_ = -1;
    int error_;
};

// Whether the file exists and can be opened for reading (no slot is kept).
bool FileReadable(const char* name);
// Whether the file is marked read-only (a memory file never is); a
// replace of it would fail on Windows.
bool FileReadOnly(const char* name);
// The length of the open file in bytes.
int GetFileSize(int refNum, int64_t* size);

// ---- Text ---------------------------------------------------------------

// Reads one line of at most size-1 characters with its line end, as fgets
// does; kFileEndOfFile when nothing is left.
int FileReadLine(int refNum, char* buffer, size_t size);
// The next byte (0-255), or -1 at the end of the file or on an error.
int FileReadChar(int refNum);
// Reads from the position to the end of the file.
int FileReadRest(int refNum, std::string* bytes);
// Writes the text as it stands.
int FileWriteText(int refNum, const char* text);
// Writes the text and a CR LF line end in one write.
int FileWriteLine(int refNum, const char* text);
// The whole file in the given open mode (read, or text) through a slot
// that is closed again.
int LoadWholeFile(const char* name, std::string* bytes, int mode);
// Translates file bytes as a text-mode read sees them.
std::string TextModeText(const char* bytes, size_t count);
// The same translation in the bytes' own buffer.
void TranslateTextMode(std::string* bytes);
// The text as the file's bytes, every "\n" written as CR LF.
std::string TextModeBytes(const std::string& text);
// Writes the text as those bytes; 0 or the first write's error.
int FileWriteTextMode(int refNum, const std::string& text);

// ---- Rewriting a file ---------------------------------------------------

// Every rewrite of a file goes through here: the new contents go into a
// temporary file beside the target, and only a completely written and
// closed temporary file takes the target's place, in one step. On any
// failure the temporary file is removed and the target stays as it was.
struct FileRewrite {
    std::string target;
    std::string temp;
    int refNum = -1;  // the temporary file, open for reading and writing
    bool begun = false;

    FileRewrite() = default;
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;
    // A rewrite neither finished nor abandoned is abandoned here, so no
    // way out of a writer leaves its temporary file behind.
    ~FileRewrite();
};

// Creates the temporary file (an old one of its name is deleted first) and
// opens it. tempPath names it; null puts ".$$$" behind the target's path.
// Returns 0 or the error of the create or the open (the temporary file is
// then gone).
int BeginRewrite(FileRewrite* rewrite, const char* targetPath, const char* tempPath = nullptr);
// Closes the temporary file and puts it in place of the target. Returns 0,
// kFileSaveIncomplete when the close fails, or the replace's error; the
// temporary file is gone either way.
int FinishRewrite(FileRewrite* rewrite);
// Closes and removes the temporary file; the target stays as it was.
void AbandonRewrite(FileRewrite* rewrite);
// A whole rewrite of the bytes: 0, or the first error of the rewrite.
int RewriteFile(const char* targetPath, const void* bytes, size_t size);
// The same for text, every "\n" written as CR LF.
int RewriteTextFile(const char* targetPath, const std::string& text);

// ---- Files in memory ------------------------------------------------------

// A path that begins with this names a file the layer keeps in memory:
// opened, read, written, renamed, replaced and deleted like a file on disk,
// so a reader can be run on bytes without touching the disk. Names are
// compared as written.
constexpr char kMemoryVolume[] = "mem:";
// Creates or replaces the memory file. kFileBadName for a path off the
// memory volume, kFileTooMany when every memory file is taken.
int PutMemoryFile(const char* name, const void* bytes, size_t size);
// Deletes every memory file (none may be open).
void ClearMemoryFiles();

// ---- Failure injection ----------------------------------------------------

// The steps a test can make fail. Opens are FileOpen and FileCreate;
// closes are those of files written since they were opened (a close that
// can lose data); renames are FileRename and ReplaceFileFromTemp.
enum FileStep { kFileStepOpen, kFileStepWrite, kFileStepClose, kFileStepRename, kFileStepCount };

// Arms the failure plan: from now on the layer counts every step, and the
// nth step of the chosen kind (counted from 1) fails as the disk would fail
// it (a failed close still closes). nth 0 only counts. Off by default, when
// the layer tests one flag and counts nothing.
void ArmFileFault(int step, long nth);
// Turns the plan off and forgets its counts.
void DisarmFileFaults();
// The steps of the kind counted since the plan was armed.
long FileStepsCounted(int step);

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
