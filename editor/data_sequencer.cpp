/*
 * Turns the bytes of a sequencer or memory into editable rows and back, fills address ranges with
 * patterns, and checks and stores the sequencer's settings. BeginSeqEdit swaps in a working copy
 * and leaves the old bytes in the backup, so one of RestoreSeqEdit or KeepSeqEdit has to follow
 * it. In between, ResizePattern may reallocate the copy and GeneratePattern can fill it. The two
 * check functions change nothing in the device and return a message id or 0. StoreSeqSettings and
 * GeneratePattern do no range checks themselves, so the matching check has to come first.
 */
#include "editor/data_sequencer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/signal_generator.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

const SeqLevelSpec kSeqLevels[kSeqLevelCount] = {
    {"VOL", " VOL=", 0.0f, 'V'}, {"VOH", " VOH=", 5.0f, 'V'}, {"TW", " TW=", 1e-6f, 's'}, {"VTH", " VTH=", 1.3f, 'V'}};

namespace {

constexpr int kPromBytes = 32, kRamBytes = 1024;
// The three characters here must agree with the 3 that RowDataAt adds and with the rows
// FormatSeqRow prints. With a four-digit address the dash stands at 8, so the data begins at 11,
// which is kSeqRowData.
constexpr const char* kRowSeparator = "-  ";

int DataDigits(bool hex) { return hex ? 2 : 8; }

// Where a row's data begins: after its separator, so that addresses of
// more than four digits keep their data readable.
int RowDataAt(const char* row)
{
    const char* separator = std::strstr(row, kRowSeparator);
    return separator ? static_cast<int>(separator - row) + 3 : kSeqRowData;
}

// A device that holds too few state words is left as it is, without any report to the caller.
void SetWord(ObjList* device, int word, int value)
{
    if (word < HeldStateWords(device)) device->State[word] = value;
}

// The next value of a pattern: `fresh` at the first group.
int NextPatternValue(PatternKind kind, int v, bool fresh, int mask)
{
    // The highest bit of the field: a mask of 7 gives 4.
    const int top = (mask + 1) >> 1;
    switch (kind) {
    case kPatternZeros: return 0;
    // Wider than any field; GeneratePattern cuts it down to the mask.
    case kPatternOnes: return 0xFFFF;
    case kPatternCountUp: return fresh || v + 1 > mask ? 0 : v + 1;
    case kPatternCountDown: return fresh || v - 1 < 0 ? mask : v - 1;
    // The single 0 moves up until it stands in the top bit, then the cycle starts again. With a
    // mask of 7 the values run 6, 5, 3, 6.
    case kPatternShift0Left: return fresh || !(v & top) ? mask - 1 : ((v << 1) | 1) & mask;
    case kPatternShift1Left: return fresh || (v & top) ? 1 : (v << 1) & mask;
    // Filling in the top bit keeps ones behind the moving 0: with a mask of 7 the values run 3, 5,
    // 6, 3.
    case kPatternShift0Right: return fresh || !(v & 1) ? mask >> 1 : (v >> 1) | top;
    case kPatternShift1Right: return fresh || (v & 1) ? top : v >> 1;
    case kPatternNoChange: return v;
    }
    return v;
}

}  // namespace

void FormatSeqRow(int address, unsigned char byte, bool hex, char* row)
{
    if (hex) {
        std::snprintf(row, kSeqRowSize, "  %04d  -  %02X", address, byte);
        return;
    }
    // The length printed is where the bits begin, so longer addresses push them right. The seven
    // digits of kSeqMaxLines give 14, which puts the terminator at 22, still inside the 24
    // characters of a row.
    const int at = std::snprintf(row, kSeqRowSize, "  %04d  -  ", address);
    for (int bit = 7; bit >= 0 && at + 8 < kSeqRowSize; --bit) row[at + 7 - bit] = (byte >> bit) & 1 ? '1' : '0';
    row[at + 8] = '\0';
}

// Shifts the digits in from the right and keeps the low 8 bits, so surplus digits drop off on the
// left and a row without data reads as 0. A character that is no upper-case hex digit counts as 0
// in hex.
unsigned char ReadSeqRowByte(const char* row, bool hex)
{
    unsigned value = 0;
    for (const char* c = row + RowDataAt(row); *c; ++c) {
        if (!hex) {
            value = (value << 1) | (*c == '1');
            continue;
        }
        const int digit = *c >= '0' && *c <= '9' ? *c - '0' : *c >= 'A' && *c <= 'F' ? *c - 'A' + 10 : 0;
        value = (value << 4) | static_cast<unsigned>(digit);
    }
    return static_cast<unsigned char>(value & 0xFF);
}

// Adds the character at the end and then drops the leftmost digit if there are now too many, so
// the data scrolls left as in a calculator. Letters are stored in upper case because
// ReadSeqRowByte knows no other hex letters.
SeqKeyResult TypeIntoSeqRow(char* row, int key, bool hex)
{
    const int c = std::toupper(static_cast<unsigned char>(key & 0xFF));
    if (!std::isalnum(c)) return kSeqKeyPassOn;
    const bool fits = hex ? std::isxdigit(c) != 0 : c == '0' || c == '1';
    if (!fits) return kSeqKeyRefused;
    const int at = RowDataAt(row);
    size_t length = std::strlen(row);
    if (length + 1 >= static_cast<size_t>(kSeqRowSize)) return kSeqKeyRefused;
    row[length++] = static_cast<char>(c);
    row[length] = '\0';
    // The length moved includes the terminator. In hex, typing A on 3F makes 3FA, three digits
    // against two allowed, and the move leaves FA.
    if (static_cast<int>(length) - at > DataDigits(hex)) std::memmove(row + at, row + at + 1, length - at);
    return kSeqKeyTaken;
}

float ReadKeywordValue(const char* keyword, const char* text, char* out, float fallback, char unit)
{
    float value = fallback;
    if (text) {
        const int at = FindWord(keyword, text);
        // The extra 1 steps over the '='. For TW found at 1 in "{TW=2u}" the number starts at 1 +
        // 2 + 1 = 4. A keyword with nothing after it leaves the fallback in place.
        const size_t place = at < 0 ? 0 : static_cast<size_t>(at) + std::strlen(keyword) + 1;
        if (at >= 0 && place < std::strlen(text)) ParseFloat(text + place, &value);
    }
    // The text shown reads back as the same value, so that OK without an
    // edit never rounds a level.
    if (out && unit) CopyString(out, kEngTextSize, (SigGenParamText(value) + unit).c_str());
    else if (out) FormatG(value, out);
    return value;
}

int AppendChangedValue(std::string* text, const char* keyword, float value, float fallback)
{
    char shown[kEngTextSize], usual[kEngTextSize];
    // Comparing the printed forms ignores differences too small for FormatG to show, so such a
    // value counts as the default.
    if (std::strcmp(FormatG(value, shown), FormatG(fallback, usual)) == 0) return 0;
    *text += keyword;
    *text += shown;
    return 1;
}

// Everything from the first '{' on is replaced, so text after an old clause is not kept. With VOH
// alone changed, the result is the prefix, a blank and a clause holding just the VOH entry; with
// no change, a single blank follows the prefix.
std::string SequencerParamsText(const ObjList* device, const float levels[kSeqLevelCount])
{
    const char* parameters = DeviceText(device, device->ParametersText);
    char prefix[kParametersTextMax + 1];
    CopyString(prefix, sizeof prefix, parameters[0] ? parameters : "type:source");
    if (char* brace = std::strchr(prefix, '{')) *brace = '\0';
    TrimSpaces(prefix);
    std::string clause;
    int appended = 0;
    // The clause lists the values in the order the netlist reads them.
    for (SeqLevel level : {kSeqLow, kSeqHigh, kSeqClockThreshold, kSeqStepTime})
        appended += AppendChangedValue(&clause, kSeqLevels[level].keyword, levels[level], kSeqLevels[level].fallback);
    std::string text = prefix;
    text += appended ? " {" + clause + "}" : " ";
    return text;
}

// The state word holds the line count plus one, so a word of 1 means no lines.
int SequencerLines(const ObjList* device) { return StateWord(device, kSeqLinesWord, 1) - 1; }

int CheckSeqSettings(int lines, const SeqSettings& s, SeqField* field)
{
    struct Rule {
        SeqField field;
        int value, low, high, id;
    } const rules[] = {
        {kSeqFieldStart, s.start, 1, lines, IDS_SEQ_START_RANGE},
        {kSeqFieldStop, s.stop, s.start, lines, IDS_SEQ_STOP_RANGE},
        {kSeqFieldPresent, s.present, s.start, s.stop, IDS_SEQ_PRESENT_RANGE},
        {kSeqFieldTicks, s.ticks, 1, lines, IDS_SEQ_INCREMENT_RANGE},
    };
    // The order matters, because start is a bound for stop, and both are bounds for present. With
    // 8 lines, start 3 and stop 2, start passes and stop is refused for lying below 3.
    for (const Rule& r : rules)
        if (r.value < r.low || r.value > r.high) {
            *field = r.field;
            return r.id;
        }
    *field = kSeqFieldNone;
    return 0;
}

// On false the backup has not been written, so it must not be passed on to RestoreSeqEdit or
// KeepSeqEdit. On true the backup owns the old bytes and the device owns the copy.
bool BeginSeqEdit(ObjList* device, SeqBackup* backup)
{
    const int lines = SequencerLines(device);
    if (lines < 1 || lines > kSeqMaxLines) return false;
    auto* copy = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(lines) + 2, 1));
    if (!copy) return false;
    const int kept = HeldDataBytes(device);
    // Copies addresses 0 to N at most, or fewer if the device holds fewer; calloc has already made
    // the rest 0.
    std::memcpy(copy, device->DataBytes, static_cast<size_t>(kept < lines + 1 ? kept : lines + 1));
    *backup = SeqBackup{device->DataBytes, device->DataBytesSize, StateWord(device, kSeqLinesWord)};
    device->DataBytes = copy;
    device->DataBytesSize = lines + 2;
    return true;
}

// Frees whatever buffer the device has now, which may be one that ResizePattern reallocated. Of
// the state words just the line count returns, so settings written by StoreSeqSettings would stay.
void RestoreSeqEdit(ObjList* device, SeqBackup* backup)
{
    std::free(device->DataBytes);
    device->DataBytes = backup->bytes;
    device->DataBytesSize = backup->size;
    SetWord(device, kSeqLinesWord, backup->linesWord);
    backup->bytes = nullptr;
}

void KeepSeqEdit(SeqBackup* backup)
{
    std::free(backup->bytes);
    backup->bytes = nullptr;
}

void StoreSeqSettings(ObjList* device, const SeqSettings& s, bool externalClock)
{
    SetWord(device, kSeqPresentWord, s.present);
    SetWord(device, kSeqStartWord, s.start);
    SetWord(device, kSeqStopWord, s.stop);
    // Storing an unchanged tick count leaves a countdown in progress where it is.
    if (StateWord(device, kSeqTicksWord) != s.ticks) {
        SetWord(device, kSeqTicksWord, s.ticks);
        SetWord(device, kSeqCountdownWord, s.ticks);
    }
    SetWord(device, kSeqClockWord, externalClock ? 1 : 0);
}

PatternSettings PatternSettingsFor(const PatternSettings& remembered, int lines)
{
    // A first line below 1 marks settings never filled in; the defaults cover every line, bits 1
    // to 8, in steps of 1.
    if (remembered.first < 1) return PatternSettings{1, lines, 1, 8, 1};
    PatternSettings s = remembered;
    // The last line is lowered before the first is compared with it: 5 to 20 remembered for a
    // pattern of 3 lines becomes 3 to 3.
    if (s.last > lines) s.last = lines;
    if (s.first > s.last) s.first = s.last;
    return s;
}

int CheckPatternSettings(int lines, const PatternSettings& s, PatternField* field)
{
    struct Rule {
        PatternField field;
        int value, low, high, id;
    } const rules[] = {
        {kPatternFieldLines, lines, 1, kSeqMaxLines, lines < 1 ? IDS_PATTERN_LINES_RANGE : IDS_PATTERN_LINES_LIMIT},
        {kPatternFieldFirst, s.first, 1, lines, IDS_PATTERN_FIRST_RANGE},
        {kPatternFieldLast, s.last, s.first, lines, IDS_PATTERN_LAST_RANGE},
        {kPatternFieldLsb, s.lsb, 1, 8, IDS_PATTERN_LSB_RANGE},
        {kPatternFieldMsb, s.msb, s.lsb, 8, IDS_PATTERN_MSB_RANGE},
        {kPatternFieldIncrement, s.increment, 1, lines, IDS_PATTERN_INCREMENT_RANGE},
    };
    // The line count is tested first because it bounds the first, last and increment rules after
    // it.
    for (const Rule& r : rules)
        if (r.value < r.low || r.value > r.high) {
            *field = r.field;
            return r.id;
        }
    *field = kPatternFieldNone;
    return 0;
}

bool ResizePattern(ObjList* device, int lines)
{
    if (lines < 1 || lines > kSeqMaxLines) return false;
    const size_t size = static_cast<size_t>(lines) + 2;
    // If realloc fails, the old block is still valid and still the device's, so returning here
    // changes nothing.
    auto* bytes = static_cast<unsigned char*>(std::realloc(device->DataBytes, size));
    if (!bytes) return false;
    // Lines past the old end start at 0, whatever the old bytes held there.
    const int held = device->DataBytesSize > 0 ? device->DataBytesSize : 0;
    // Has to be read before the line word is overwritten below. Going from 4 lines to 8, the old
    // end is 5 and the new size 10, so bytes 5 to 9 are cleared. Byte 5 is included because an
    // earlier shrink may have left data there.
    const int oldEnd = SequencerLines(device) + 1;
    const size_t from = static_cast<size_t>(oldEnd < held ? (oldEnd > 0 ? oldEnd : 0) : held);
    if (from < size) std::memset(bytes + from, 0, size - from);
    device->DataBytes = bytes;
    device->DataBytesSize = static_cast<int32_t>(size);
    SetWord(device, kSeqLinesWord, lines + 1);
    return true;
}

// Computes one value per group of `increment` addresses and writes it to the whole group, the last
// group being cut off at s.last. The increment must be at least 1, or the loop would never
// advance.
void GeneratePattern(unsigned char* data, PatternKind kind, const PatternSettings& s)
{
    if (kind == kPatternNoChange) return;
    // For bits 3 to 5 the mask is 7 and the shift 2, so `kept` preserves every bit of a byte
    // except those three.
    const int mask = (1 << (s.msb - s.lsb + 1)) - 1;
    const int shift = s.lsb - 1;
    const int kept = ~(mask << shift);
    int v = 0;
    for (int group = s.first; group <= s.last; group += s.increment) {
        v = NextPatternValue(kind, v, group == s.first, mask);
        for (int a = group; a < group + s.increment && a <= s.last; ++a)
            data[a] = static_cast<unsigned char>((((v & 255 & mask) << shift) | (data[a] & kept)) & 0xFF);
    }
}

// Gives 0 as well when the device holds fewer bytes than its kind needs, so a caller never gets a
// count beyond the buffer.
int MemoryByteCount(const ObjList* device)
{
    if (!device) return 0;
    const int count = device->Kind == kKindProm ? kPromBytes : device->Kind == kKindRam ? kRamBytes : 0;
    return count <= HeldDataBytes(device) ? count : 0;
}

// Stops at the end of the bytes held, even if count is larger.
int StoreMemoryBytes(ObjList* device, const unsigned char* bytes, int count)
{
    int changed = 0;
    for (int i = 0; i < count && i < HeldDataBytes(device); ++i)
        if (device->DataBytes[i] != bytes[i]) {
            device->DataBytes[i] = bytes[i];
            ++changed;
        }
    return changed;
}
