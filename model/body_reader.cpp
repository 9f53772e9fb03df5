/*
 * Reads one circuit body (devices, then wires, then text items) from a text stream or an open
 * binary file and splices it onto the caller's circular lists. ReadCircuitBody wraps the caller's
 * list heads and calls ReadCall, which reads into lists of its own and moves them over after the
 * body was read whole. A device of a macro kind can make ReadCall run again on the macro's body in
 * the user library, with the enclosing call's local lists as destination. These nested calls share
 * ReadDepth, MacroInstanceCounter and the library handle, which the outermost call closes. Devices
 * must come before wires, since wires name devices by their position in the file.
 */
#include "model/body_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/binary_body.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/lib_entry_index.h"
#include "model/macro_body_lookup.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/read_blocks.h"
#include "model/record_codecs.h"
#include "model/record_images.h"
#include "model/record_texts.h"
#include "model/text_helpers.h"

namespace {

// Longest text the reader accepts in one string field.
constexpr int kMaxStringLength = 1 << 16;
// Counts taken from the file are checked against these limits before they drive a loop or an
// allocation, so a damaged count ends the read early.
constexpr int kMaxBodyItems = 1 << 22;
constexpr int kMaxPoints = 1 << 20;
constexpr int kMaxDataBytes = 1 << 20;
// Keeps bits 5 to 15 of the stored flags; the low five bits and everything above bit 15 are
// cleared on reading.
constexpr uint32_t kDeviceFlagKeep = 0xffe0;
constexpr uint32_t kWireFlagKeep = 0x20 | 0x40;

// Without a message box function installed the text is dropped, and the read result alone tells of
// the failure.
void ShowText(UiHandle owner, const char* text) {
    if (Ui.ShowMessageBox) Ui.ShowMessageBox(owner, text, "", kUiOk | kUiIconExclamation);
}

// A string of any length, for the texts a device keeps in its block, as
// the piece of the read text it stands in.
bool ReadTextPiece(TextSource* source, TextPiece* out) {
    // The form is a decimal length, one separating character, then the text. A length of zero has
    // neither separator nor text, so nothing more may be consumed for it.
    int length;
    if (!ReadInt(source, &length) || length < 0 || length > kMaxStringLength) return false;
    *out = TextPiece{nullptr, 0};
    if (length == 0) return true;
    if (ReadChar(source) < 0) return false;
    // A text cut off by the end of the source is accepted with what is left: length 10 with 4
    // characters remaining gives a piece of 4. The piece points into source->text, so it is valid
    // only as long as that text stays unchanged.
    const size_t left = source->text.size() - source->pos;
    const size_t take = static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    *out = TextPiece{source->text.data() + source->pos, take};
    source->pos += take;
    return true;
}

// A piece as a text of its own, up to any '\0' it holds.
char* DuplicatePiece(TextPiece piece) {
    const size_t length = TextPieceLength(piece);
    // The copy is malloc'ed and belongs to the caller. An empty piece still gives an allocated
    // empty text, so null means only that memory ran out.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) return nullptr;
    if (length) std::memcpy(copy, piece.text, length);
    copy[length] = '\0';
    return copy;
}

// The word receives the bit pattern of the float, not a rounded integer: 1.0 is stored as
// 0x3f800000. Whoever reads it must copy the bits back in the same way.
void StoreFloat(int32_t* word, double value) {
    const float f = NarrowToFloat(value);
    std::memcpy(word, &f, sizeof f);
}

// A text and, when it is not empty, its rectangle; an empty one's stays zero.
bool ReadTextRect(TextSource* source, TextPiece* text, Rect32* rect) {
    *rect = Rect32{};
    if (!ReadTextPiece(source, text)) return false;
    // The file holds no rectangle after an empty text, so reading one here would swallow the
    // fields that follow.
    if (text->length == 0) return true;
    return ReadRectText(source, rect);
}

// Items 6 to 8 of the device text form: the texts with their rectangles and
// the pin-number row.
bool ReadDeviceTexts(TextSource* source, ObjList* d, bool sixTexts) {
    TextPiece t[kTextFieldCount] = {};
    TextPiece third{};
    Rect32 labelRect, desigRect, thirdRect;
    // This is the order in the file. The third text is held apart because its meaning depends on
    // the form: the package in the six-text form, the description in the eight-text form.
    if (!ReadTextRect(source, &t[kTextLabel], &labelRect) ||
        !ReadTextRect(source, &t[kTextDesignation], &desigRect) ||
        !ReadTextRect(source, &third, &thirdRect) || !ReadTextPiece(source, &t[kTextBusData]) ||
        !ReadTextPiece(source, &t[kTextSpiceData]) || !ReadTextPiece(source, &t[kTextFault]))
        return false;
    // Only the newer form stores these last two texts; trying to read them from an older record
    // would take the pin row as text.
    if (!sixTexts &&
        (!ReadTextPiece(source, &t[kTextParameters]) || !ReadTextPiece(source, &t[kTextPackage])))
        return false;
    // The older form's third text is the package, without a rectangle.
    if (sixTexts) {
        t[kTextPackage] = third;
        thirdRect = Rect32{};
    } else {
        t[kTextDescription] = third;
    }
    if (!SetReadDeviceTexts(d, t)) return false;
    d->LabelRect = labelRect;
    d->DesignationRect = desigRect;
    d->DescriptionRect = thirdRect;
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxTableWords) return false;
    // The older form's pin row is widened to index 64. With a count of 16 the file holds 17
    // numbers, for indexes 0 to 16, and indexes 17 to 64 then repeat the number at index 16.
    const int stored = sixTexts && count < 64 ? 64 : count;
    std::free(d->PinTable);
    d->PinTable = AllocInts(static_cast<long long>(stored) + 1);
    if (!d->PinTable) return false;
    d->PinTableAlloc = stored + 1;
    if (!ReadInts(source, count + 1, d->PinTable)) return false;
    for (int i = count + 1; i <= stored; ++i) d->PinTable[i] = d->PinTable[count];
    d->PinTableCount = stored;
    return true;
}

// Three blocks follow each other, each with its own count: integers, reals, texts. For a count of
// zero the Empty functions supply the pointer instead of a zero-size allocation, which may return
// null and would then look like a failure.
bool ReadExtensions(TextSource* source, ObjList* d) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtInts = count > 0 ? AllocInts(count) : EmptyExtInts();
    if (!d->ExtInts || !ReadInts(source, count, d->ExtInts)) return false;
    d->ExtIntCount = count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtReals = count > 0 ? static_cast<double*>(std::calloc(count, sizeof(double))) : EmptyExtReals();
    if (!d->ExtReals) return false;
    for (int i = 0; i < count; ++i)
        if (!ReadReal(source, &d->ExtReals[i])) return false;
    d->ExtRealCount = count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtTexts = count > 0 ? static_cast<char**>(std::calloc(count, sizeof(char*))) : EmptyExtTexts();
    if (!d->ExtTexts) return false;
    // The count is set before the texts are read. The calloc'ed slots not yet filled are null, so
    // a device given up halfway still has a table that matches its count.
    d->ExtTextCount = count;
    for (int i = 0; i < count; ++i) {
        TextPiece piece;
        if (!ReadTextPiece(source, &piece)) return false;
        d->ExtTexts[i] = DuplicatePiece(piece);
        if (!d->ExtTexts[i]) return false;
    }
    return true;
}

// Decides which layout the state words and the record's tail have. User library records go by the
// library's version and all others by the circuit file's, because a macro body can be older or
// newer than the circuit that uses it.
bool OldDeviceForm(int fromUserLib) {
    return fromUserLib ? UserLibVersion <= 10 : static_cast<double>(ReadFileVersion) <= 4.011;
}

// Fills the state array from the fields after the record's first five numbers; n is the fifth of
// these. It is the index of the last stored word, so n + 1 words follow, and in the old form its
// sign also selects the layout.
bool ReadStateWords(TextSource* source, ObjList* d, int n, bool oldForm) {
    if (oldForm) {
        // A negative n in the old form means that 20 reals follow the words. With n = -15, words 0
        // to 15 are read as integers and the reals go as floats into words 16 to 35, so
        // kMinStateWords must be at least 35.
        const int last = n < 0 ? -n : n;
        if (last > kMinStateWords) return false;
        d->StateCount = kMinStateWords;
        d->State = AllocInts(kMinStateWords + 1);
        if (!d->State) return false;
        d->StateAlloc = kMinStateWords + 1;
        if (!ReadInts(source, last + 1, d->State)) return false;
        if (n >= 0) {
            // Without reals, the words past the last stored one repeat it: n = 5 reads words 0 to
            // 5 and copies word 5 into all the later ones.
            for (int i = last + 1; i <= kMinStateWords; ++i) d->State[i] = d->State[last];
        } else {
            for (int i = 0; i < 20; ++i) {
                double v;
                if (!ReadReal(source, &v)) return false;
                StoreFloat(&d->State[16 + i], v);
            }
        }
        // This must come after the words and reals are in, because both can write word 17, and
        // before ReadDataBytes, which can take its byte count from that word.
        if (d->Kind == kKindDataSequencer) d->State[17] = 1025;
        return true;
    }
    // The newer form stores the state count after n and before the words. Since n may not exceed
    // count, the n + 1 words fit in the array, which has at least count + 1.
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxTableWords) return false;
    if (n < 0 || n > count) return false;
    int words = (count > kMinStateWords ? count : kMinStateWords) + 1;
    d->State = AllocInts(words);
    if (!d->State) return false;
    d->StateAlloc = words;
    d->StateCount = count;
    if (!ReadInts(source, n + 1, d->State)) return false;
    if (d->Kind == kKindSignalGenerator) {
        int m;
        if (!ReadInt(source, &m) || m < 0 || m > kMaxExtWords) return false;
        // All m reals are read to keep the source in step, but only the first 20 are kept, in
        // words 16 to 35; those after them are dropped.
        for (int i = 0; i < m; ++i) {
            double v;
            if (!ReadReal(source, &v)) return false;
            if (i < 20) StoreFloat(&d->State[16 + i], v);
        }
    }
    // Some kinds have a fixed number of state words, which replaces the stored count whatever the
    // file said.
    if (const int words = StateWordsAfterRead(d->Kind)) d->StateCount = words;
    return true;
}

// Current form: the state array is grown to the number of pins per part.
bool GrowStateToPins(ObjList* d) {
    // Needs the pin row and PartsPerPackage to be read already. A kind without a fixed pin number
    // divides the row evenly: 28 entries with one part per package give 28 / 2 = 14 pins per part.
    const int fixed = PinWordsAfterRead(d->Kind);
    const int p = fixed ? fixed
                        : static_cast<int>(d->PinTableCount / (static_cast<long long>(d->PartsPerPackage) + 1));
    if (d->StateCount >= p) return true;
    const int words = (p > kMinStateWords ? p : kMinStateWords) + 1;
    // The array is replaced only when the words do not fit. The copy takes all StateAlloc old
    // words, so nothing already read is lost, and the old block is freed after that.
    if (words > d->StateAlloc) {
        int32_t* grown = AllocInts(words);
        if (!grown) return false;
        std::memcpy(grown, d->State, sizeof(int32_t) * static_cast<size_t>(d->StateAlloc));
        std::free(d->State);
        d->State = grown;
        d->StateAlloc = words;
    }
    d->StateCount = p;
    return true;
}

// Data bytes are written as letter pairs 'A' to 'P', 40 bytes a line. A
// line that is short or holds anything else is refused, so that a damaged
// block never takes the lines of the records after it as data.
bool ReadDataLetters(TextSource* source, unsigned char* bytes, long count) {
    // Two letters make one byte, high half first: "BC" gives (1 << 4) | 2, which is 18. For 100
    // bytes the lines must hold 80, 80 and 40 letters.
    constexpr long kBytesPerLine = 40;
    long stored = 0;
    char line[256];
    while (stored < count) {
        int c;
        do c = ReadChar(source);
        while (c == ' ' || c == '\n' || c == '\r' || c == '\t');
        if (c < 0) return false;
        // The loop above skipped blanks and line ends and took one character too many; it is put
        // back so that the line is read from its first letter.
        source->pos--;
        if (!ReadLineText(source, line, sizeof line)) return false;
        size_t length = std::strlen(line);
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r' || line[length - 1] == ' ')) --length;
        const long left = count - stored;
        const long expected = 2 * (left < kBytesPerLine ? left : kBytesPerLine);
        if (static_cast<long>(length) != expected) return false;
        for (size_t i = 0; i < length; ++i)
            if (line[i] < 'A' || line[i] > 'P') return false;
        for (size_t i = 0; i < length; i += 2)
            bytes[stored++] = static_cast<unsigned char>(((line[i] - 'A') << 4) | (line[i + 1] - 'A'));
    }
    return true;
}

// The number of data bytes a device owns, or a negative number when its kind has none. Zero is
// possible where the count stands in word 17, and is not the same as having no data.
long DataCountFor(const ObjList* d) {
    if (d->Kind == kKindRam) return 1025;
    const int bytes = FileDataBytes(d->Kind);
    if (bytes == kDataBytesInWord17) return StateWord(d, 17);
    return bytes ? bytes : -1;
}

// A circular list under construction with its last item at hand, so that
// appending never walks the list.
template <typename T>
struct Chain {
    // The head is a placeholder that holds no item; an empty list is a head whose Next points to
    // itself. Code that links items without going through these methods must bring tail up to date
    // with Attach.
    T* head = nullptr;
    T* tail = nullptr;
    bool Make() {
        head = static_cast<T*>(std::calloc(1, sizeof(T)));
        if (head) head->Next = head;
        tail = head;
        return head != nullptr;
    }
    // Takes over a list that already exists and walks it once to find its last item. The head must
    // not be null and the list must be closed into a circle.
    void Attach(T* existing) {
        head = existing;
        tail = head;
        while (tail->Next != head) tail = tail->Next;
    }
    void Append(T* item) {
        item->Next = head;
        tail->Next = item;
        tail = item;
    }
    void InsertAfter(T* at, T* item) {
        item->Next = at->Next;
        at->Next = item;
        if (tail == at) tail = item;
    }
    // Relinks the items without copying them: with destination H, A and source h, B, C the result
    // is H, A, B, C. The source is left as an empty list that still owns its head, so freeing it
    // later does not touch the moved items.
    void MoveInto(Chain& destination) {
        if (head->Next == head) return;
        destination.tail->Next = head->Next;
        tail->Next = destination.head;
        destination.tail = tail;
        head->Next = head;
        tail = head;
    }
    template <typename F>
    void FreeAll(F freeItem) {
        // The head is null when Make failed or was never reached, and there is nothing to free
        // then. The head itself goes to std::free, so this suits lists from Make and not ones
        // attached from a caller.
        if (!head) return;
        for (T* item = head->Next; item != head;) {
            T* next = item->Next;
            freeItem(item);
            item = next;
        }
        std::free(head);
        head = tail = nullptr;
    }
};

// Has no destructor on purpose of ownership: ReadCircuitBody attaches the caller's own heads here,
// and they must outlive the call.
struct BodyLists {
    Chain<ObjList> devices;
    Chain<WireList> wires;
    Chain<TextList> texts;
};

// The lists one call reads into; whatever is still in them when the call
// ends was not handed on and is freed.
struct LocalLists : BodyLists {
    LocalLists() = default;
    // A copy would hold the same heads, and both destructors would free them.
    LocalLists(const LocalLists&) = delete;
    LocalLists& operator=(const LocalLists&) = delete;
    ~LocalLists() {
        devices.FreeAll(FreeObject);
        wires.FreeAll(FreeWire);
        texts.FreeAll(FreeTextItem);
    }
};

// What one call of the reader reads from and where its items go.
struct BodyCall {
    UiHandle owner;
    TextSource* text;  // null: the binary form from refNum
    int refNum;
    FileRecord* userLib;
    // When zero, the record that opens a macro body is placed at macroX and macroY; otherwise it
    // keeps its stored position.
    int editing;
    // The macro position is in stored coordinates, before the offset is added. The offset is
    // passed on unchanged to nested bodies and applied once to each position.
    int macroX, macroY, offsetX, offsetY;
    bool macroBody;    // a named macro's body: its first device is the macro's own record
    bool fromUserLib;  // the records are in the user library's layouts
};

// The failure text of a call whose message has already been shown, so the
// enclosing calls end without a second box.
const char* const kAlreadyShown = "";
const char* const kDeviceUnreadable = "Unable to read a device record";
const char* const kWiresUnreadable = "Unable to read the wires";
const char* const kTextsUnreadable = "Unable to read the text items";

// Declared ahead because reading a device can start the read of a whole macro body, which again
// reads devices.
bool ReadCall(const BodyCall& call, const char* macroName, BodyLists* destination);

// The counts in the body promised more data, so running into the end of the file is reported as a
// damaged file.
const char* BinaryFailure(int error) {
    return FileErrorText(error == kFileEndOfFile ? kFileDamaged : error);
}

// ---- Devices ---------------------------------------------------------------

bool ReadDeviceRecord(const BodyCall& call, ObjList* d, char* libName, const char** failure) {
    if (call.text) {
        if (ReadStringText(call.text, libName, kNameSize) < 0 ||
            !ReadObjectRecordText(call.text, d, call.fromUserLib ? 1 : 0)) {
            *failure = kDeviceUnreadable;
            return false;
        }
        return true;
    }
    // Fifteen bytes of name, ended by the first terminator.
    char name[16] = {0};
    int error = FileRead(call.refNum, 15, name);
    if (!error) error = ReadObjectRecord(call.refNum, d, call.fromUserLib ? 1 : 0, name);
    if (error) {
        *failure = BinaryFailure(error);
        return false;
    }
    CopyString(libName, kNameSize, name);
    return true;
}

// The bytes stand right after the device's record in the file. They must be consumed even for a
// device that is dropped afterwards, or the next record would start in the wrong place.
bool ReadDataBytes(const BodyCall& call, ObjList* d, const char** failure) {
    const long count = DataCountFor(d);
    if (count < 0) return true;
    if (count > kMaxDataBytes) {
        *failure = call.text ? kDeviceUnreadable : FileErrorText(kFileDamaged);
        return false;
    }
    // One zeroed byte more than the count is allocated, so a count of zero still gives a valid
    // block.
    d->DataBytes = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(count) + 1, 1));
    if (!d->DataBytes) {
        *failure = "calloc dataPtr";
        return false;
    }
    d->DataBytesSize = static_cast<int32_t>(count) + 1;
    // The 1025 bytes of the RAM live only in memory.
    if (d->Kind == kKindRam || count == 0) return true;
    if (call.text) {
        if (ReadDataLetters(call.text, d->DataBytes, count)) return true;
        *failure = kDeviceUnreadable;
        return false;
    }
    const int error = FileRead(call.refNum, static_cast<size_t>(count), d->DataBytes);
    if (error) *failure = BinaryFailure(error);
    return error == kFileOk;
}

// Reads the macro's body below this call and puts the instance in place of
// the macro's own record that the body starts with. The device is then
// owned by the lists (or freed); null when it could not stand anywhere.
ObjList* ExpandMacroDevice(const BodyCall& call, ObjList* d, LocalLists* local,
                           const char** failure) {
    // The nested read may move the position of this very file when the enclosing body is itself in
    // the user library, so the place is kept and restored. A text stream keeps its own position
    // and needs none of this.
    long position = 0;
    if (!call.text) GetFilePos(call.refNum, &position);
    // The nested call appends its devices behind this item, so lastBefore->Next will be the first
    // device of the body.
    ObjList* lastBefore = local->devices.tail;
    BodyCall nested = call;
    nested.text = nullptr;
    // The unshifted position is handed down, because the nested call adds the same offset itself.
    // For that reason the instance's own position is shifted only after the nested read.
    nested.macroX = d->X;
    nested.macroY = d->Y;
    nested.macroBody = true;
    char name[kNameSize];
    CopyString(name, d->Name);
    if (!ReadCall(nested, name, local)) {
        FreeObject(d);
        *failure = kAlreadyShown;
        return nullptr;
    }
    if (!call.text && SetFilePos(call.refNum, kSeekStart, position)) {
        FreeObject(d);
        *failure = FileErrorText(kFileBadParameter);
        return nullptr;
    }
    d->X = ShiftCoordinate(d->X, call.offsetX);
    d->Y = ShiftCoordinate(d->Y, call.offsetY);
    d->Level = ReadRecordLevel();
    ObjList* own = lastBefore->Next;
    if (own == local->devices.head) {
        // The body's own record was dropped: the instance stands alone.
        if (d->Lib) {
            local->devices.Append(d);
            return d;
        }
        FreeObject(d);
        return nullptr;
    }
    // The library entry found for the body's own record is preferred; the instance's entry serves
    // when that one is null.
    ObjLib* entry = own->Lib ? own->Lib : d->Lib;
    ObjList* next = own->Next;
    // The instance's contents go into the existing list item instead of a new one, because wires
    // of the body may already point to that address. Its old contents are cleared first, and its
    // link is put back after the copy.
    ClearObject(own);
    *own = *d;
    own->Lib = entry;
    own->Next = next;
    // The blocks d pointed to now belong to own, so only the bare structure is freed; FreeObject
    // here would release them under the list item.
    std::free(d);
    return own;
}

void ShowNotInLibrary(UiHandle owner, const char* libName) {
    char text[96];
    CopyString(text, "Device: ");
    AppendString(text, libName);
    AppendString(text, "\nnot in present library.");
    ShowText(owner, text);
}

// Reads device `index` of the body into the local list. Returns the device
// the file's index stands for, or null when it was dropped; *failure set
// when the body read must end.
ObjList* ReadOneDevice(const BodyCall& call, int index, LocalLists* local, const char** failure) {
    ObjList* d = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    if (!d) {
        *failure = "calloc ObjListPtr1";
        return nullptr;
    }
    char libName[kNameSize] = "";
    if (!ReadDeviceRecord(call, d, libName, failure)) {
        FreeObject(d);
        return nullptr;
    }
    // Level, macro number and link as stored in the record are not used; they are set anew here
    // and below for this read.
    d->Flags &= kDeviceFlagKeep;
    d->MacroId = MacroInstanceCounter;
    d->CopyLink = nullptr;
    FindLibEntryForDevice(libName, d);
    // A macro body starts with a record of the macro's own kind. Without the exception for index 0
    // that record would be expanded again and again until the depth limit.
    if (IsMacroKind(d->Kind) && !(index == 0 && call.macroBody)) {
        // Only instances at the outermost level draw a new number. If the counter goes from 7 to 8
        // here, the devices of the body and of macros nested in it all carry 8.
        if (ReadDepth == 1) d->MacroId = ++MacroInstanceCounter;
        // A macro is expanded when the library lacks it or has it as a user macro. Any other
        // library macro stays a single device, without a body or data bytes.
        if (!d->Lib || d->Lib->Source == kSourceUserMacro) return ExpandMacroDevice(call, d, local, failure);
        d->X = ShiftCoordinate(d->X, call.offsetX);
        d->Y = ShiftCoordinate(d->Y, call.offsetY);
        d->Level = ReadRecordLevel();
        local->devices.Append(d);
        return d;
    }
    d->Level = ReadRecordLevel();
    // Plain devices of the circuit itself carry 0, which tells them apart from those that came out
    // of a macro.
    d->MacroId = ReadDepth == 1 ? 0 : MacroInstanceCounter;
    const bool atMacroPosition = !call.editing && IsMacroKind(d->Kind);
    d->X = ShiftCoordinate(atMacroPosition ? call.macroX : d->X, call.offsetX);
    d->Y = ShiftCoordinate(atMacroPosition ? call.macroY : d->Y, call.offsetY);
    // This comes before the check for a missing library entry, so a dropped device has its data
    // consumed and the following records can still be read.
    if (!ReadDataBytes(call, d, failure)) {
        FreeObject(d);
        return nullptr;
    }
    if (!d->Lib) {
        ShowNotInLibrary(call.owner, libName);
        FreeObject(d);
        // Null with *failure unset means dropped, not failed: the user was told and the body read
        // goes on.
        return nullptr;
    }
    local->devices.Append(d);
    return d;
}

// ---- Wires -----------------------------------------------------------------

WireList* NewWire(LocalLists* local, WireList** after, std::vector<WireList*>* own,
                  const char** failure) {
    // The wire enters the local list as soon as it exists, so a later failure needs no freeing of
    // its own.
    WireList* w = NewReadWire();
    if (!w) {
        *failure = "calloc WireListPtr1";
        return nullptr;
    }
    // The call's own wires stand first, in file order, ahead of the wires
    // its nested reads appended.
    local->wires.InsertAfter(*after, w);
    *after = w;
    // This vector holds the wires of this call in file order, so the stored index n is element n -
    // 1, whatever wires nested reads have added to the list.
    own->push_back(w);
    return w;
}

XYPair* NewPoint(int x, int y, const BodyCall& call, const char** failure) {
    XYPair* point = NewReadPoint(ShiftCoordinate(x, call.offsetX), ShiftCoordinate(y, call.offsetY));
    if (!point) *failure = "malloc XYPairPtr1";
    return point;
}

// File indexes count from 1. Zero, an index out of range and the index of a dropped device all
// give null, which leaves that wire end without a device.
ObjList* DeviceByIndex(const std::vector<ObjList*>& byIndex, int n) {
    return n >= 1 && n <= static_cast<int>(byIndex.size()) ? byIndex[n - 1] : nullptr;
}

// The stored wire indexes wait in the join fields until every wire is read.
WireList* StoredIndex(int32_t n) {
    // The result is a number in pointer form and must not be followed before ReadBodyItems has
    // replaced it. Only the low 16 bits are kept, so -1 becomes 65535.
    return reinterpret_cast<WireList*>(static_cast<intptr_t>(n & 0xffff));
}

// Flags must be assigned before this call, which masks them. Node 0 marks the wire as one whose
// join fields still hold stored indexes.
void SetWireFields(WireList* w, int instanceId) {
    w->Node = 0;
    w->Level = ReadRecordLevel();
    w->MacroId = instanceId;
    w->CopyLink = nullptr;
    w->Flags &= kWireFlagKeep;
}

bool ReadTextWires(const BodyCall& call, LocalLists* local, int instanceId,
                   const std::vector<ObjList*>& byIndex, std::vector<WireList*>* own,
                   const char** failure) {
    TextSource* source = call.text;
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxBodyItems) {
        *failure = kWiresUnreadable;
        return false;
    }
    WireList* after = local->wires.head;
    for (int i = 0; i < count; ++i) {
        // Numbers 2 to 4 are read but not used, since level and macro number come from this read.
        // The last number is the count of points, which in the text form follow directly after
        // their wire.
        int32_t f[12];
        if (!ReadInts(source, 12, f) || f[11] < 0 || f[11] > kMaxPoints) {
            *failure = kWiresUnreadable;
            return false;
        }
        WireList* w = NewWire(local, &after, own, failure);
        if (!w) return false;
        w->Pin1 = f[0];
        w->Pin2 = f[1];
        w->Flags = static_cast<uint32_t>(f[5]);
        w->SavedNode = f[6];
        SetWireFields(w, instanceId);
        w->Dev1 = DeviceByIndex(byIndex, f[7]);
        w->Dev2 = DeviceByIndex(byIndex, f[8]);
        w->Join1 = StoredIndex(f[9]);
        w->Join2 = StoredIndex(f[10]);
        // The tail is the address of the link to fill next, so points keep their file order and
        // the first needs no special case.
        XYPair** tail = &w->Points;
        for (int p = 0; p < f[11]; ++p) {
            int32_t xy[2];
            if (!ReadInts(source, 2, xy)) {
                *failure = kWiresUnreadable;
                return false;
            }
            XYPair* point = NewPoint(xy[0], xy[1], call, failure);
            if (!point) return false;
            *tail = point;
            tail = &point->Next;
        }
    }
    return true;
}

bool ReadBinaryPoints(const BodyCall& call, WireList* w, const char** failure) {
    int32_t count = 0;
    int error = ReadInt32(call.refNum, &count);
    if (!error && (count < 0 || count > kMaxPoints)) error = kFileDamaged;
    XYPair** tail = &w->Points;
    for (int32_t p = 0; !error && p < count; ++p) {
        unsigned char image[kPointImageSize];
        if ((error = FileRead(call.refNum, sizeof image, image))) break;
        XYPair stored{};
        DecodePointImage(image, &stored);
        XYPair* point = NewPoint(stored.X, stored.Y, call, failure);
        // NewPoint has already set *failure here, so the file error below must not be consulted.
        if (!point) return false;
        *tail = point;
        tail = &point->Next;
    }
    if (error) *failure = BinaryFailure(error);
    return error == kFileOk;
}

bool ReadBinaryWires(const BodyCall& call, LocalLists* local, int instanceId,
                     const std::vector<ObjList*>& byIndex, std::vector<WireList*>* own,
                     const char** failure) {
    int32_t count = 0;
    int error = ReadInt32(call.refNum, &count);
    if (!error && (count < 0 || count > kMaxBodyItems)) error = kFileDamaged;
    WireList* after = local->wires.head;
    for (int32_t i = 0; !error && i < count; ++i) {
        unsigned char image[kWireImageSize];
        // Each wire's fixed image is followed by four numbers: two device indexes, then two wire
        // indexes. Device and join links are set from these, not from the decoded image.
        int32_t refs[4] = {0, 0, 0, 0};
        if ((error = FileRead(call.refNum, sizeof image, image))) break;
        for (int32_t& r : refs)
            if (!error) error = ReadInt32(call.refNum, &r);
        if (error) break;
        WireList stored{};
        DecodeWireImage(image, &stored);
        WireList* w = NewWire(local, &after, own, failure);
        if (!w) return false;
        w->Pin1 = stored.Pin1;
        w->Pin2 = stored.Pin2;
        w->Flags = stored.Flags;
        w->SavedNode = stored.SavedNode;
        SetWireFields(w, instanceId);
        w->Dev1 = DeviceByIndex(byIndex, refs[0]);
        w->Dev2 = DeviceByIndex(byIndex, refs[1]);
        w->Join1 = StoredIndex(refs[2]);
        w->Join2 = StoredIndex(refs[3]);
    }
    if (error) {
        *failure = BinaryFailure(error);
        return false;
    }
    // In the binary form the points stand after all the wires, one block per wire in the same
    // order. Walking own and not the list leaves out wires from nested bodies, which have their
    // points already.
    for (WireList* w : *own)
        if (!ReadBinaryPoints(call, w, failure)) return false;
    return true;
}

// ---- Text items --------------------------------------------------------------

bool ReadTextItemsText(TextSource* source, TextList* head, int instanceId, const char** failure) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxBodyItems) {
        *failure = kTextsUnreadable;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        TextList* t = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
        if (!t) {
            *failure = "malloc TextListPtr";
            return false;
        }
        // The item is linked in before it is filled, so the local lists free it if reading fails.
        // Inserting behind the head reverses the order: A then B in the file becomes B, A in the
        // list.
        t->Next = head->Next;
        head->Next = t;
        int32_t f[13];
        FontRecord& font = t->Font;
        int32_t item[4];
        TextPiece text;
        if (!ReadInts(source, 13, f) ||
            ReadStringText(source, font.FaceName, sizeof font.FaceName) < 0 ||
            !ReadInts(source, 4, item) || !ReadRectText(source, &t->HitRect) ||
            !ReadRectText(source, &t->DrawRect) || !ReadTextPiece(source, &text)) {
            *failure = kTextsUnreadable;
            return false;
        }
        font.Height = f[0], font.Width = f[1], font.Escapement = f[2], font.Orientation = f[3];
        font.Weight = f[4];
        uint8_t* bytes[] = {&font.Italic, &font.Underline, &font.StrikeOut, &font.CharSet,
                            &font.OutPrecision, &font.ClipPrecision, &font.Quality,
                            &font.PitchAndFamily};
        // The 13 font numbers are five integers followed by eight byte fields, so number 5 goes to
        // Italic and number 12 to PitchAndFamily.
        for (int b = 0; b < 8; ++b) *bytes[b] = static_cast<uint8_t>(f[5 + b]);
        t->Flags = static_cast<uint32_t>(item[1]);
        t->Length = static_cast<int32_t>(text.length);
        // Two zero bytes follow the text, so it is terminated even when it is empty.
        t->Text = static_cast<char*>(std::calloc(text.length + 2, 1));
        if (!t->Text) {
            *failure = "malloc TextListPtr";
            return false;
        }
        if (text.length) std::memcpy(t->Text, text.text, text.length);
        t->Level = ReadRecordLevel();
        t->MacroId = instanceId;
    }
    return true;
}

bool ReadTexts(const BodyCall& call, LocalLists* local, int instanceId, const char** failure) {
    TextList* head = local->texts.head;
    // The items go in right after the head; the list's last item stays last
    // unless the list was empty.
    const bool wasEmpty = head->Next == head;
    bool read;
    if (call.text) {
        read = ReadTextItemsText(call.text, head, instanceId, failure);
    } else {
        const int error = ReadTextItems(call.refNum, head, instanceId);
        if (error) *failure = BinaryFailure(error);
        read = error == kFileOk;
    }
    // The items were linked without the chain's knowledge, so its tail still equals the head.
    // Without this step MoveInto would overwrite the head's link and lose the items.
    if (wasEmpty) local->texts.Attach(head);
    return read;
}

// ---- One body ----------------------------------------------------------------

bool ReadDevices(const BodyCall& call, LocalLists* local, std::vector<ObjList*>* byIndex,
                 const char** failure) {
    int count = 0;
    if (call.text) {
        if (!ReadInt(call.text, &count) || count < 0 || count > kMaxBodyItems) {
            *failure = "Unable to read the devices";
            return false;
        }
    } else {
        int32_t stored = 0;
        const int error = ReadInt32(call.refNum, &stored);
        if (error || stored < 0 || stored > kMaxBodyItems) {
            *failure = BinaryFailure(error ? error : kFileDamaged);
            return false;
        }
        count = stored;
    }
    // File index to device, null for a dropped device, so the wires keep
    // pointing at the devices the file meant.
    for (int i = 0; i < count; ++i) {
        ObjList* d = ReadOneDevice(call, i, local, failure);
        // The test is on *failure and not on d, because a null device without a failure is a
        // dropped one and must still take its place. If the second of three is dropped, index 3
        // still finds the third.
        if (*failure) return false;
        byIndex->push_back(d);
    }
    return true;
}

bool ReadBodyItems(const BodyCall& call, LocalLists* local, const char** failure) {
    std::vector<ObjList*> byIndex;
    if (!ReadDevices(call, local, &byIndex, failure)) return false;
    ObjList* first = local->devices.head->Next;
    // Wires and text items of this body take the macro number of the first device in the local
    // list, or 0 when no device was kept.
    const int instanceId = first != local->devices.head ? first->MacroId : 0;
    std::vector<WireList*> own;
    const bool wires = call.text ? ReadTextWires(call, local, instanceId, byIndex, &own, failure)
                                 : ReadBinaryWires(call, local, instanceId, byIndex, &own, failure);
    if (!wires || !ReadTexts(call, local, instanceId, failure)) return false;
    // Turns a stored index into the wire it stands for, counting from 1; zero or an index past the
    // last wire means no join and gives null.
    auto wire = [&own](WireList* stored) {
        const intptr_t n = reinterpret_cast<intptr_t>(stored);
        return n >= 1 && n <= static_cast<intptr_t>(own.size()) ? own[n - 1] : nullptr;
    };
    // Joins can refer to wires further on in the file, so they are resolved only when all wires
    // exist. Wires from nested bodies are not in own; their own calls resolved them against their
    // own numbering.
    for (WireList* w : own) {
        if (w->Node != 0) continue;
        w->Join1 = wire(w->Join1);
        w->Join2 = wire(w->Join2);
        w->Node = -1;
    }
    // For these older files the library's values are copied over the devices just read. It runs
    // only in the outermost call, whose list by then also holds the devices of expanded macros.
    if (static_cast<double>(ReadFileVersion) < 3.29 && UserLibVersion >= 4 && ReadDepth == 1)
        for (ObjList* d = local->devices.head->Next; d != local->devices.head; d = d->Next)
            if (d->Lib) CopyLibEntryToDevice(d, d->Lib);
    return true;
}

// Returns the caller's buffer, which must therefore live until the message has been shown.
const char* DepthText(char* buffer, size_t size, const char* name) {
    std::snprintf(buffer, size,
                  "Macro device read error:\r'%s' holds macros nested more than %d deep.", name,
                  kMaxMacroDepth);
    return buffer;
}

bool ReadCall(const BodyCall& given, const char* macroName, BodyLists* destination) {
    LocalLists local;
    const bool made = local.devices.Make() && local.wires.Make() && local.texts.Make();
    // The chain of && stops at the first failure, so the first null head below tells which
    // allocation failed. ReadDepth has not been raised yet, so returning here leaves it balanced.
    if (!made) {
        ShowText(given.owner, !local.devices.head ? "calloc OLHead"
                              : !local.wires.head ? "malloc WLHead"
                                                  : "malloc TLHead");
        return false;
    }
    if (ReadDepth == 0) UserLibRefNum = -999;
    // From here on every path must reach the decrement below; a return in between would leave the
    // depth too high and keep the outermost call from closing the library.
    ++ReadDepth;
    BodyCall call = given;
    const char* failure = nullptr;
    char text[2 * 256 + 96];
    bool read = true;
    const bool named = macroName && *macroName;
    // Besides deep nesting this also ends a macro that contains itself, directly or through
    // another one.
    if (ReadDepth > kMaxMacroDepth) {
        failure = DepthText(text, sizeof text, macroName ? macroName : "");
        read = false;
    } else if (named) {
        // A named body is read from the user library in binary form, whatever source the enclosing
        // call uses. UserLibRefNum is taken only after the lookup, since it starts out as -999
        // when no library is open.
        read = FindMacroBody(call.userLib, macroName, text, sizeof text, &failure);
        call.text = nullptr;
        call.refNum = UserLibRefNum;
        call.macroBody = true;
    } else {
        call.macroBody = false;
    }
    // Computed after the lookup has settled the source, because it decides which version number
    // the record layouts follow.
    call.fromUserLib = !call.text && UserLibHeldOpen && call.refNum == UserLibRefNum;
    if (read) read = ReadBodyItems(call, &local, &failure);
    if (read) {
        // Reached only when devices, wires and texts were all read. Otherwise the items stay in
        // local and are freed when this call ends.
        local.devices.MoveInto(destination->devices);
        local.wires.MoveInto(destination->wires);
        local.texts.MoveInto(destination->texts);
    }
    --ReadDepth;
    if (ReadDepth == 0) {
        // The library stays open across nested calls, so several macros can be read through one
        // handle, and it is closed once at depth 0. A close error is reported only if the read had
        // succeeded, so that it does not hide an earlier failure.
        if (UserLibHeldOpen) {
            const int closeError = FileClose(UserLibRefNum);
            if (closeError && read) {
                failure = FileErrorText(closeError);
                read = false;
            }
        }
        UserLibHeldOpen = 0;
        UserLibRefNum = -999;
    }
    // An empty failure text means a nested call has shown its message already, so the user sees
    // one box for one failure.
    if (!read && failure && *failure) ShowText(given.owner, failure);
    return read;
}

}  // namespace

// Returns the number of characters kept, or -1 on failure.
int ReadStringText(TextSource* source, char* buffer, size_t size) {
    int length;
    if (size == 0 || !ReadInt(source, &length) || length < 0) return -1;
    buffer[0] = '\0';
    if (length == 0) return 0;
    if (ReadChar(source) < 0) return -1;
    const size_t left = source->text.size() - source->pos;
    const size_t take = static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    // A text too long for the buffer is cut, but the source still moves past all of it: with size
    // 8 and length 12, seven characters are kept and the position advances by twelve.
    const size_t keep = take < size - 1 ? take : size - 1;
    std::memcpy(buffer, source->text.data() + source->pos, keep);
    buffer[keep] = '\0';
    source->pos += take;
    return static_cast<int>(keep);
}

bool ReadRectText(TextSource* source, Rect32* rect) {
    int32_t v[4];
    // The rectangle is left as it was when a number is missing.
    if (!ReadInts(source, 4, v)) return false;
    *rect = Rect32{v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadPointText(TextSource* source, int* x, int* y) {
    return ReadInt(source, x) && ReadInt(source, y);
}

// Counts from 1 and only devices of the given level. With levels 0, 1, 0 and level 0, n = 2 gives
// the third device, because the decrement runs only after the level matched. Null when there are
// too few.
ObjList* NthObject(int n, int level, ObjList* head) {
    if (n <= 0) return nullptr;
    for (ObjList* d = head->Next; d != head; d = d->Next)
        if (d->Level == level && --n == 0) return d;
    return nullptr;
}

// Counts in the same way as NthObject, so wires of other levels do not use up a number.
WireList* NthWire(int n, int level, WireList* head) {
    if (n <= 0) return nullptr;
    for (WireList* w = head->Next; w != head; w = w->Next)
        if (w->Level == level && --n == 0) return w;
    return nullptr;
}

// Returns 1 when the whole record was read. On 0 the device is partly filled and the caller has to
// free it, as ReadOneDevice does with FreeObject.
int ReadObjectRecordText(TextSource* source, ObjList* d, int fromUserLib) {
    const bool oldForm = OldDeviceForm(fromUserLib);
    int32_t head[5];
    if (!ReadInts(source, 5, head)) return 0;
    d->Kind = head[0], d->X = head[1], d->Y = head[2], d->Delay = head[3];
    if (!ReadStateWords(source, d, head[4], oldForm)) return 0;
    int32_t item[4];
    if (ReadStringText(source, d->Name, sizeof d->Name) < 0 || !ReadInts(source, 4, item)) return 0;
    d->MacroId = item[0], d->Level = item[1];
    d->Flags = static_cast<uint32_t>(item[2]);
    d->Orientation = static_cast<uint32_t>(item[3]);
    // This limit is lower than the one for oldForm, so the two are independent: library versions 9
    // and 10 have the old state words together with the eight texts.
    const bool sixTexts = fromUserLib ? UserLibVersion < 9 : static_cast<double>(ReadFileVersion) < 4.0;
    if (!ReadDeviceTexts(source, d, sixTexts)) return 0;
    int32_t words[8];
    if (!ReadInts(source, 8, words)) return 0;
    d->SpiceLetter = static_cast<char>(words[0]);
    d->Reserved1 = words[1], d->Reserved2 = words[2];
    d->Status = static_cast<uint32_t>(words[3]);
    // Raised to at least 1 before GrowStateToPins uses it as a divisor.
    d->PartsPerPackage = words[4] < 1 ? 1 : words[4];
    d->PartNumber = words[5], d->PackageNumber = words[6], d->Reserved3 = words[7];
    if (ReadStringText(source, d->Prefix, sizeof d->Prefix) < 0) return 0;
    int lockField;
    // The old tail has four numbers, of which the first and last are used, and no extension
    // blocks. The newer one has two numbers followed by the extensions.
    if (oldForm) {
        int32_t rest[4];
        if (!ReadInts(source, 4, rest)) return 0;
        lockField = rest[0];
        d->SimVar = rest[3];
    } else {
        if (!GrowStateToPins(d)) return 0;
        int32_t rest[2];
        if (!ReadInts(source, 2, rest) || !ReadExtensions(source, d)) return 0;
        lockField = rest[0];
        d->SimVar = rest[1];
    }
    d->MacroLock = DecodeLockField(lockField);
    // Done last, when the record's own fields are all in place, and only for an unlocked record of
    // a kind that asks for it.
    if (lockField == 0 && RelinksAfterRead(d->Kind)) RelinkObjectToLibrary(d);
    return 1;
}

bool ReadCircuitBody(UiHandle owner, TextSource* stream, FileRecord* userLib, int editing,
                     int refNum, int macroX, int macroY, int offsetX, int offsetY,
                     const char* macroName, ObjList* devices, WireList* wires, TextList* texts) {
    // Both holds last until this function returns, so they cover the nested macro reads as well.
    const LibEntryIndexHold libraryByName;
    const ReadBlockHold readBlocks;
    BodyLists destination;
    // The three heads must be valid circular lists, empty or not; new items go behind their
    // present last ones.
    destination.devices.Attach(devices);
    destination.wires.Attach(wires);
    destination.texts.Attach(texts);
    // The last two values are placeholders, since ReadCall sets both for each call. With a
    // macroName given, the body comes from the user library and neither stream nor refNum is read.
    const BodyCall call{owner, stream, refNum, userLib, editing, macroX, macroY,
                        offsetX, offsetY, false, false};
    return ReadCall(call, macroName, &destination);
}
