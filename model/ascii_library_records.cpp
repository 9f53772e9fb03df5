// Library entries in the text form of the ASCII library: the writer and the
// reader with the older forms of earlier user libraries.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/ascii_library.h"
#include "model/body_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/text_helpers.h"

namespace {

// The longest text a field of the text form may claim; anything longer is
// damage, not a text.
constexpr int kMaxTextLength = 1 << 16;
// The table of an older entry always has room for a row of 64 pins.
constexpr int32_t kOldTableCount = 64;
// Pin records are used from index 1 and record 0 is never filled from the text, so a row of 64
// pins needs 65 records.
constexpr int32_t kOldPinCount = 65;

// "%c%d" with a line end before items 0, 10, 20, ...
void WriteIntItem(TextSink* sink, int index, long value)
{
    // Item 0 also gets a line end, which closes the line of the count written before it. With 12
    // items the first ten share one line and items 10 and 11 go on the next. The reader depends on
    // the count, not on the line layout.
    SinkPrintf(sink, "%c%ld", index % 10 == 0 ? '\n' : ' ', value);
}

void WriteRealItem(TextSink* sink, int index, double value)
{
    // "%g" keeps six significant digits, so 1234567 is written as 1.23457e+06.
    SinkPrintf(sink, "%c%g", index % 10 == 0 ? '\n' : ' ', value);
}

// Returns the length so that the caller can write a rectangle after a non-empty text only. An
// offset of 0 or below stands for no text and is written as an empty string, which keeps the field
// order fixed.
int WriteEntryString(TextSink* sink, const ObjLib* entry, int32_t offset)
{
    const char* text = offset > 0 ? LibEntryText(entry, offset) : "";
    WriteString(sink, text);
    return static_cast<int>(std::strlen(text));
}

// A counted string of any length the form allows.
bool ReadText(TextSource* source, std::string* out)
{
    char* text = ReadCountedString(source);
    if (!text) return false;
    // The copy ends at the first zero byte, so a text with a zero byte inside it comes out shorter
    // than its claimed length. The source position has still moved past the full length.
    out->assign(text);
    std::free(text);
    return true;
}

bool ReadTextAndRect(TextSource* source, std::string* text, Rect32* rect)
{
    *rect = Rect32{0, 0, 0, 0};
    // An empty text has no rectangle in the file. Reading four numbers after it would swallow the
    // fields that follow, so the rectangle stays zero; this must match what WriteLibRecordText
    // leaves out.
    if (!ReadText(source, text)) return false;
    if (text->empty()) return true;
    int32_t v[4];
    if (!ReadInts(source, 4, v)) return false;
    *rect = Rect32{v[0], v[1], v[2], v[3]};
    return true;
}

// Packs the eight texts into a new block (byte 0 spare, so offset 0 is "no
// text") and points the record's offsets at them.
bool StoreTexts(const TextFields& fields, const std::string (&texts)[kTextFieldCount])
{
    // Starts at 1 for the spare byte, and each non-empty text adds its length and a terminator.
    // "AB" and "C" give 1 + 3 + 2 = 6, a block of 7 bytes, and the offsets 1 and 4.
    size_t total = 1;
    for (const std::string& t : texts)
        if (!t.empty()) total += t.size() + 1;
    // The library readers take no larger block.
    if (total > static_cast<size_t>(kMaxStringBlock)) return false;
    // Stays null when all texts are empty; the record then ends up with no block, size 0 and all
    // offsets 0. Both failure returns come before the first change to the record, so a failed call
    // leaves it as it was.
    char* block = nullptr;
    if (total > 1) {
        block = static_cast<char*>(std::calloc(total + 1, 1));
        if (!block) return false;
    }
    size_t at = 1;
    for (int i = 0; i < kTextFieldCount; ++i) {
        if (texts[i].empty()) {
            *fields.offsets[i] = 0;
            continue;
        }
        // No terminator is copied, because calloc has already zeroed the byte after each text.
        std::memcpy(block + at, texts[i].data(), texts[i].size());
        *fields.offsets[i] = static_cast<int32_t>(at);
        at += texts[i].size() + 1;
    }
    // The record owns its string block, so the old one is freed before the new one takes its
    // place. The texts were copied from separate strings and do not point into the old block.
    std::free(*fields.strings);
    *fields.strings = block;
    *fields.stringsSize = block ? static_cast<int32_t>(total + 1) : 0;
    return true;
}

bool IsConnectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// Counts the unbroken run of connectable pins from pin 1 on. Directions u, d, 0, l give 2, because
// the run ends at the first other direction. Records beyond the pins in use have direction 0 from
// calloc, so they end the run too.
int ConsecutiveConnectablePins(const ObjLib* entry)
{
    int n = 0;
    while (n + 1 < entry->PinCount && IsConnectable(entry->Pins[n + 1].Direction)) ++n;
    return n;
}

// Needs PinsInUse set and already checked to be below pinCount, because the second loop indexes
// the new array with it.
bool ReadPins(TextSource* source, ObjLib* entry, int32_t pinCount)
{
    entry->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(pinCount), sizeof(PinRecord)));
    if (!entry->Pins) return false;
    // Set before the names are allocated, so that after a failure the caller's clearing sees the
    // whole array. The records not reached yet are zero.
    entry->PinCount = pinCount;
    // Every record gets an empty name of its own, including record 0 and the spare ones the file
    // says nothing about. ReadPinText later frees that name when it puts in the real one.
    for (int32_t i = 0; i < pinCount; ++i)
        if (!SetPinName(&entry->Pins[i], "")) return false;
    for (int32_t i = 1; i <= entry->PinsInUse; ++i)
        if (ReadPinText(source, &entry->Pins[i]) < 0) return false;
    return true;
}

// Reads three counted arrays in the order integers, reals, texts. A count of 0 leaves the pointer
// null and the count 0, as in the zero-filled entry. On failure the arrays read so far stay in the
// entry for the caller to clear.
bool ReadExtensionArrays(TextSource* source, ObjLib* entry)
{
    int32_t count;
    if (!ReadInts(source, 1, &count) || count < 0 || count > kMaxExtWords) return false;
    if (count > 0) {
        entry->ExtInts = AllocInts(count);
        if (!entry->ExtInts || !ReadInts(source, count, entry->ExtInts)) return false;
        entry->ExtIntCount = count;
    }
    if (!ReadInts(source, 1, &count) || count < 0 || count > kMaxExtWords) return false;
    if (count > 0) {
        entry->ExtReals = static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
        if (!entry->ExtReals) return false;
        entry->ExtRealCount = count;
        for (int32_t i = 0; i < count; ++i)
            if (!ReadReal(source, &entry->ExtReals[i])) return false;
    }
    if (!ReadInts(source, 1, &count) || count < 0 || count > kMaxExtWords) return false;
    if (count > 0) {
        entry->ExtTexts = static_cast<char**>(std::calloc(static_cast<size_t>(count), sizeof(char*)));
        if (!entry->ExtTexts) return false;
        // The count is set while all the pointers are still null, so an entry that fails halfway
        // through can be cleared over its full count.
        entry->ExtTextCount = count;
        for (int32_t i = 0; i < count; ++i) {
            char* text = ReadCountedString(source);
            if (!text) return false;
            // The binary form keeps an empty text as none.
            if (!*text) {
                std::free(text);
                text = nullptr;
            }
            // The entry takes over the block from ReadCountedString.
            entry->ExtTexts[i] = text;
        }
    }
    return true;
}

}  // namespace

// The form is a length, one separator and then exactly that many raw bytes, so a text may hold
// blanks and line ends. "5 AB CD" gives "AB CD". The length is checked against the limit and
// against the rest of the source before memory is allocated.
char* ReadCountedString(TextSource* source)
{
    int length;
    if (!ReadInt(source, &length) || length < 0 || length > kMaxTextLength) return nullptr;
    // Exactly one character is skipped, because a second blank would already belong to the text. A
    // zero length has no text to separate, so nothing is skipped.
    if (length > 0 && ReadChar(source) < 0) return nullptr;
    if (static_cast<size_t>(length) > source->text.size() - source->pos) return nullptr;
    char* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!text) return nullptr;
    std::memcpy(text, source->text.data() + source->pos, static_cast<size_t>(length));
    text[length] = '\0';
    source->pos += static_cast<size_t>(length);
    return text;
}

// Reads all of the pin's fields before changing any, so a failure leaves the pin as it was. The
// direction is stored as a character code: 117 is 'u'.
int ReadPinText(TextSource* source, PinRecord* pin)
{
    int32_t v[4];
    if (!ReadInts(source, 4, v)) return -1;
    char* name = ReadCountedString(source);
    if (!name) return -1;
    pin->X = v[0];
    pin->Y = v[1];
    pin->Direction = static_cast<char>(v[2]);
    pin->PlusPin = v[3] != 0 ? '+' : '\0';
    std::free(pin->PinName);
    pin->PinName = name;
    return 0;
}

// Builds texts, rectangles and table in locals and changes the record only when everything has
// been read and allocated. StoreTexts is the last step that can fail, so a false return leaves the
// old texts, rectangles and table in place.
bool ReadLibPinsText(TextSource* source, const TextFields& fields, int32_t* tableCount,
                     int32_t** table, int32_t* tableAlloc, int userLibrary)
{
    const bool oldForm = userLibrary ? UserLibVersion < 9 : static_cast<double>(ReadFileVersion) < 4.0;
    std::string texts[kTextFieldCount];
    Rect32 rects[kTextRectCount];
    if (!ReadTextAndRect(source, &texts[kTextLabel], &rects[0]) ||
        !ReadTextAndRect(source, &texts[kTextDesignation], &rects[1]) ||
        !ReadTextAndRect(source, &texts[kTextDescription], &rects[2]) ||
        !ReadText(source, &texts[kTextBusData]) || !ReadText(source, &texts[kTextSpiceData]) ||
        !ReadText(source, &texts[kTextFault]))
        return false;
    // The older form has neither a parameters text nor a separate package text, so reading them
    // would run into the pin table. The moved text loses its rectangle, since the package field
    // has none.
    if (oldForm) {
        // Earlier libraries kept the package where the description is now.
        texts[kTextPackage] = texts[kTextDescription];
        texts[kTextDescription].clear();
        rects[2] = Rect32{0, 0, 0, 0};
    } else if (!ReadText(source, &texts[kTextParameters]) || !ReadText(source, &texts[kTextPackage])) {
        return false;
    }
    int32_t count;
    if (!ReadInts(source, 1, &count) || count < 0 || count > kMaxTableWords) return false;
    // An older table with count 10 is widened to 64. Eleven words (0 to 10) are read, and words 11
    // to 64 then repeat word 10.
    const int32_t stored = oldForm && count < kOldTableCount ? kOldTableCount : count;
    int32_t* words = AllocInts(static_cast<long long>(stored) + 1);
    if (!words) return false;
    // A table of count n has n + 1 words, from 0 to n. Even a count of 0 has one word in the file.
    if (!ReadInts(source, count + 1, words)) {
        std::free(words);
        return false;
    }
    for (int32_t i = count + 1; i <= stored; ++i) words[i] = words[count];
    if (!StoreTexts(fields, texts)) {
        std::free(words);
        return false;
    }
    for (int i = 0; i < kTextRectCount; ++i) *fields.rects[i] = rects[i];
    std::free(*table);
    *table = words;
    *tableCount = stored;
    // The allocated size is one more than the count because of the extra last word;
    // WriteLibRecordText limits the count by the same rule.
    if (tableAlloc) *tableAlloc = stored + 1;
    return true;
}

// The order of fields here is the file format, and ReadLibRecordText reads them back in the same
// order. Only the newest form is written. Write errors gather in sink->failed, which is tested
// once at the end.
int WriteLibRecordText(TextSink* sink, const ObjLib* e)
{
    char name[kNameSize + 1];
    CopyString(name, sizeof name, e->Name);
    WriteString(sink, name);
    // Record 0 is not a pin, so at most PinCount - 1 pins can be written even if PinsInUse claims
    // more.
    const int pinsInUse = e->Pins ? (e->PinsInUse < e->PinCount ? e->PinsInUse : e->PinCount - 1) : 0;
    SinkPrintf(sink, "%d %d %d %d %d\n", e->Kind, e->RefX, e->RefY, pinsInUse, e->Pins ? e->PinCount : 0);
    for (int i = 1; i <= pinsInUse; ++i) WritePinText(sink, e->Pins[i]);
    SinkPrintf(sink, "\n%ld %ld %d %d\n", static_cast<long>(e->Source), static_cast<long>(e->ElementClass),
               e->PictureForm, static_cast<int>(e->Flags));
    if (WriteEntryString(sink, e, e->LabelText) > 0) WriteRect(sink, e->LabelRect);
    if (WriteEntryString(sink, e, e->DesignationText) > 0) WriteRect(sink, e->DesignationRect);
    if (WriteEntryString(sink, e, e->DescriptionText) > 0) WriteRect(sink, e->DescriptionRect);
    WriteEntryString(sink, e, e->BusDataText);
    WriteEntryString(sink, e, e->SpiceDataText);
    WriteEntryString(sink, e, e->FaultText);
    WriteEntryString(sink, e, e->ParametersText);
    WriteEntryString(sink, e, e->PackageText);
    int tableCount = e->PinTable ? e->PinTableCount : 0;
    // The loop below writes the entries 0 to tableCount inclusive, so the count must stay below
    // the allocated size. An allocation of 65 words allows a count of 64 at most.
    if (e->PinTableAlloc > 0 && tableCount >= e->PinTableAlloc) tableCount = e->PinTableAlloc - 1;
    if (tableCount < 0) tableCount = 0;
    SinkPrintf(sink, "%d", tableCount);
    // Runs at least once: an entry without a table is written as count 0 and a single 0, the one
    // word the reader expects.
    for (int i = 0; i <= tableCount; ++i) WriteIntItem(sink, i, e->PinTable ? e->PinTable[i] : 0);
    const int simCodes = e->SimCode && e->SimCodeCount > 0 ? e->SimCodeCount : 0;
    // The number of simulation codes is the ninth value, ahead of the prefix, while the codes
    // themselves come after it. The reader therefore has to keep the count until the prefix is
    // read.
    SinkPrintf(sink, "\n%d %d %d %d %d %d %d %d %d ", static_cast<signed char>(e->SpiceLetter), e->Reserved1,
               e->HelpTopic, e->Reserved2, e->PartsPerPackage, e->PartNumber, e->PackageNumber, e->Reserved3,
               simCodes);
    char prefix[kPrefixSize + 1];
    CopyString(prefix, sizeof prefix, e->Prefix);
    WriteString(sink, prefix);
    for (int i = 0; i < simCodes; ++i) WriteIntItem(sink, i, e->SimCode[i]);
    const int ints = e->ExtInts ? e->ExtIntCount : 0;
    SinkPrintf(sink, "\n%d %d %d", EncodeLockField(e->MacroLock), e->Reserved4, ints);
    for (int i = 0; i < ints; ++i) WriteIntItem(sink, i, e->ExtInts[i]);
    const int reals = e->ExtReals ? e->ExtRealCount : 0;
    SinkPrintf(sink, "\n%d", reals);
    for (int i = 0; i < reals; ++i) WriteRealItem(sink, i, e->ExtReals[i]);
    const int texts = e->ExtTexts ? e->ExtTextCount : 0;
    SinkPrintf(sink, "\n%d\n", texts);
    for (int i = 0; i < texts; ++i) WriteString(sink, e->ExtTexts[i]);
    return sink->failed ? 0 : 1;
}

// Two limits tell the older forms apart: below 11 the pin count and extension arrays are missing
// here, and below 9 ReadLibPinsText also expects fewer texts. Versions 9 and 10 thus mix the newer
// texts with the older pin layout. Needs a zero-filled entry, because absent fields are left
// untouched.
int ReadLibRecordText(TextSource* source, ObjLib* e)
{
    const bool current = UserLibVersion >= 11;
    // A name is required, so an empty one fails too; the prefix further down may be empty and
    // fails only below 0.
    if (ReadStringText(source, e->Name, sizeof e->Name) <= 0) return 0;
    int32_t head[4];
    if (!ReadInts(source, 4, head)) return 0;
    e->Kind = head[0], e->RefX = head[1], e->RefY = head[2], e->PinsInUse = head[3];
    int32_t pinCount;
    if (current) {
        int32_t p;
        // Zero is valid: an entry without pins is written with 0 here and still gets record 0.
        if (!ReadInts(source, 1, &p) || p < 0 || p >= kMaxPinRecords) return 0;
        pinCount = p + 1;
    } else {
        // The older forms store no record count. Ten pins in use give 65 records, 80 give 81.
        pinCount = e->PinsInUse + 1 > kOldPinCount ? e->PinsInUse + 1 : kOldPinCount;
    }
    // Every pin in use must have its record.
    if (e->PinsInUse < 0 || e->PinsInUse >= pinCount || pinCount > kMaxPinRecords) return 0;
    if (!ReadPins(source, e, pinCount)) return 0;
    int32_t kinds[4];
    if (!ReadInts(source, 4, kinds)) return 0;
    e->Source = kinds[0], e->ElementClass = kinds[1], e->PictureForm = kinds[2];
    e->Flags = static_cast<uint32_t>(kinds[3]);
    if (!ReadLibPinsText(source, LibEntryTextFields(e), &e->PinTableCount, &e->PinTable,
                         &e->PinTableAlloc, 1))
        return 0;
    int32_t words[9];
    if (!ReadInts(source, 9, words)) return 0;
    e->SpiceLetter = static_cast<char>(words[0]);
    e->Reserved1 = words[1], e->HelpTopic = words[2], e->Reserved2 = words[3];
    e->PartsPerPackage = words[4] < 1 ? 1 : words[4];
    e->PartNumber = words[5], e->PackageNumber = words[6], e->Reserved3 = words[7];
    // Checked before the prefix is read and long before the count sizes an allocation.
    if (words[8] < 0 || words[8] > kMaxSimCodeWords) return 0;
    if (ReadStringText(source, e->Prefix, sizeof e->Prefix) < 0) return 0;
    if (words[8] > 0) {
        e->SimCode = AllocInts(words[8]);
        if (!e->SimCode || !ReadInts(source, words[8], e->SimCode)) return 0;
        e->SimCodeCount = words[8];
    }
    // Must come after the pins, the table and PartsPerPackage, since it depends on all three. The
    // number of pins passed is the leading run of connectable ones.
    if (!current && e->PartsPerPackage <= 1 &&
        !ExpandPinOrderTable(&e->PinTableCount, &e->PinTable, &e->PinTableAlloc, ConsecutiveConnectablePins(e)))
        return 0;
    int32_t lockField;
    if (current) {
        int32_t rest[2];
        if (!ReadInts(source, 2, rest)) return 0;
        lockField = rest[0];
        e->Reserved4 = rest[1];
        if (!ReadExtensionArrays(source, e)) return 0;
    } else {
        // The older form has four words here. The second and third are read only to get past them,
        // and no extension arrays follow.
        int32_t rest[4];
        if (!ReadInts(source, 4, rest)) return 0;
        lockField = rest[0];
        e->Reserved4 = rest[3];
    }
    e->MacroLock = DecodeLockField(lockField);
    return 1;
}
