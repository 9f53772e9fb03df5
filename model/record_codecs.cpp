/*
 * Reads and writes device records, library entries and primitive chains. A record is a fixed image
 * followed by the tables its counts announce, so reader and writer must keep the same order.
 * ReadLibRecord and ReadObjectRecord choose the layout from the version globals, which must be set
 * first; older layouts are turned into the current form in memory, and the writers produce only
 * the newest layout. Readers store each array in the record as soon as it exists, so after an
 * error the caller still owns a partly filled record.
 */
#include "model/record_codecs.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/record_images.h"
#include "model/record_texts.h"
#include "model/spice_model_type.h"
#include "model/text_helpers.h"

namespace {

// Reads the first bytes of an entry: a file that ends before them is the
// normal end (14), one that ends among them is damaged.
int ReadRecordStart(int refNum, size_t count, void* buffer)
{
    // The file position before and after the read separates the two cases. This relies on FileRead
    // moving past the bytes it did get: a record due at 1000 in a file of 1000 bytes leaves the
    // position alone and is a normal end, while a file of 1010 bytes moves it and is damaged.
    long before = 0;
    int error = GetFilePos(refNum, &before);
    if (error) return error;
    error = FileRead(refNum, count, buffer);
    if (error != kFileEndOfFile) return error;
    long after = before;
    GetFilePos(refNum, &after);
    return after == before ? kFileEndOfFile : kFileDamaged;
}

// Inside an entry every end of file is damage.
int ReadPart(int refNum, size_t count, void* buffer)
{
    const int error = FileRead(refNum, count, buffer);
    return error == kFileEndOfFile ? kFileDamaged : error;
}

// Reads a count that a caller will size an allocation from, and accepts only 0 to maximum. An
// out-of-range number is left in value along with kFileDamaged, so the result has to be checked
// before the value is used.
int ReadCount(int refNum, int32_t* value, int32_t maximum)
{
    const int error = ReadPart(refNum, 4, value);
    if (error) return error;
    unsigned char b[4];
    std::memcpy(b, value, 4);
    *value = GetImage32(b, 0);
    return (*value < 0 || *value > maximum) ? kFileDamaged : kFileOk;
}

// The bytes are decoded only after the whole read has succeeded, so an error leaves words
// untouched. A count of zero or less reads nothing and succeeds.
int ReadInts(int refNum, int32_t* words, int32_t count)
{
    if (count <= 0) return kFileOk;
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
    const int error = ReadPart(refNum, bytes.size(), bytes.data());
    if (error) return error;
    for (int32_t i = 0; i < count; ++i) words[i] = GetImage32(bytes.data(), static_cast<size_t>(i) * 4);
    return kFileOk;
}

// With words null, count zeros are written, so the file still has as many words as the caller's
// count says.
int WriteInts(int refNum, const int32_t* words, int32_t count)
{
    if (count <= 0) return kFileOk;
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
    for (int32_t i = 0; i < count; ++i) PutImage32(bytes.data(), static_cast<size_t>(i) * 4, words ? words[i] : 0);
    return FileWrite(refNum, bytes.size(), bytes.data());
}

// A counted table of ints into a fresh array of count + 1 words.
int ReadIntTable(int refNum, int32_t count, int32_t** table, int32_t* allocated)
{
    *table = AllocInts(static_cast<long long>(count) + 1);
    // The pointer is already stored with the caller, so the table is not lost when the read below
    // fails. A count of 10 gives an array of 11 words.
    if (!*table) return kFileNoMemory;
    if (allocated) *allocated = count + 1;
    return ReadInts(refNum, *table, count);
}

// The text block after a record: its size, then that many bytes into a
// block one byte longer, so every text in it ends. Offsets that do not
// point at a text inside the block are dropped.
int ReadStringBlock(int refNum, const TextFields& fields)
{
    int32_t size = 0;
    int error = ReadCount(refNum, &size, kMaxStringBlock);
    if (error) return error;
    char* block = static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1));
    if (!block) return kFileNoMemory;
    *fields.strings = block;
    *fields.stringsSize = size + 1;
    error = ReadPart(refNum, static_cast<size_t>(size), block);
    if (error) return error;
    // Offset 0 stands for no text. With a size of 20, offsets 0 to 19 stay, while 20 or -3 become
    // 0. The offsets must therefore be in the record before this function runs.
    for (int i = 0; i < kTextFieldCount; ++i)
        if (*fields.offsets[i] < 0 || *fields.offsets[i] >= size) *fields.offsets[i] = 0;
    return kFileOk;
}

// The block a writer stores: the texts packed from offset 1 in field
// order, whatever gaps the block in memory has. Returns the new offsets.
std::vector<char> PackedBlock(const TextFields& fields, int32_t newOffsets[kTextFieldCount])
{
    // Byte 0 is an empty text that the fields without one share. With "R1" and "10k" as the only
    // texts, the first gets offset 1 and the second offset 4, and the block ends up 8 bytes long.
    std::vector<char> block(1, '\0');
    for (int i = 0; i < kTextFieldCount; ++i) {
        const char* text = FieldText(fields, i);
        if (!*text) {
            newOffsets[i] = 0;
            continue;
        }
        newOffsets[i] = static_cast<int32_t>(block.size());
        block.insert(block.end(), text, text + std::strlen(text) + 1);
    }
    return block;
}

// The writers call this on their copy of a record, since the offsets in the live record must go on
// matching its own, unpacked block.
void ApplyOffsets(const TextFields& fields, const int32_t offsets[kTextFieldCount])
{
    for (int i = 0; i < kTextFieldCount; ++i) *fields.offsets[i] = offsets[i];
}

int WriteStringBlock(int refNum, const std::vector<char>& block)
{
    int error = WriteInt32(refNum, static_cast<int32_t>(block.size()));
    if (!error) error = FileWrite(refNum, block.size(), block.data());
    return error;
}

// Reads the ints, then the reals, then the texts, as WriteExtensions stores them. The counts must
// already be in r, and they are checked before anything is allocated. The pointers are
// overwritten, so r must not own extension arrays yet.
template <typename Rec>
int ReadExtensions(int refNum, Rec* r)
{
    if (r->ExtIntCount < 0 || r->ExtIntCount > kMaxExtWords || r->ExtRealCount < 0 ||
        r->ExtRealCount > kMaxExtWords || r->ExtTextCount < 0 || r->ExtTextCount > kMaxExtWords)
        return kFileDamaged;
    int error = kFileOk;
    if (r->ExtIntCount > 0) {
        r->ExtInts = AllocInts(r->ExtIntCount);
        if (!r->ExtInts) return kFileNoMemory;
        if ((error = ReadInts(refNum, r->ExtInts, r->ExtIntCount))) return error;
    }
    if (r->ExtRealCount > 0) {
        r->ExtReals = static_cast<double*>(std::calloc(static_cast<size_t>(r->ExtRealCount), sizeof(double)));
        if (!r->ExtReals) return kFileNoMemory;
        std::vector<unsigned char> bytes(static_cast<size_t>(r->ExtRealCount) * 8);
        if ((error = ReadPart(refNum, bytes.size(), bytes.data()))) return error;
        for (int32_t i = 0; i < r->ExtRealCount; ++i) {
            uint64_t bits = 0;
            // The lowest byte comes first in the file, so shifting gives the same bits on a
            // machine of either byte order. The memcpy then moves the bits into the double without
            // a numeric conversion.
            for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(bytes[static_cast<size_t>(i) * 8 + b]) << (8 * b);
            std::memcpy(&r->ExtReals[i], &bits, 8);
        }
    }
    if (r->ExtTextCount > 0) {
        const int32_t count = r->ExtTextCount;
        // The count stays zero until the pointer array exists, so a failed allocation does not
        // leave a record that claims texts. The array starts with null pointers, which lets a
        // cleanup walk it even when the reading stops halfway.
        r->ExtTextCount = 0;
        r->ExtTexts = static_cast<char**>(std::calloc(static_cast<size_t>(count), sizeof(char*)));
        if (!r->ExtTexts) return kFileNoMemory;
        r->ExtTextCount = count;
        for (int32_t i = 0; i < count; ++i) {
            int32_t length = 0;
            if ((error = ReadCount(refNum, &length, kMaxExtTextLength))) return error;
            // An empty text has no bytes in the file and stays null. WriteExtensions writes a null
            // text as length 0, so it comes back the same way.
            if (length == 0) continue;
            r->ExtTexts[i] = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
            if (!r->ExtTexts[i]) return kFileNoMemory;
            if ((error = ReadPart(refNum, static_cast<size_t>(length), r->ExtTexts[i]))) return error;
        }
    } else {
        r->ExtTextCount = 0;
    }
    if (r->ExtIntCount == 0) r->ExtInts = nullptr;
    return kFileOk;
}

// Stores no counts of its own for the three tables: the reader takes them from the image. A caller
// must therefore set the count of a null array to zero before it encodes the image, or the reader
// would look for data that is not there.
template <typename Rec>
int WriteExtensions(int refNum, const Rec* r)
{
    int error = WriteInts(refNum, r->ExtInts, r->ExtInts ? r->ExtIntCount : 0);
    if (error) return error;
    if (r->ExtReals && r->ExtRealCount > 0) {
        std::vector<unsigned char> bytes(static_cast<size_t>(r->ExtRealCount) * 8);
        for (int32_t i = 0; i < r->ExtRealCount; ++i) {
            uint64_t bits;
            std::memcpy(&bits, &r->ExtReals[i], 8);
            for (int b = 0; b < 8; ++b) bytes[static_cast<size_t>(i) * 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
        }
        if ((error = FileWrite(refNum, bytes.size(), bytes.data()))) return error;
    }
    for (int32_t i = 0; r->ExtTexts && i < r->ExtTextCount; ++i) {
        const char* text = r->ExtTexts[i] ? r->ExtTexts[i] : "";
        const int32_t length = static_cast<int32_t>(std::strlen(text));
        if ((error = WriteInt32(refNum, length))) return error;
        if (length && (error = FileWrite(refNum, static_cast<size_t>(length), text))) return error;
    }
    return kFileOk;
}

bool IsConnectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// Looks backwards for the last pin with a direction, text pins ('x') and capital letters included,
// so gaps before it count as used. With directions at pins 1, 2 and 5 the result is 5. Pin 0 is
// not looked at, and an entry without such a pin gives 1.
int PinsInUseOf(const ObjLib* entry)
{
    for (int32_t i = entry->PinCount - 1; i >= 1; --i) {
        const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(entry->Pins[i].Direction)));
        if (IsConnectable(d) || d == 'x') return i;
    }
    return 1;
}

// The float is widened and compared with a double, which decides the case of equal decimals. The
// float nearest to 4.011 is about 4.01100016 and so counts as above 4.011, while the float nearest
// to 3.29 lies just under 3.29 and does not. Comparing as floats would give version 4.011 an older
// layout.
bool AboveVersion(float version, double boundary)
{
    return static_cast<double>(version) > boundary;
}

// The length is bounded by kNameSize, so a name that fills its field without a terminator can be
// tested too. An empty name ends with nothing.
bool EndsWith(const char* name, char c)
{
    const size_t length = strnlen(name, kNameSize);
    return length && name[length - 1] == c;
}

// ---- Older library entry layouts ---------------------------------------

constexpr size_t kOldPinsAt = 28;
// The 65 pins of 16 bytes take 1040 bytes from 28 on and end at 1068, where the source field
// starts.
constexpr size_t kOldPinSize = 16;
constexpr int kOldPinCount = 65;
constexpr size_t kOldSourceAt = 1068;
constexpr size_t kOldFlagsAt = 1100;
constexpr size_t kOldLabelRectAt = 1104;
constexpr size_t kOldStringsAt = 1172;
// One word for each of the 65 pins, up to the prefix at 1436.
constexpr size_t kOldPinRowAt = 1176;
constexpr size_t kOldPrefixAt = 1436;
constexpr size_t kOldLetterAt = 1444;

Rect32 ImageRect(const unsigned char* b, size_t at)
{
    return Rect32{GetImage32(b, at), GetImage32(b, at + 4), GetImage32(b, at + 8), GetImage32(b, at + 12)};
}

// Brings an entry of any older layout into the current form. The buffer has the size of the
// longest old layout and starts as zeros, so the end that a shorter layout lacks reads as zero.
// Pointers for absent parts are not set here, so entry must arrive zero-filled.
int ReadOldLibRecord(int refNum, ObjLib* entry, size_t layout, bool packagesInDescriptions)
{
    std::vector<unsigned char> b(kOldLibImageSize, 0);
    int error = ReadRecordStart(refNum, layout, b.data());
    if (error) return error;
    auto put = [&b](size_t at, int32_t v) { PutImage32(b.data(), at, v); };

    entry->SimCodeCount = GetImage32(b.data(), 1478);
    // The SimCode words follow the image directly, before the text block, so they have to be read
    // before anything else is taken from the file.
    if (layout == kOldLibImageSize && entry->SimCodeCount > 0) {
        if (entry->SimCodeCount > kMaxSimCodeWords) return kFileDamaged;
        if ((error = ReadIntTable(refNum, entry->SimCodeCount, &entry->SimCode, nullptr))) return error;
    } else {
        entry->SimCodeCount = 0;
    }
    // The zeros in the buffer cover only what lies past the end of the layout. Offset 1462 lies
    // inside the 1466-byte layout and 1160 inside the 1442-byte one too, so these fields are
    // cleared by hand.
    if (layout < kOldLibImageSize) {
        for (size_t at : {size_t(1462), size_t(1466), size_t(1470), size_t(1486), size_t(1490), size_t(1144 + 16), size_t(1498)})
            put(at, 0);
    }
    char prefix[kPrefixSize + 1] = {0};
    std::memcpy(prefix, &b[kOldPrefixAt], kPrefixSize);
    char letter = static_cast<char>(b[kOldLetterAt]);
    // The 1442-byte layout has a prefix of one character at 1436 and the letter right behind it at
    // 1437. The 1104-byte layout ends before both.
    if (layout == 1442 || layout == 1104) {
        letter = static_cast<char>(b[1437]);
        prefix[1] = '\0';
        for (size_t at = 1446; at <= 1458; at += 4) put(at, 0);
    }
    char name[kNameSize];
    std::memcpy(name, &b[12], kNameSize);
    name[kNameSize - 1] = '\0';
    // This layout ends where the label rectangle would begin, so its flags are made up from the
    // name and the kind. A kKindGround entry named "Ground~" gets 0x1000 with kFlagExcludeFromPcb;
    // without the '~' it would start from 0x1080.
    if (layout == 1104) {
        uint32_t flags = EndsWith(name, '~') ? 0x1000 : 0x1080;
        const int32_t kind = GetImage32(b.data(), 0);
        switch (kind) {
        case kKindPulser: case kKindLogicDisplay: case kKindHexDisplay: case kKindProbe: case kKindHexKey:
        case kKindGround: case kKindAsciiKey: case kKindDataSequencer: case kKindAsciiDisplay:
        case kKindLeverSwitch: case kKindHoist: case kKindTravelCart: case kKindPositioner:
            flags |= kFlagExcludeFromPcb;
            break;
        default:
            break;
        }
        put(kOldFlagsAt, static_cast<int32_t>(flags));
        // The loop includes the word at 1172, which says that a text block follows, so none is
        // looked for later.
        for (size_t at = kOldLabelRectAt; at < kOldStringsAt + 4; at += 4) put(at, 0);
        for (size_t at = kOldPinRowAt; at < kOldPinRowAt + 65 * 4; at += 4) put(at, 0);
        prefix[0] = '\0';
        letter = '\0';
    }

    entry->Kind = GetImage32(b.data(), 0);
    entry->RefX = GetImage32(b.data(), 4);
    entry->RefY = GetImage32(b.data(), 8);
    CopyString(entry->Name, name);
    entry->Source = GetImage32(b.data(), kOldSourceAt);
    entry->ElementClass = GetImage32(b.data(), 1072);
    entry->PictureForm = GetImage32(b.data(), 1076);
    if (entry->PictureForm == 1) entry->PictureMapMode = GetImage32(b.data(), 1080);
    entry->PictureExtX = GetImage32(b.data(), 1084);
    entry->PictureExtY = GetImage32(b.data(), 1088);
    entry->Flags = static_cast<uint32_t>(GetImage32(b.data(), kOldFlagsAt));
    entry->LabelRect = ImageRect(b.data(), 1104);
    entry->LabelText = GetImage32(b.data(), 1120);
    entry->DesignationRect = ImageRect(b.data(), 1124);
    entry->DesignationText = GetImage32(b.data(), 1140);
    entry->DescriptionRect = ImageRect(b.data(), 1144);
    entry->DescriptionText = GetImage32(b.data(), 1160);
    entry->BusDataText = GetImage32(b.data(), 1164);
    entry->SpiceDataText = GetImage32(b.data(), 1168);
    CopyString(entry->Prefix, prefix);
    entry->SpiceLetter = letter;
    entry->Reserved1 = GetImage32(b.data(), 1446);
    entry->HelpTopic = GetImage32(b.data(), 1450);
    entry->FaultText = GetImage32(b.data(), 1454);
    entry->Reserved2 = GetImage32(b.data(), 1458);
    entry->PartsPerPackage = GetImage32(b.data(), 1462);
    entry->PartNumber = GetImage32(b.data(), 1466);
    entry->PackageNumber = GetImage32(b.data(), 1470);
    entry->Reserved3 = GetImage32(b.data(), 1474);
    entry->MacroLock = GetImage32(b.data(), 1486);
    entry->ParametersText = GetImage32(b.data(), 1490);
    entry->PackageText = GetImage32(b.data(), 1494);
    entry->Reserved4 = GetImage32(b.data(), 1498);

    // The word only tells whether a block follows. The text offsets are set above because
    // ReadStringBlock checks them against the size of the block.
    if (GetImage32(b.data(), kOldStringsAt) != 0 &&
        (error = ReadStringBlock(refNum, LibEntryTextFields(entry))))
        return error;
    // This test needs the text block loaded. In these two layouts a letter without Spice text is
    // dropped.
    if ((layout == 1442 || layout == 1466) && !*LibEntryText(entry, entry->SpiceDataText))
        entry->SpiceLetter = '\0';
    // Only the offset moves; the text stays where it is in the block. For the shorter layouts the
    // description offset was cleared above, so they end up with neither text.
    if (packagesInDescriptions) {
        entry->PackageText = entry->DescriptionText;
        entry->DescriptionText = 0;
        entry->DescriptionRect = Rect32{0, 0, 0, 0};
    }

    entry->Pins = static_cast<PinRecord*>(std::calloc(kOldPinCount, sizeof(PinRecord)));
    if (!entry->Pins) return kFileNoMemory;
    entry->PinCount = kOldPinCount;
    // Ends as the highest pin number with a direction letter, and stays 1 when there is none.
    int n = 1;
    for (int i = 0; i < kOldPinCount; ++i) {
        const unsigned char* p = &b[kOldPinsAt + kOldPinSize * static_cast<size_t>(i)];
        PinRecord& pin = entry->Pins[i];
        pin.X = GetImage32(p, 0);
        pin.Y = GetImage32(p, 4);
        // The name takes five bytes in the file and need not be terminated there; the sixth byte
        // here ends it.
        char pinName[6] = {0};
        std::memcpy(pinName, p + 8, 5);
        if (!SetPinName(&pin, pinName)) return kFileNoMemory;
        pin.PlusPin = static_cast<char>(p[13]);
        pin.Direction = static_cast<char>(std::tolower(p[14]));
        const char upper = static_cast<char>(std::toupper(p[14]));
        if (i >= 1 && (upper == 'U' || upper == 'D' || upper == 'L' || upper == 'R' || upper == 'X')) n = i;
    }
    entry->PinsInUse = n;
    const int p = entry->PartsPerPackage < 1 ? 1 : entry->PartsPerPackage;
    // The division tests the size before the product is formed, so the count below cannot
    // overflow.
    if (p > kMaxTableWords / (n + 1)) return kFileDamaged;
    entry->PartsPerPackage = p;
    // Word 0 is followed by p + 1 rows of n words. With 14 pins and 4 parts that makes 5 * 14 + 1
    // = 71 words.
    const int32_t count = (p + 1) * n + 1;
    entry->PinTable = AllocInts(count + 1);
    if (!entry->PinTable) return kFileNoMemory;
    entry->PinTableCount = count;
    entry->PinTableAlloc = count + 1;
    for (int i = 0; i <= n; ++i) entry->PinTable[i] = GetImage32(b.data(), kOldPinRowAt + 4 * static_cast<size_t>(i));
    // With a single part the second row repeats the first: for n = 3, words 4 to 6 are copies of
    // words 1 to 3.
    if (p == 1)
        for (int i = 1; i <= n; ++i) entry->PinTable[n + i] = entry->PinTable[i];
    entry->Primitives = nullptr;
    return kFileOk;
}

// ---- Older device layouts -----------------------------------------------

constexpr size_t kOldStateAt = 20;
// The 65 words of this row end at 652, where the prefix starts.
constexpr size_t kOldDevicePinRowAt = 392;

// Replaces only a name that matches in full. The buffer must hold kNameSize bytes, as a new name
// can be longer than the old one.
void RenameOldMacro(char* name)
{
    static constexpr const char* kRenames[][2] = {
        {"NFET~", "N-JFET~"}, {"PFET~", "P-JFET~"}, {"N MOSFET~", "N-MOSFET 3T~"},
        {"P MOSFET~", "P-MOSFET 3T~"}};
    for (const auto& r : kRenames)
        if (std::strcmp(name, r[0]) == 0) {
            CopyString(name, kNameSize, r[1]);
            return;
        }
}

// Null means that the kind has no newer name here, and the caller then keeps the one it has.
const char* NewerLibraryName(int kind)
{
    switch (kind) {
    case kKindLogicSwitch: return "Logic Switch~";
    case kKindLogicDisplay: return "Logic Display~";
    case kKindHexDisplay: return "Hex Display~";
    case kKindSpdtSwitch: return "SPDT Switch~";
    case kKindSpstSwitch: return "SPST Switch~";
    case kKindGround: return "Ground~";
    case kKindLed: return "LED~";
    case kKindAsciiDisplay: return "Ascii Display~";
    case kKindSpdtRelay: return "SPDT Relay~";
    default: return nullptr;
    }
}

// Old kind-94 names; returns true for a device to get its model keyword.
bool RenameOldKind94(ObjList* d)
{
    // This rename comes first so that the loop below finds the new name and clears the flag for it
    // as well.
    if (std::strcmp(d->Name, "Coil~") == 0) CopyString(d->Name, "Inductor~");
    for (const char* plain : {"Capacitor~", "Polar Cap~", "Inductor~", "Coil 3T~", "Coil 5T~"})
        if (std::strcmp(d->Name, plain) == 0) d->Flags &= ~kFlagPinNamesShown;
    static constexpr const char* kTrans[][2] = {
        {"Trans 1:1~", "Trans1~"}, {"Trans 2:1~", "Trans2~"}, {"Trans 2:1 CT~", "Trans3~"}};
    for (const auto& t : kTrans)
        if (std::strcmp(d->Name, t[0]) == 0) CopyString(d->Name, t[1]);
    return std::strcmp(GetLabelValue(d), "DEFAULT") == 0;
}

// Works like ReadOldLibRecord, with a zeroed buffer of the longest old layout, and then repairs
// the device step by step for the version it came from. libraryName may be null; otherwise it
// needs kNameSize bytes and can be changed to a newer library name. The steps that look at texts
// have to stay behind the reading of the text block.
int ReadOldObjectRecord(int refNum, ObjList* d, size_t layout, int userLibrary, char* libraryName)
{
    std::vector<unsigned char> b(kOldDeviceImageSize, 0);
    int error = ReadRecordStart(refNum, layout, b.data());
    if (error) return error;
    auto get = [&b](size_t at) { return GetImage32(b.data(), at); };

    d->Kind = get(0);
    d->X = get(8), d->Y = get(12), d->Delay = get(16);
    d->StateCount = kMinStateWords;
    d->State = AllocInts(kMinStateWords + 1);
    if (!d->State) return kFileNoMemory;
    d->StateAlloc = kMinStateWords + 1;
    for (int i = 0; i < kMinStateWords; ++i) d->State[i] = get(kOldStateAt + 4 * static_cast<size_t>(i));
    if (d->Kind == kKindDataSequencer) d->State[17] = 1025;

    int n = 1;
    // No pin count is taken from this layout, so n is the highest index from 64 down to 1 at which
    // the state row or the pin row holds something other than zero. It stays 1 when both rows are
    // empty.
    for (int i = 64; i >= 1; --i)
        if (get(kOldStateAt + 4 * static_cast<size_t>(i)) || get(kOldDevicePinRowAt + 4 * static_cast<size_t>(i))) {
            n = i;
            break;
        }
    const int32_t oldParts = get(678);
    // With at most one part the row is kept twice, so n = 8 gives 17 words; with more parts the
    // table is word 0 and one row, 9 words.
    const int32_t count = oldParts <= 1 ? 2 * n + 1 : n + 1;
    d->PinTable = AllocInts(count + 1);
    if (!d->PinTable) return kFileNoMemory;
    d->PinTableCount = count;
    d->PinTableAlloc = count + 1;
    for (int i = 0; i <= n; ++i) d->PinTable[i] = get(kOldDevicePinRowAt + 4 * static_cast<size_t>(i));
    if (oldParts <= 1)
        for (int i = 1; i <= n; ++i) d->PinTable[n + i] = d->PinTable[i];

    d->MacroId = get(284);
    std::memcpy(d->Name, &b[288], kNameSize);
    d->Name[kNameSize - 1] = '\0';
    d->Level = get(304);
    d->Flags = static_cast<uint32_t>(get(312));
    d->Orientation = static_cast<uint32_t>(get(316));
    d->LabelRect = ImageRect(b.data(), 320);
    d->LabelText = get(336);
    d->DesignationRect = ImageRect(b.data(), 340);
    d->DesignationText = get(356);
    d->DescriptionRect = ImageRect(b.data(), 360);
    d->DescriptionText = get(376);
    d->BusDataText = get(380);
    d->SpiceDataText = get(384);
    bool hasBlock = get(388) != 0;
    std::memcpy(d->Prefix, &b[652], kPrefixSize);
    d->Prefix[kPrefixSize - 1] = '\0';
    d->SpiceLetter = static_cast<char>(b[660]);
    d->Reserved1 = get(662), d->Reserved2 = get(666);
    d->FaultText = get(670);
    d->Status = static_cast<uint32_t>(get(674));
    d->PartsPerPackage = oldParts, d->PartNumber = get(682), d->PackageNumber = get(686);
    d->Reserved3 = get(690);
    d->AuxCount = 0;
    d->MacroLock = get(702), d->ParametersText = get(706), d->PackageText = get(710);
    d->SimVar = get(714);

    // DescriptionText at 376 lies inside the 680-byte and 658-byte layouts, so the zeros of the
    // buffer do not clear it.
    if (layout < kOldDeviceImageSize) {
        d->PartsPerPackage = d->PartNumber = d->PackageNumber = 0;
        d->MacroLock = d->ParametersText = d->DescriptionText = d->SimVar = 0;
    }
    // As with the entries, these layouts have one prefix character and the letter in the next
    // byte, here at 653. The fields behind them would otherwise be read from the wrong places.
    if (layout == 658 || layout == 324) {
        d->SpiceLetter = static_cast<char>(b[653]);
        d->Prefix[1] = '\0';
        d->Reserved1 = d->Reserved2 = d->FaultText = 0;
        d->Status = 0;
    }
    // 324 bytes end just after the first word of the label rectangle, so the rectangles and texts
    // are cleared as a whole and no text block is looked for.
    if (layout == 324) {
        d->Flags |= 0x1080;
        d->LabelRect = d->DesignationRect = d->DescriptionRect = Rect32{0, 0, 0, 0};
        TextFields f = DeviceTextFields(d);
        for (int i = 0; i < kTextFieldCount; ++i) *f.offsets[i] = 0;
        hasBlock = false;
        d->SpiceLetter = '\0';
        d->Prefix[0] = '\0';
        if (d->Kind == kKindMacro) RenameOldMacro(d->Name);
    }
    if (hasBlock && (error = ReadStringBlock(refNum, DeviceTextFields(d)))) return error;
    // A first link to the entry after the list head, or null when the head points to itself. The
    // probe step and the relink at the end can replace it.
    d->Lib = ObjLibHead && ObjLibHead->Next != ObjLibHead ? ObjLibHead->Next : nullptr;

    const bool hasSpice = *DeviceText(d, d->SpiceDataText) != '\0';
    // A power device without a letter becomes a 'V' source and keeps that letter even without
    // Spice text. Other devices lose a letter that has no Spice text to go with it.
    if (layout < kOldDeviceImageSize) {
        if (d->Kind == kKindPower && !d->SpiceLetter) d->SpiceLetter = 'V';
        else if (d->SpiceLetter && !hasSpice &&
                 !(d->Kind == kKindPower && (d->SpiceLetter == 'V' || d->SpiceLetter == 'v')))
            d->SpiceLetter = '\0';
    }

    const bool oldNames = userLibrary ? UserLibVersion < 6 : static_cast<double>(ReadFileVersion) < 3.69;
    bool markedDefault = false;
    // For devices other than macros the new name goes to libraryName; for macros the name in the
    // device itself changes.
    if (oldNames) {
        if (d->Kind != kKindMacro && libraryName) {
            if (const char* newer = NewerLibraryName(d->Kind)) CopyString(libraryName, kNameSize, newer);
        } else if (d->Kind == kKindMacro) {
            markedDefault = RenameOldKind94(d);
        }
    }
    const int32_t probeChars = get(kOldStateAt + 8 * 4);
    if (d->Kind == kKindProbe && probeChars > 0) {
        char probeName[kNameSize] = {0};
        // Each state word from word 3 on gives one character in its low byte. The limits keep the
        // last byte of probeName zero and the reads within the 65 words of the row.
        for (int i = 0; i < probeChars && i < kNameSize - 1 && 3 + i < 65; ++i)
            probeName[i] = static_cast<char>(get(kOldStateAt + 4 * static_cast<size_t>(3 + i)) & 0xff);
        d->Lib = FirstEntryOfKind(kKindProbe);
        d->Flags |= 0x2060;
        CopyString(d->Prefix, "TP");
        d->SpiceLetter = '\0';
        SetDeviceStrings(d, probeName, nullptr, nullptr, nullptr, "", nullptr, nullptr, nullptr);
    } else if (markedDefault) {
        if (libraryName) FindLibEntryForDevice(libraryName, d);
        if (const char* keyword = SpiceModelType(d->SpiceLetter, &d->LabelRect, 0))
            SetDeviceStrings(d, keyword, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    const bool older = userLibrary ? UserLibVersion < 8 : static_cast<double>(ReadFileVersion) < 3.9;
    if (older) {
        const char* spice = DeviceText(d, d->SpiceDataText);
        // Only a source with no Spice text or with exactly this two-node text is changed, so a
        // text edited by the user stays.
        if (d->Kind == kKindPower && (d->SpiceLetter == 'V' || d->SpiceLetter == 'v') &&
            (!*spice || std::strcmp(spice, "%D %1 %2 %V") == 0)) {
            if (libraryName) FindLibEntryForDevice(libraryName, d);
            SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, "%D %1 0 DC %V", nullptr, nullptr, nullptr);
        }
        // Supply kinds get their whole flag word replaced. For the others only kFlagAnalog
        // changes: it is set when the device has both a letter and Spice text. DeviceText is asked
        // again because the step above may have changed the text.
        if (IsSupplyKind(d->Kind))
            d->Flags = 0xc060;
        else if (d->SpiceLetter && d->Strings && *DeviceText(d, d->SpiceDataText))
            d->Flags |= kFlagAnalog;
        else
            d->Flags &= ~kFlagAnalog;
    }
    // For a device in a circuit this goes by DeviceLibVersion, while the two version tests before
    // it go by ReadFileVersion.
    const bool packagesInDescriptions =
        userLibrary ? UserLibVersion < 10 : static_cast<double>(DeviceLibVersion) < 4.011;
    if (packagesInDescriptions) {
        d->PackageText = d->DescriptionText;
        d->DescriptionText = 0;
        d->DescriptionRect = Rect32{0, 0, 0, 0};
    }
    d->ExtIntCount = d->ExtRealCount = d->ExtTextCount = 0;
    d->Next = nullptr;
    // The relink can give the device a DescriptionRect, which the package step above would clear
    // again, so it has to come after it.
    if (RelinksAfterRead(d->Kind)) RelinkObjectToLibrary(d);
    // Only the count changes here. The array keeps its kMinStateWords + 1 words, so a number from
    // StateWordsAfterRead has to fit in them.
    if (const int words = StateWordsAfterRead(d->Kind)) d->StateCount = words;
    return kFileOk;
}

}  // namespace

// Unlike ReadCount, this hands an end of file on as it is and sets no limits. On an error value
// keeps what it held.
int ReadInt32(int refNum, int32_t* value)
{
    unsigned char b[4];
    const int error = FileRead(refNum, 4, b);
    if (error == kFileOk) *value = GetImage32(b, 0);
    return error;
}

int WriteInt32(int refNum, int32_t value)
{
    unsigned char b[4];
    PutImage32(b, 0, value);
    return FileWrite(refNum, 4, b);
}

// Gives the image size of an entry in bytes. The boundaries are tested from the newest down, so
// the order of the lines matters: UserLibVersion 9 gives 1506, 4 gives 1442 and 3 gives 1104.
int LibLayoutFor(int userLibrary)
{
    if (userLibrary) {
        if (UserLibVersion > 10) return static_cast<int>(kLibImageSize);
        if (UserLibVersion >= 8) return 1506;
        if (UserLibVersion >= 5) return 1466;
        if (UserLibVersion == 4) return 1442;
        return 1104;
    }
    if (AboveVersion(DeviceLibVersion, 4.011)) return static_cast<int>(kLibImageSize);
    if (AboveVersion(DeviceLibVersion, 3.89)) return 1506;
    if (AboveVersion(DeviceLibVersion, 3.39)) return 1466;
    if (AboveVersion(DeviceLibVersion, 0.0)) return 1442;
    return 1104;
}

// For a circuit, DeviceLibVersion decides whether the newest layout applies, and ReadFileVersion
// chooses among the older ones. A circuit of version 3.5 with an older device library has devices
// of 680 bytes.
int DeviceLayoutFor(int userLibrary)
{
    if (userLibrary) {
        if (UserLibVersion > 10) return static_cast<int>(kDeviceImageSize);
        if (UserLibVersion >= 8) return 722;
        if (UserLibVersion >= 5) return 680;
        if (UserLibVersion == 4) return 658;
        return 324;
    }
    if (AboveVersion(DeviceLibVersion, 4.011)) return static_cast<int>(kDeviceImageSize);
    if (AboveVersion(ReadFileVersion, 3.89)) return 722;
    if (AboveVersion(ReadFileVersion, 3.39)) return 680;
    if (AboveVersion(ReadFileVersion, 3.29)) return 658;
    return 324;
}

// Rebuilds a pin table as word 0 and two equal rows of n words. With n = 3, the words 0 5 6 7
// become 0 5 6 7 5 6 7 and the count goes from 4 to 7. Words past the first row are dropped, and
// an n of zero or less is taken as 1. When memory runs out the old table stays in place and the
// result is false.
bool ExpandPinOrderTable(int32_t* count, int32_t** table, int32_t* allocated, int n)
{
    if (n <= 0) n = 1;
    const int32_t newCount = 2 * n + 1;
    int32_t* grown = AllocInts(newCount + 1);
    if (!grown) return false;
    const int32_t keep = *count < n + 1 ? *count : n + 1;
    if (*table && keep > 0) std::memcpy(grown, *table, sizeof(int32_t) * static_cast<size_t>(keep));
    for (int i = 1; i <= n; ++i) grown[n + i] = grown[i];
    std::free(*table);
    *table = grown;
    *count = newCount;
    if (allocated) *allocated = newCount + 1;
    return true;
}

// Reads the image, the pins with their names, the pin table, the SimCode words, the text block and
// the extensions, in the order WriteLibRecord254 stores them. A count decoded from the image is
// taken out of the entry and put back when its array exists, so a cleanup after an error does not
// walk an array that was not made.
int ReadLibRecord254(int refNum, ObjLib* entry)
{
    unsigned char image[kLibImageSize];
    int error = ReadRecordStart(refNum, sizeof image, image);
    if (error) return error;
    LibImageSlots slots{};
    DecodeLibImage(image, entry, &slots);
    entry->UserLibPos = 0;

    if (entry->PinCount < 0 || entry->PinCount > kMaxPinRecords || entry->PinTableCount < 0 ||
        entry->PinTableCount > kMaxTableWords || entry->SimCodeCount < 0 ||
        entry->SimCodeCount > kMaxSimCodeWords) {
        entry->PinCount = 0;
        return kFileDamaged;
    }
    const int32_t pinCount = entry->PinCount;
    entry->PinCount = 0;
    // At least one record is asked for, because calloc may answer a size of zero with null, which
    // would look like a lack of memory here.
    entry->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(pinCount > 0 ? pinCount : 1), sizeof(PinRecord)));
    if (!entry->Pins) return kFileNoMemory;
    entry->PinCount = pinCount;
    for (int32_t i = 0; i < pinCount; ++i) {
        unsigned char pinImage[kPinImageSize];
        if ((error = ReadPart(refNum, sizeof pinImage, pinImage))) return error;
        DecodePinImage(pinImage, &entry->Pins[i]);
        int32_t length = 0;
        if ((error = ReadCount(refNum, &length, kMaxPinNameLength))) return error;
        // The extra zero byte ends the name, so a pin without a name has an empty text and not a
        // null pointer.
        entry->Pins[i].PinName = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
        if (!entry->Pins[i].PinName) return kFileNoMemory;
        if ((error = ReadPart(refNum, static_cast<size_t>(length), entry->Pins[i].PinName))) return error;
    }
    const int32_t tableCount = entry->PinTableCount;
    entry->PinTableCount = 0;
    if ((error = ReadIntTable(refNum, tableCount, &entry->PinTable, &entry->PinTableAlloc))) return error;
    entry->PinTableCount = tableCount;
    // An entry of a single part gets its row doubled, as the older layouts do. n is the run of
    // connectable pins from pin 1 and stops at the first 'x' pin, unlike PinsInUse. With 8 such
    // pins the table becomes 17 words.
    if (entry->PartsPerPackage < 2) {
        int n = 0;
        while (n + 1 < pinCount && IsConnectable(entry->Pins[n + 1].Direction)) ++n;
        if (!ExpandPinOrderTable(&entry->PinTableCount, &entry->PinTable, &entry->PinTableAlloc, n))
            return kFileNoMemory;
    }
    if (entry->SimCodeCount > 0) {
        const int32_t simCount = entry->SimCodeCount;
        entry->SimCodeCount = 0;
        if ((error = ReadIntTable(refNum, simCount, &entry->SimCode, nullptr))) return error;
        entry->SimCodeCount = simCount;
    }
    if (slots.Strings && (error = ReadStringBlock(refNum, LibEntryTextFields(entry)))) return error;
    // Without a block the offsets from the image would point at nothing, so they are all set to
    // "no text".
    if (!slots.Strings) {
        TextFields f = LibEntryTextFields(entry);
        for (int i = 0; i < kTextFieldCount; ++i) *f.offsets[i] = 0;
    }
    // The extensions are read into an empty record of their own, as ReadExtensions checks the
    // counts itself and overwrites the pointers. A count goes back into the entry only together
    // with its array.
    const int32_t counts[3] = {entry->ExtIntCount, entry->ExtRealCount, entry->ExtTextCount};
    entry->ExtIntCount = entry->ExtRealCount = entry->ExtTextCount = 0;
    ObjLib ext{};
    ext.ExtIntCount = counts[0], ext.ExtRealCount = counts[1], ext.ExtTextCount = counts[2];
    error = ReadExtensions(refNum, &ext);
    entry->ExtInts = ext.ExtInts, entry->ExtIntCount = ext.ExtInts ? ext.ExtIntCount : 0;
    entry->ExtReals = ext.ExtReals, entry->ExtRealCount = ext.ExtReals ? ext.ExtRealCount : 0;
    entry->ExtTexts = ext.ExtTexts, entry->ExtTextCount = ext.ExtTexts ? ext.ExtTextCount : 0;
    // The error is looked at only after the arrays have moved over; returning earlier would lose
    // what ext had already allocated.
    if (error) return error;
    entry->Primitives = nullptr;
    entry->PinsInUse = PinsInUseOf(entry);
    return kFileOk;
}

int ReadLibRecord(int refNum, ObjLib* entry, int userLibrary)
{
    const int layout = LibLayoutFor(userLibrary);
    if (layout == static_cast<int>(kLibImageSize)) return ReadLibRecord254(refNum, entry);
    // A user library of version 10 still has a 1506-byte image but keeps the package text in its
    // own field, so the layout alone does not answer this.
    const bool packages = userLibrary ? UserLibVersion < 10 : !AboveVersion(DeviceLibVersion, 4.011);
    return ReadOldLibRecord(refNum, entry, static_cast<size_t>(layout), packages);
}

// Works on a shallow copy, so the corrected counts and packed offsets do not reach the live entry.
// The arrays are shared with it and must not be changed or freed here.
int WriteLibRecord254(int refNum, const ObjLib* entry)
{
    ObjLib e = *entry;
    int32_t offsets[kTextFieldCount];
    std::vector<char> block = PackedBlock(LibEntryTextFields(const_cast<ObjLib*>(entry)), offsets);
    ApplyOffsets(LibEntryTextFields(&e), offsets);
    // The counts are put right before the image is encoded, because the reader trusts them for how
    // much follows. A null array counts as empty, and a table longer than its allocation is cut.
    if (e.PinCount < 0 || !e.Pins) e.PinCount = 0;
    if (e.PinTableCount < 0 || !e.PinTable) e.PinTableCount = 0;
    if (e.PinTableAlloc > 0 && e.PinTableCount > e.PinTableAlloc) e.PinTableCount = e.PinTableAlloc;
    if (e.SimCodeCount < 0 || !e.SimCode) e.SimCodeCount = 0;
    if (!e.ExtInts) e.ExtIntCount = 0;
    if (!e.ExtReals) e.ExtRealCount = 0;
    if (!e.ExtTexts) e.ExtTextCount = 0;
    unsigned char image[kLibImageSize];
    EncodeLibImage(e, image);
    int error = FileWrite(refNum, sizeof image, image);
    for (int32_t i = 0; !error && i < e.PinCount; ++i) {
        unsigned char pinImage[kPinImageSize];
        EncodePinImage(e.Pins[i], pinImage);
        const char* name = e.Pins[i].PinName ? e.Pins[i].PinName : "";
        // The name is cut to the longest length that ReadLibRecord254 accepts; a longer one would
        // make the entry unreadable.
        const int32_t length = static_cast<int32_t>(strnlen(name, kMaxPinNameLength));
        error = FileWrite(refNum, sizeof pinImage, pinImage);
        if (!error) error = WriteInt32(refNum, length);
        if (!error && length) error = FileWrite(refNum, static_cast<size_t>(length), name);
    }
    if (!error) error = WriteInts(refNum, e.PinTable, e.PinTableCount);
    if (!error) error = WriteInts(refNum, e.SimCode, e.SimCodeCount);
    if (!error && e.Strings) error = WriteStringBlock(refNum, block);
    if (!error) error = WriteExtensions(refNum, &e);
    return error;
}

// Reads the image, the state words, the pin table, the text block and the extensions, in the order
// WriteObjectRecord242 stores them.
int ReadObjectRecord242(int refNum, ObjList* device)
{
    unsigned char image[kDeviceImageSize];
    int error = ReadRecordStart(refNum, sizeof image, image);
    if (error) return error;
    DeviceImageSlots slots{};
    DecodeDeviceImage(image, device, &slots);
    if (device->StateCount < 0 || device->StateCount > kMaxTableWords || device->PinTableCount < 0 ||
        device->PinTableCount > kMaxTableWords)
        return kFileDamaged;

    // The number of rows in the pin table: one more than the parts, and at least two. The sum is
    // done in long long so that a very large part count from the file cannot overflow.
    const long long parts = device->PartsPerPackage < 1 ? 2 : static_cast<long long>(device->PartsPerPackage) + 1;
    // Recovers the pins per row; the division drops word 0. With 4 parts, 71 / 5 gives 14, and
    // with one part, 17 / 2 gives 8.
    int32_t n = static_cast<int32_t>(device->PinTableCount / parts);
    if (const int words = PinWordsAfterRead(device->Kind)) n = words;
    if (device->StateCount > n) n = device->StateCount;
    // The array has room for n + 1 words and never fewer than kMinStateWords + 1, and n is at
    // least StateCount, so the read below fits.
    const int32_t words = n + 1 > kMinStateWords + 1 ? n + 1 : kMinStateWords + 1;
    device->State = AllocInts(words);
    if (!device->State) return kFileNoMemory;
    device->StateAlloc = words;
    if ((error = ReadInts(refNum, device->State, device->StateCount))) return error;
    const int fixed = StateWordsAfterRead(device->Kind);
    // The count in memory can be larger than the number of words just read, because it follows the
    // pins or the fixed number of the kind.
    device->StateCount = fixed ? fixed : n;
    const int32_t tableCount = device->PinTableCount;
    device->PinTableCount = 0;
    if ((error = ReadIntTable(refNum, tableCount, &device->PinTable, &device->PinTableAlloc))) return error;
    device->PinTableCount = tableCount;
    device->Aux = nullptr;
    device->AuxCount = 0;
    if (slots.Strings && (error = ReadStringBlock(refNum, DeviceTextFields(device)))) return error;
    if (!slots.Strings) {
        TextFields f = DeviceTextFields(device);
        for (int i = 0; i < kTextFieldCount; ++i) *f.offsets[i] = 0;
    }
    // As for an entry, the arrays go through an empty record and are handed to the device before
    // the error is returned, so nothing is lost on a failure.
    const int32_t counts[3] = {device->ExtIntCount, device->ExtRealCount, device->ExtTextCount};
    device->ExtIntCount = device->ExtRealCount = device->ExtTextCount = 0;
    ObjList ext{};
    ext.ExtIntCount = counts[0], ext.ExtRealCount = counts[1], ext.ExtTextCount = counts[2];
    error = ReadExtensions(refNum, &ext);
    device->ExtInts = ext.ExtInts, device->ExtIntCount = ext.ExtInts ? ext.ExtIntCount : 0;
    device->ExtReals = ext.ExtReals, device->ExtRealCount = ext.ExtReals ? ext.ExtRealCount : 0;
    device->ExtTexts = ext.ExtTexts, device->ExtTextCount = ext.ExtTexts ? ext.ExtTextCount : 0;
    return error;
}

// libraryName matters only for the older layouts; with the newest one it is left alone.
int ReadObjectRecord(int refNum, ObjList* device, int userLibrary, char* libraryName)
{
    const int layout = DeviceLayoutFor(userLibrary);
    if (layout == static_cast<int>(kDeviceImageSize)) return ReadObjectRecord242(refNum, device);
    return ReadOldObjectRecord(refNum, device, static_cast<size_t>(layout), userLibrary, libraryName);
}

// Like WriteLibRecord254, this corrects a shallow copy and leaves the device as it is.
int WriteObjectRecord242(int refNum, const ObjList* device)
{
    ObjList d = *device;
    int32_t offsets[kTextFieldCount];
    std::vector<char> block = PackedBlock(DeviceTextFields(const_cast<ObjList*>(device)), offsets);
    ApplyOffsets(DeviceTextFields(&d), offsets);
    if (d.StateCount < 0 || !d.State) d.StateCount = 0;
    // WriteInts reads StateCount words from State, so the count must not go past what the array
    // holds.
    if (d.StateCount > HeldStateWords(&d)) d.StateCount = HeldStateWords(&d);
    if (d.PinTableCount < 0 || !d.PinTable) d.PinTableCount = 0;
    if (d.PinTableAlloc > 0 && d.PinTableCount > d.PinTableAlloc) d.PinTableCount = d.PinTableAlloc;
    if (!d.ExtInts) d.ExtIntCount = 0;
    if (!d.ExtReals) d.ExtRealCount = 0;
    if (!d.ExtTexts) d.ExtTextCount = 0;
    d.Aux = nullptr;
    unsigned char image[kDeviceImageSize];
    EncodeDeviceImage(d, image);
    int error = FileWrite(refNum, sizeof image, image);
    if (!error) error = WriteInts(refNum, d.State, d.StateCount);
    if (!error) error = WriteInts(refNum, d.PinTable, d.PinTableCount);
    if (!error && d.Strings) error = WriteStringBlock(refNum, block);
    if (!error) error = WriteExtensions(refNum, &d);
    return error;
}

// Links the device to the first entry of its kind and takes over the letter, label, parameters and
// Spice text of that entry. The device's old label is kept by handing it on as the last text.
// Without an entry of the kind nothing changes.
void RelinkObjectToLibrary(ObjList* device)
{
    ObjLib* entry = FirstEntryOfKind(device->Kind);
    if (!entry) return;
    device->Lib = entry;
    // The texts are copied into strings first, since SetDeviceStrings changes the texts they are
    // taken from.
    const std::string label = GetLabelValue(device);
    const Rect32 labelRect = device->LabelRect;
    std::string firstLine;
    const std::string spice = DeviceText(device, device->SpiceDataText);
    // A first line that starts with '*' belongs to the device and is kept. If the device has "*A",
    // then "X", and the entry has "*B", then "Y", the result is "*A", then "Y". An entry text that
    // does not start with '*' is taken whole.
    if (!spice.empty() && spice[0] == '*') firstLine = spice.substr(0, spice.find('\n'));

    std::string newSpice = LibEntryText(entry, entry->SpiceDataText);
    if (!firstLine.empty() && !newSpice.empty() && newSpice[0] == '*') {
        const std::string::size_type lf = newSpice.find('\n');
        newSpice = firstLine + (lf == std::string::npos ? std::string() : newSpice.substr(lf));
    }
    const std::string entryLabel = LibEntryText(entry, entry->LabelText);
    const std::string entryParams = LibEntryText(entry, entry->ParametersText);
    SetDeviceStrings(device, entryLabel.c_str(), nullptr, nullptr, nullptr, newSpice.c_str(), nullptr,
                     entryParams.c_str(), label.c_str());
    device->SpiceLetter = entry->SpiceLetter;
    // The rectangle and the shown flag follow the old label to the description. An empty label
    // moves nothing, so both stay with the label.
    if (!label.empty()) {
        device->DescriptionRect = labelRect;
        if (device->Flags & kFlagLabelShown)
            device->Flags = (device->Flags & ~kFlagLabelShown) | kFlagDescriptionShown;
    }
}

// Builds the list in file order by keeping a pointer to the link to fill next. After an error the
// primitives read so far stay in *first, and the caller has to free them.
int ReadPrimitiveChain(int refNum, SymbolPrimitive** first)
{
    *first = nullptr;
    int32_t count = 0;
    int error = ReadCount(refNum, &count, kMaxPrimitives);
    SymbolPrimitive** tail = first;
    for (int32_t i = 0; !error && i < count; ++i) {
        unsigned char image[kPrimitiveImageSize];
        if ((error = ReadPart(refNum, sizeof image, image))) break;
        SymbolPrimitive* p = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof *p));
        if (!p) return kFileNoMemory;
        DecodePrimitiveImage(image, p);
        *tail = p;
        tail = &p->Next;
    }
    return error;
}

// The count comes before the primitives in the file, so the chain is walked once to count and once
// to write. A null chain is stored as a count of 0.
int WritePrimitiveChain(int refNum, const SymbolPrimitive* first)
{
    int32_t count = 0;
    for (const SymbolPrimitive* p = first; p; p = p->Next) ++count;
    int error = WriteInt32(refNum, count);
    for (const SymbolPrimitive* p = first; !error && p; p = p->Next) {
        unsigned char image[kPrimitiveImageSize];
        EncodePrimitiveImage(*p, image);
        error = FileWrite(refNum, sizeof image, image);
    }
    return error;
}
