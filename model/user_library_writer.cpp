#include "model/user_library_writer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/library_files.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/user_library_entry.h"
#include "resources/resource_ids.h"

namespace {

constexpr long kHeaderCountAt = 4;

const char* const kNoMacroOpen = "Before a macro can be saved you must\rdo a 'Define New Macro' command.";
const char* const kNoSpace = "Insufficient disk space.";
const char* const kCannotCreateTemp = "Could not create/open 'USERLIB.TMP'.";
const char* const kInvalidLibrary = "Invalid MACRO LIBRARY file";

// The texts that name the library are formatted into this one buffer, as
// the caller shows the result before the next save.
char ResultText[kMessageTextSize];

const char* WithPath(const char* format, const char* path)
{
    FormatMessageText(ResultText, sizeof ResultText, format, MessageArg(path));
    return ResultText;
}

// What one rewrite holds open: the old library (or none), the temporary
// library being written, and where its last next-entry word stands.
struct Rewrite {
    FileRewrite temp;
    int oldRef = -1;
    int tempRef = -1;
    long lastNextAt = -1;
    int32_t written = 0;

    void CloseOld()
    {
        if (oldRef >= 0) FileClose(oldRef);
        oldRef = -1;
    }
    // Ends a failed rewrite: the library stays as it was.
    const char* Fail(const char* text)
    {
        CloseOld();
        AbandonRewrite(&temp);
        tempRef = -1;
        return text;
    }
};

// Begins an entry of the temporary library: the previous entry's
// next-entry word is pointed at it and its own is 0.
int BeginEntry(Rewrite* r)
{
    long at = 0;
    int error = GetFilePos(r->tempRef, &at);
    if (!error && r->lastNextAt >= 0) {
        error = SetFilePos(r->tempRef, kSeekStart, r->lastNextAt);
        if (!error) error = WriteInt32(r->tempRef, static_cast<int32_t>(at));
        if (!error) error = SetFilePos(r->tempRef, kSeekStart, at);
    }
    if (!error) error = WriteInt32(r->tempRef, 0);
    if (!error) {
        r->lastNextAt = at;
        ++r->written;
    }
    return error;
}

// The open macro as a library entry under its new name.
int WriteNewEntry(Rewrite* r, const char* newName)
{
    ObjLib* entry = CopyLibEntry(OpenMacro->Lib);
    if (!entry) return kFileNoMemory;
    CopyDeviceToLibEntry(entry, OpenMacro);
    CopyString(entry->Name, newName);
    int error = BeginEntry(r);
    if (!error) error = WriteLibRecord254(r->tempRef, entry);
    if (!error && entry->Kind == kKindPicture) {
        const bool metafile = entry->PictureForm == 1;
        const unsigned char* bits = metafile ? entry->Metafile : entry->PictureBits;
        const int32_t size = bits ? (metafile ? entry->MetafileSize : entry->PictureSize) : 0;
        error = WriteInt32(r->tempRef, size);
        if (!error && size > 0) error = FileWrite(r->tempRef, static_cast<size_t>(size), bits);
    } else if (!error) {
        error = WritePrimitiveChain(r->tempRef, entry->Primitives);
    }
    FreeLibEntry(entry);
    if (error) return error;
    // The body writer reports a failed write by its text; the rewrite
    // then ends like any other failed write.
    return WriteCircuitBody(nullptr, r->tempRef) ? kFileCannotWrite : kFileOk;
}

// Copies one old entry whose record starts at recordAt and whose symbol
// ends at bodyAt. A library of the current version keeps its bytes; an
// older one is converted item by item to the current layouts.
int CopyOldEntry(Rewrite* r, const ObjLib& entry, const EntrySymbol& symbol, long recordAt, long bodyAt)
{
    int error = BeginEntry(r);
    if (error) return error;
    if (UserLibVersion < kUserLibCurrentVersion) {
        error = WriteLibRecord254(r->tempRef, &entry);
        if (!error) error = WriteEntrySymbol(r->tempRef, entry, symbol);
        if (!error) error = SetFilePos(r->oldRef, kSeekStart, bodyAt);
        return error ? error : CopyBody(r->oldRef, r->tempRef);
    }
    long endAt = 0;
    if ((error = SetFilePos(r->oldRef, kSeekStart, bodyAt)) || (error = CopyBody(r->oldRef, -1)) ||
        (error = GetFilePos(r->oldRef, &endAt)) || (error = SetFilePos(r->oldRef, kSeekStart, recordAt)))
        return error;
    std::vector<unsigned char> bytes(static_cast<size_t>(endAt - recordAt));
    if (!bytes.empty() && (error = FileRead(r->oldRef, bytes.size(), bytes.data()))) return error;
    return bytes.empty() ? kFileOk : FileWrite(r->tempRef, bytes.size(), bytes.data());
}

struct SavePlan {
    bool deleteMode = false;
    char deleteName[kNameSize] = {0};
    char newName[kNameSize] = {0};
    char ownName[kNameSize] = {0};
    bool newWritten = false;
};

// Whether an old entry gives way: the macro deleted, or the entry the open
// macro replaces (its own, or one of the name it is saved under).
bool Dropped(const SavePlan& plan, const char* name)
{
    if (plan.deleteMode) return std::strcmp(name, plan.deleteName) == 0;
    return CompareNames(name, plan.ownName) == 0 || CompareNames(name, plan.newName) == 0;
}

// Every old entry; the new one goes in place of the entry of its name.
// Returns 0, a file error, or kFileDamaged for a library that is not one.
int CopyOldEntries(Rewrite* r, int32_t count, SavePlan* plan)
{
    for (int32_t i = 0; i < count; ++i) {
        long entryAt = 0;
        int32_t next = 0;
        int error = GetFilePos(r->oldRef, &entryAt);
        if (!error) error = ReadInt32(r->oldRef, &next);
        if (error) return kFileDamaged;
        ObjLib entry{};
        EntrySymbol symbol;
        long bodyAt = 0;
        error = ReadLibRecord(r->oldRef, &entry, 1);
        if (!error) error = ReadEntrySymbol(r->oldRef, entry, &symbol);
        if (!error) error = GetFilePos(r->oldRef, &bodyAt);
        if (error) {
            ClearLibEntry(&entry);
            return kFileDamaged;
        }
        const bool dropped = Dropped(*plan, entry.Name);
        const bool replaced = !plan->deleteMode && dropped && CompareNames(entry.Name, plan->newName) == 0;
        if (!dropped) error = CopyOldEntry(r, entry, symbol, entryAt + 4, bodyAt);
        ClearLibEntry(&entry);
        if (error) return error;
        if (replaced && !plan->newWritten) {
            if ((error = WriteNewEntry(r, plan->newName))) return error;
            plan->newWritten = true;
        }
        if (i + 1 == count) break;
        // Each entry must lead forward, so damage cannot loop the copy.
        if (next <= entryAt || SetFilePos(r->oldRef, kSeekStart, next)) return kFileDamaged;
    }
    return kFileOk;
}

// The open macro device first in the list, its pins those of part 1.
void PrepareOpenMacro()
{
    ObjList* previous = OLHead;
    while (previous->Next != OLHead && previous->Next != OpenMacro) previous = previous->Next;
    if (previous->Next == OpenMacro && previous != OLHead) {
        previous->Next = OpenMacro->Next;
        OpenMacro->Next = OLHead->Next;
        OLHead->Next = OpenMacro;
    }
    const ObjLib* entry = OpenMacro->Lib;
    ObjList* d = OpenMacro;
    if (!entry || entry->PartsPerPackage <= 1 || !d->PinTable) return;
    const int32_t n = (d->PinTableCount - 1) / (entry->PartsPerPackage + 1);
    for (int32_t i = 1; i <= n && 2 * n < d->PinTableAlloc; ++i) d->PinTable[i] = d->PinTable[n + i];
}

long LibraryLength(const char* path, bool* exists)
{
    int ref = -1;
    *exists = FileOpen(path, &ref, kFileModeRead) == kFileOk;
    if (!*exists) return 0;
    long length = 0;
    if (SetFilePos(ref, kSeekEnd, 0) || GetFilePos(ref, &length)) length = 0;
    FileClose(ref);
    return length;
}

// Opens the old library for the rewrite; null when it is open or new, else
// the failure text (the temporary library is then closed and deleted).
const char* OpenOldLibrary(Rewrite* r, const char* path, bool deleteMode, int32_t* count)
{
    *count = 0;
    if (FileOpen(path, &r->oldRef, kFileModeReadWrite) != kFileOk) {
        r->oldRef = -1;
        if (deleteMode) return r->Fail(WithPath("Could not open '%s'. ", path));
        int probe = -1;
        if (FileOpen(path, &probe, kFileModeRead) == kFileOk) {
            FileClose(probe);
            return r->Fail(WithPath("Unable to update READ ONLY\rlibrary: %s", path));
        }
        return nullptr;
    }
    int32_t version = 0;
    if (ReadInt32(r->oldRef, &version) || ReadInt32(r->oldRef, count) || !CheckLibMagic(r->oldRef, kUserLibMagic) ||
        *count < 0) {
        if (CheckRefNum(r->oldRef) != kFileOk) r->oldRef = -1;
        return r->Fail(kInvalidLibrary);
    }
    UserLibVersion = version;
    return nullptr;
}

// exists and length: what LibraryLength found of the library.
const char* RewriteLibrary(FileRecord* library, SavePlan* plan, bool exists, long length)
{
    const char* path = library->path;
    if (exists && length > 0) {
        const long long needed = length + (plan->deleteMode ? 0 : ModelNotices.CircuitStatistics(nullptr));
        if (needed > DiskFreeBytes(path)) return kNoSpace;
    }
    Rewrite r;
    char folder[sizeof library->path];
    DirectoryOf(path, folder);
    const std::string tempPath = std::string(folder) + kUserLibTempName;
    if (BeginRewrite(&r.temp, path, tempPath.c_str())) return kCannotCreateTemp;
    r.tempRef = r.temp.refNum;
    int32_t count = 0;
    if (const char* failure = OpenOldLibrary(&r, path, plan->deleteMode, &count)) return failure;
    SetFrameCaption(IDS_UPDATING_USER_LIB, MessageArg(path));
    int error = WriteInt32(r.tempRef, kUserLibCurrentVersion);
    if (!error) error = WriteInt32(r.tempRef, count);
    if (!error) error = FileWrite(r.tempRef, kUserMagicLength, kUserLibMagic);
    if (!error && r.oldRef >= 0) error = CopyOldEntries(&r, count, plan);
    if (error == kFileDamaged) return r.Fail(kInvalidLibrary);
    if (!error && !plan->deleteMode && !plan->newWritten) error = WriteNewEntry(&r, plan->newName);
    if (!error && r.written > 0) {
        error = SetFilePos(r.tempRef, kSeekStart, kHeaderCountAt);
        if (!error) error = WriteInt32(r.tempRef, r.written);
    }
    if (error) return r.Fail(FileErrorText(error));
    r.CloseOld();
    // Only the temporary library was written: its close decides.
    if (r.written == 0) {
        // The only macro was deleted: no library is left.
        const int closed = FileClose(r.temp.refNum);
        r.temp.refNum = -1;
        AbandonRewrite(&r.temp);
        if (closed) return FileErrorText(kFileSaveIncomplete);
        FileDelete(path);
        return nullptr;
    }
    const int finished = FinishRewrite(&r.temp);
    if (finished == kFileSaveIncomplete) return FileErrorText(kFileSaveIncomplete);
    if (finished) return FileErrorText(kFileRenameProblem);
    return nullptr;
}

// Delete mode asks first and takes the entry out of the loaded list.
bool PlanDelete(UiHandle owner, const char* name, SavePlan* plan)
{
    if (MessageBoxId(owner, IDS_CLEAR_WORK_AREA_WARNING, kUiYesNoCancel | kUiIconQuestion) != kUiIdYes) return false;
    plan->deleteMode = true;
    CopyString(plan->deleteName, name ? name : "");
    for (ObjLib* e = ObjLibHead ? ObjLibHead->Next : nullptr; e && e != ObjLibHead; e = e->Next) {
        if (CompareNames(e->Name, plan->deleteName) != 0) continue;
        CopyString(plan->deleteName, e->Name);
        UnlinkLibEntry(e);
        break;
    }
    ModelNotices.ClearWorkArea();
    return true;
}

}  // namespace

const char* SaveMacroToUserLib(UiHandle owner, int reloadFlags, FileRecord* library, int deleteMode,
                               const char* macroName, int mustExist)
{
    NewMacroSymbol = nullptr;
    SavePlan plan;
    if (deleteMode) {
        if (!PlanDelete(owner, macroName, &plan)) return nullptr;
    } else {
        if (!OpenMacro || !OpenMacro->Lib) return kNoMacroOpen;
        PrepareOpenMacro();
        CopyString(plan.newName, macroName && *macroName ? macroName : OpenMacro->Name);
        // A macro device without a name of its own keeps its entry's.
        if (!plan.newName[0]) CopyString(plan.newName, OpenMacro->Lib->Name);
        CopyString(plan.ownName, OpenMacro->Lib->Name);
    }
    ModelNotices.SetUndoState(kUndoNone);
    bool exists = false;
    const long length = LibraryLength(library->path, &exists);
    if (!exists && mustExist) return WithPath("Unable to open library\rfile: %s", library->path);

    const int savedVersion = UserLibVersion;
    const char* result = RewriteLibrary(library, &plan, exists, length);
    UserLibVersion = savedVersion;
    SetFrameCaption(IDS_PRODUCT_NAME);
    if (result) return result;

    ModifiedCount = 0;
    ModelNotices.ClearWorkArea();
    if (reloadFlags == 1) {
        result = ReadLibraries(kLibStoreHeader | kLibReadDevice | kLibBuildMenus, &DeviceLibRecord, &UserLibRecord,
                               ObjLibHead);
        CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    }
    UpdateWindowTitle();
    return result;
}
