/*
 * Loads DEVICE.LIB and then USER.LIB into one list of entries and reports a failure as a text.
 * ReadLibraries drives it: a reader for each library opens the file, asking the user to find it
 * when that fails, checks the magic and reads the entries, which are linked at the list's end once
 * they are whole. Device entries run to the end of the file, while user entries are counted and
 * chained by file offsets. The inner readers return file codes or the negative memory codes, which
 * the two library readers turn into text after closing the file.
 */
#include "model/library_files.h"

#include <cstdlib>
#include <cstring>

#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// Both limits are checked before a number from the file is used, so a damaged file cannot ask for
// more than 16,777,216 bytes at once or for more than 65,536 entries.
constexpr int32_t kMaxPictureBytes = 16 << 20;
constexpr int32_t kMaxUserEntries = 1 << 16;
// Allocation failures that name what could not be had.
constexpr int kNoEntryMemory = -1;
constexpr int kNoPictureMemory = -2;
constexpr int kNoPrimitiveMemory = -3;

// Null for other codes, so the callers go on to the file error texts.
const char* MemoryFailureText(int error)
{
    switch (error) {
    case kNoEntryMemory: return "calloc ObjLibPtr";
    case kNoPictureMemory: return "GlobalAlloc(GMEM_MOVEABLE,PicSize);";
    case kNoPrimitiveMemory: return "malloc SPtr2";
    default: return nullptr;
    }
}

bool IsAbsolute(const char* path)
{
    // An empty path is not absolute, and testing path[0] first keeps path[1] from being read
    // beyond its terminator.
    return path[0] == '\\' || path[0] == '/' || (path[0] && (path[1] == ':' || path[1] == '\\' || path[1] == '/'));
}

void MakeAbsolute(FileRecord* record)
{
    if (IsAbsolute(record->path)) return;
    // The full path is built in a local buffer, so on either early return below the record keeps
    // the path it had.
    char full[sizeof record->path];
    if (!CurrentFolder(full, sizeof full)) return;
    if (AppendString(full, record->path) >= sizeof full - 1) return;
    CopyString(record->path, full);
}

// Asks to look for a library that cannot be opened and lets the user
// choose it; true when a new path was chosen.
bool LookForLibrary(FileRecord* record, int dialogId)
{
    char question[kMessageTextSize];
    FormatMessageText(question, sizeof question, "Could not find '%s'.\rWould you like to look for it?",
                      MessageArg(record->path));
    if (Ui.ShowMessageBox(MainWindowUi, question, "File Error", kUiYesNo | kUiIconQuestion) != kUiIdYes)
        return false;
    // The dialog works on a copy, so a cancelled choice leaves the record's path alone.
    char chosen[sizeof record->path];
    CopyString(chosen, record->path);
    if (!AskFileFromString(MainWindowUi, dialogId, false, chosen, sizeof chosen)) return false;
    CopyString(record->path, chosen);
    return true;
}

// Tries a second time only after the user picked a new path. If that open fails too, its error
// goes to the caller and the new path stays in the record.
int OpenLibrary(FileRecord* record, int dialogId, int* refNum)
{
    int error = FileOpen(record->path, refNum, kFileModeRead);
    if (error && LookForLibrary(record, dialogId)) error = FileOpen(record->path, refNum, kFileModeRead);
    return error;
}

// Frees an entry that never made it into the list.
void Discard(ObjLib* entry)
{
    FreeLibEntry(entry);
}

bool EndsWithDash(const char* name)
{
    // The length is bounded by kNameSize, so a name that fills its field without a terminator is
    // still handled; an empty name has no last character to test.
    const size_t length = strnlen(name, kNameSize);
    return length && name[length - 1] == '-';
}

// Entries of DEVICE.LIB until the end of the file.
int ReadDeviceEntries(int refNum, ObjLib* head)
{
    for (;;) {
        ObjLib* entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        if (!entry) return kNoEntryMemory;
        int error = ReadLibRecord(refNum, entry, 0);
        // End of file here is the normal end of the list, and ReadDeviceLibrary takes it as
        // success. Inside the primitives below it means an entry cut short and becomes
        // kFileDamaged.
        if (error) {
            Discard(entry);
            return error;
        }
        entry->Source = EndsWithDash(entry->Name) ? kSourceDeviceHidden : kSourceDevice;
        if ((error = ReadPrimitiveChain(refNum, &entry->Primitives))) {
            // Only whole entries join the list.
            Discard(entry);
            if (error == kFileNoMemory) return kNoPrimitiveMemory;
            return error == kFileEndOfFile ? kFileDamaged : error;
        }
        LinkLibEntryLast(head, entry);
    }
}

int ReadPicture(int refNum, ObjLib* entry)
{
    int32_t size = 0;
    int error = ReadInt32(refNum, &size);
    if (error) return error == kFileEndOfFile ? kFileDamaged : error;
    if (size < 0 || size > kMaxPictureBytes) return kFileDamaged;
    // malloc(0) may return null, which would look like a lack of memory, so an empty picture still
    // gets one byte.
    unsigned char* bits = static_cast<unsigned char*>(std::malloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (!bits) return kNoPictureMemory;
    error = FileRead(refNum, static_cast<size_t>(size), bits);
    if (error) {
        std::free(bits);
        return error == kFileEndOfFile ? kFileDamaged : error;
    }
    // From here the entry owns the buffer: as a metafile for form 1, as picture bits for other
    // forms.
    if (entry->PictureForm == 1) {
        entry->Metafile = bits;
        entry->MetafileSize = size;
    } else {
        entry->PictureBits = bits;
        entry->PictureSize = size;
    }
    return kFileOk;
}

// Looks into a user entry's body: more than one device, or one device with
// wires, makes it a macro.
int ClassifyUserEntry(int refNum, ObjLib* entry)
{
    int32_t devices = 0;
    int error = ReadInt32(refNum, &devices);
    if (error) return error == kFileEndOfFile ? kFileDamaged : error;
    // The symbol source set by the caller stays unless a macro is recognised: 2 devices decide it
    // at once, 0 devices leave a symbol, and 1 device needs the wire count behind its record.
    if (devices > 1) {
        entry->Source = kSourceUserMacro;
        return kFileOk;
    }
    if (devices != 1) return devices < 0 ? kFileDamaged : kFileOk;
    char libraryName[kNameSize] = {0};
    if ((error = FileRead(refNum, 15, libraryName))) return kFileDamaged;
    // The device is read only to get past it: its kind tells how many data bytes lie between the
    // record and the wire count.
    ObjList* scratch = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    if (!scratch) return kFileNoMemory;
    error = ReadObjectRecord(refNum, scratch, 1, libraryName);
    if (error == kFileEndOfFile) error = kFileDamaged;
    int32_t dataBytes = 0;
    if (!error) {
        const int bytes = FileDataBytes(scratch->Kind);
        // Where the kind alone does not give the size, it is in the device's own state word 17, so
        // it must be taken before the scratch object is freed.
        dataBytes = bytes != kDataBytesInWord17 ? bytes : StateWord(scratch, 17);
    }
    FreeObject(scratch);
    if (error) return error;
    if (dataBytes < 0 || dataBytes > kMaxPictureBytes) return kFileDamaged;
    if (dataBytes && (error = SetFilePos(refNum, kSeekCurrent, dataBytes))) return error;
    int32_t wires = 0;
    if ((error = ReadInt32(refNum, &wires))) return error == kFileEndOfFile ? kFileDamaged : error;
    if (wires > 0) entry->Source = kSourceUserMacro;
    return kFileOk;
}

// The entries of USER.LIB; 0 or a file error.
int ReadUserEntries(int refNum, int32_t count, ObjLib* head)
{
    for (int32_t i = 0; i < count; ++i) {
        int32_t next = 0;
        int error = ReadInt32(refNum, &next);
        if (error) return error == kFileEndOfFile ? kFileDamaged : error;
        // The position is taken after the next word, so UserLibPos points at the record itself,
        // which is where FindMacroBody starts reading.
        long position = 0;
        if ((error = GetFilePos(refNum, &position))) return error;
        ObjLib* entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        if (!entry) return kNoEntryMemory;
        error = ReadLibRecord(refNum, entry, 1);
        if (error == kFileEndOfFile) error = kFileDamaged;
        entry->UserLibPos = static_cast<int32_t>(position);
        if (!error) {
            error = entry->Kind == kKindPicture ? ReadPicture(refNum, entry)
                                       : ReadPrimitiveChain(refNum, &entry->Primitives);
            if (error == kFileEndOfFile) error = kFileDamaged;
        }
        if (!error) {
            entry->Source = kSourceUserSymbol;
            // The body follows the picture or primitives directly, so this must run while the file
            // still stands at their end.
            error = ClassifyUserEntry(refNum, entry);
        }
        if (error) {
            Discard(entry);
            return error;
        }
        LinkLibEntryLast(head, entry);
        // The offset in the last entry is not followed, so it is not checked either.
        if (i + 1 == count) break;
        // Each entry must lead forward, so damage cannot loop us back.
        if (next <= position) return kFileDamaged;
        // Classifying may stop partway through the body, so the next entry is reached by its
        // offset from the start of the file.
        if ((error = SetFilePos(refNum, kSeekStart, next))) return error;
    }
    return kFileOk;
}

const char* ReadDeviceLibrary(int flags, FileRecord* record, ObjLib* head)
{
    int refNum = 0;
    if (OpenLibrary(record, IDS_OPEN_DEVICE_LIB, &refNum)) return "Can not open the\rDEVICE library file.";
    // Only a file with a VER magic sets a version, so a LIB file must not inherit the one read
    // before.
    DeviceLibVersion = 0.0f;
    if (!CheckLibMagic(refNum, kDeviceLibMagic)) return "Invalid DEVICE library file.";
    SetFrameCaption(IDS_LOADING_DEVICE_LIB, MessageArg(record->path));
    MakeAbsolute(record);
    if (flags & kLibStoreHeader) {
        // Six words of four bytes, the same 24 bytes that the other branch skips.
        int* header[] = {&PinLengthX, &PinLengthY, &PinExtraX, &PinExtraY, &JunctionSizeX, &JunctionSizeY};
        for (int* word : header) {
            int32_t value = 0;
            if (ReadInt32(refNum, &value)) break;
            *word = value;
        }
    } else if (SetFilePos(refNum, kSeekCurrent, 24)) {
        FileClose(refNum);
        return "Invalid DEVICE library file.";
    }
    const int error = ReadDeviceEntries(refNum, head);
    const int closeError = FileClose(refNum);
    if (const char* text = MemoryFailureText(error)) return text;
    if (error == kFileDamaged) return "Invalid DEVICE library file.";
    if (error != kFileEndOfFile) return FileErrorText(error);
    if (closeError) return FileErrorText(closeError);
    return nullptr;
}

// Null when USER.LIB is missing or read; otherwise the error text.
const char* ReadUserLibrary(FileRecord* record, ObjLib* head, bool* missing)
{
    int refNum = 0;
    if (OpenLibrary(record, IDS_OPEN_USER_LIB, &refNum)) {
        *missing = true;
        return nullptr;
    }
    SetFrameCaption(IDS_LOADING_USER_LIB, MessageArg(record->path));
    MakeAbsolute(record);
    int32_t version = 0;
    int32_t count = 0;
    if (ReadInt32(refNum, &version) || ReadInt32(refNum, &count) || !CheckLibMagic(refNum, kUserLibMagic)) {
        // A failed magic check has closed the file already, but a failed ReadInt32 has not, so the
        // number is tested before closing.
        if (CheckRefNum(refNum) == kFileOk) FileClose(refNum);
        return "Invalid USER.LIB file";
    }
    UserLibVersion = version;
    if (count < 0 || count > kMaxUserEntries) {
        FileClose(refNum);
        return "Invalid USER.LIB file";
    }
    const int error = ReadUserEntries(refNum, count, head);
    const int closeError = FileClose(refNum);
    if (const char* text = MemoryFailureText(error)) return text;
    if (error == kFileDamaged) return "Invalid USER.LIB file";
    if (error) return FileErrorText(error);
    if (closeError) return FileErrorText(closeError);
    return nullptr;
}

}  // namespace

int CheckLibMagic(int refNum, const char* expected)
{
    const size_t length = std::strlen(expected);
    char magic[kMagicLength] = {0};
    // The magic is read without a terminator, so it is compared by length: 24 characters for the
    // device library, 22 for the user library.
    if (length > sizeof magic || FileRead(refNum, length, magic) != kFileOk) {
        FileClose(refNum);
        return 0;
    }
    auto is = [&](const char* candidate) {
        return std::strlen(candidate) == length && std::memcmp(magic, candidate, length) == 0;
    };
    if (std::strcmp(expected, kUserLibMagic) == 0 || std::strcmp(expected, kUserLibMagicOld) == 0) {
        if (is(kUserLibMagic) || is(kUserLibMagicOld)) return 1;
    } else if (std::strcmp(expected, kDeviceLibMagic) == 0 || std::strcmp(expected, kDeviceLibMagicOld) == 0) {
        if (is(kDeviceLibMagic) || is(kDeviceLibMagicOld)) return 1;
        if (is(kDeviceVerMagic) || is(kDeviceVerMagicOld)) {
            unsigned char b[4];
            if (FileRead(refNum, 4, b) == kFileOk) {
                // The bytes are joined lowest first and copied as the bits of a float: 00 00 80 3F
                // gives 0x3F800000, which is 1.0.
                const uint32_t bits = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
                std::memcpy(&DeviceLibVersion, &bits, 4);
                return 1;
            }
        }
    } else if (is(expected)) {
        return 1;
    }
    FileClose(refNum);
    return 0;
}

const char* ReadLibraries(int flags, FileRecord* deviceLib, FileRecord* userLib, ObjLib* head)
{
    // Tested before the list is freed, so this failure leaves the old entries in place.
    if (!MainWindowUi) return "Can not get main menu";
    FreeLibEntryList(head);
    ZoomPercent = 100;
    void* previousCursor = Ui.SetCursorShape(kUiCursorWait);
    // Once the wait cursor is set, each return must go through finish, or the cursor and the
    // loading caption would stay.
    auto finish = [previousCursor](const char* result) {
        Ui.RestoreCursor(previousCursor);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return result;
    };
    if (flags & kLibReadDevice) {
        const char* failure = ReadDeviceLibrary(flags, deviceLib, head);
        if (failure) return finish(failure);
    }
    bool missing = false;
    const char* failure = ReadUserLibrary(userLib, head, &missing);
    if (failure) return finish(failure);
    // Menus are built only when neither read reported a failure, and the text from that step
    // becomes the result.
    if (flags & kLibBuildMenus) return finish(ModelNotices.BuildDeviceMenus());
    return finish(nullptr);
}
