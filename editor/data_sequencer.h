// The byte data of data sequencers and memories as their dialogs edit it:
// the list rows (address and byte, in hex or binary), typing into a row,
// the pattern generator, the checks of the sequencer's settings, its level
// values in the Parameters text and the working copy that Cancel throws
// away.
#pragma once
#include <cstddef>
#include <string>

struct ObjList;

// Pattern lines of a sequencer: addresses 1 to N, with StateWords[17] = N + 1
// and N + 2 data bytes (address 0 unused).
constexpr int kSeqLinesWord = 17;
constexpr int kSeqPresentWord = 11, kSeqStartWord = 12, kSeqStopWord = 13;
constexpr int kSeqTicksWord = 14, kSeqCountdownWord = 15, kSeqClockWord = 16;
constexpr int kSeqMaxLines = (1 << 20) - 1;
// The scroll bar of the tick increment stays within these.
constexpr int kSeqTicksLowest = 1, kSeqTicksHighest = 99;

// ---- List rows -----------------------------------------------------------

// A row's data begins at this character; rows are at most kSeqRowSize - 1
// long.
constexpr int kSeqRowData = 11;
constexpr int kSeqRowSize = 24;
void FormatSeqRow(int address, unsigned char byte, bool hex, char* row);
// The byte of a row: binary digits ('1' a one, anything else a zero) or
// upper-case hex digits from kSeqRowData on.
unsigned char ReadSeqRowByte(const char* row, bool hex);

enum SeqKeyResult { kSeqKeyPassOn, kSeqKeyRefused, kSeqKeyTaken };
// A key typed on a row: letters and digits of the form enter on the right
// of the data (the row text is rewritten); other letters and digits are
// refused; anything else is the list's own.
SeqKeyResult TypeIntoSeqRow(char* row, int key, bool hex);

// ---- Level values ----------------------------------------------------------

// The number after "keyword=" in the text, or the default; with `out` also
// its text (kEngTextSize bytes): the value exactly, followed by the unit,
// or FormatG without one.
float ReadKeywordValue(const char* keyword, const char* text, char* out, float fallback, char unit);
// Appends keyword and value when the value differs from its default as
// printed; 1 when it did.
int AppendChangedValue(std::string* text, const char* keyword, float value, float fallback);

// The four level values in the order the dialog checks them, with their
// keywords, defaults and units.
enum SeqLevel { kSeqLow, kSeqHigh, kSeqStepTime, kSeqClockThreshold, kSeqLevelCount };
struct SeqLevelSpec {
    const char* name;     // as read
    const char* keyword;  // as written, with its blank and '='
    float fallback;
    char unit;
};
extern const SeqLevelSpec kSeqLevels[kSeqLevelCount];
// The sequencer's Parameters text for the levels: its own prefix (or
// "type:source") and a clause of the values that differ from their
// defaults.
std::string SequencerParamsText(const ObjList* device, const float levels[kSeqLevelCount]);

// ---- Settings ------------------------------------------------------------

struct SeqSettings {
    int start, stop, present, ticks;
};
enum SeqField { kSeqFieldStart, kSeqFieldStop, kSeqFieldPresent, kSeqFieldTicks, kSeqFieldNone };
// 0 when the settings fit N lines, else the message id; `field` names the
// refused one.
int CheckSeqSettings(int lines, const SeqSettings& s, SeqField* field);
int SequencerLines(const ObjList* device);

// ---- Working copy ----------------------------------------------------------

// The bytes and line count kept aside while a dialog edits a copy.
struct SeqBackup {
    unsigned char* bytes;
    int size;
    int linesWord;
};
// Gives the device a working copy of N + 2 bytes; false (nothing changed)
// when it cannot be allocated.
bool BeginSeqEdit(ObjList* device, SeqBackup* backup);
// Cancel: the kept bytes and line count return. Keep: they are freed.
void RestoreSeqEdit(ObjList* device, SeqBackup* backup);
void KeepSeqEdit(SeqBackup* backup);
// Applies checked settings; the step time's countdown restarts when it
// changed.
void StoreSeqSettings(ObjList* device, const SeqSettings& s, bool externalClock);

// ---- Pattern editor ----------------------------------------------------------

enum PatternKind {
    kPatternNoChange, kPatternZeros, kPatternOnes, kPatternCountUp, kPatternCountDown,
    kPatternShift0Left, kPatternShift1Left, kPatternShift0Right, kPatternShift1Right
};
struct PatternSettings {
    int first, last, lsb, msb, increment;
};
enum PatternField { kPatternFieldLines, kPatternFieldFirst, kPatternFieldLast, kPatternFieldLsb, kPatternFieldMsb,
                    kPatternFieldIncrement, kPatternFieldNone };
// The settings the editor opens with for N lines: the first use's, or the
// remembered ones lowered into range.
PatternSettings PatternSettingsFor(const PatternSettings& remembered, int lines);
// 0 when the settings fit M lines, else the message id and its field.
int CheckPatternSettings(int lines, const PatternSettings& s, PatternField* field);
// Resizes the device's bytes to M lines, new lines 0; false (nothing
// changed) when the bytes cannot be allocated.
bool ResizePattern(ObjList* device, int lines);
// Writes the pattern into the chosen bits of the addresses first to last.
void GeneratePattern(unsigned char* data, PatternKind kind, const PatternSettings& s);

// ---- Memories --------------------------------------------------------------

// The bytes a PROM (32) or RAM (1024) dialog shows; 0 for other kinds.
int MemoryByteCount(const ObjList* device);
// Stores the bytes that differ; the number changed.
int StoreMemoryBytes(ObjList* device, const unsigned char* bytes, int count);
