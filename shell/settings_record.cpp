/*
 * Translates between the fixed-size byte record of the settings file and SettingsValues. Reading
 * loads and unscrambles a record, which DecodeSettingsRecord then turns into values; writing
 * encodes the values into a record and scrambles a copy of it for the file. The record in the
 * caller's hands is therefore always plain. Numbers sit at fixed offsets, lowest byte first, so
 * the layout does not depend on the machine or on struct padding. Further functions tell whether
 * parts of a plain record are empty and take the element colours from it.
 */
#include "shell/settings_record.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/file_layer.h"
#include "model/text_helpers.h"

namespace {

// xorshift32: small, with a full period, and the same on every compiler,
// so a record written by one build reads back in any other.
constexpr uint32_t kScrambleSeed = 0x5EED1A7Eu;

// One step of the sequence; a state of 1 becomes 270369. A state of 0 would stay 0 for good, so
// the seed must not be zero. Changing the shifts or the seed makes existing settings files
// unreadable.
uint32_t NextScramble(uint32_t state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// These values are part of the file format and have to stay as they are. Each LED choice and the
// export format use two bits, where neither bit set stands for the third choice.
constexpr uint32_t kPrefArrowWire = 0x1, kPrefSnap = 0x2, kPrefSingleClick = 0x4, kPrefSound = 0x8;
constexpr uint32_t kPrefShowBox = 0x10, kPrefRouteSimple = 0x20, kPrefPromptSave = 0x40;
constexpr uint32_t kPrefVariableNames = 0x80, kPrefPrintColor = 0x100;
constexpr uint32_t kPrefPrintLedOn = 0x200, kPrefPrintLedOff = 0x400, kPrefExportColor = 0x800;
constexpr uint32_t kPrefExportLedOn = 0x1000, kPrefExportLedOff = 0x2000;
constexpr uint32_t kPrefExportDdb = 0x4000, kPrefExportMetafile = 0x8000;

// Puts the value together byte by byte, so p needs no alignment: 34 12 00 00 gives 0x1234. The
// casts come before the shifts because a byte would otherwise be promoted to int, and a high top
// byte would shift into the sign.
uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Copies the bit pattern with memcpy, since reading the integer through a float pointer would
// break the aliasing rules.
float GetFloat(const uint8_t* p)
{
    const uint32_t bits = GetU32(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void PutFloat(uint8_t* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(p, bits);
}

int Clamp(int32_t v, int low, int high)
{
    return v < low ? low : (v > high ? high : v);
}

// Stops at a zero byte, at the end of the field or when the output is full, so a field without a
// terminator is not overrun. With both sizes at 8, eight stored letters come back as seven and a
// terminator. outSize must be at least 1.
void GetText(const uint8_t* field, size_t fieldSize, char* out, size_t outSize)
{
    size_t n = 0;
    while (n < fieldSize && n + 1 < outSize && field[n]) ++n;
    std::memcpy(out, field, n);
    out[n] = '\0';
}

// The whole field is cleared first, so that nothing of a longer earlier text stays behind the new
// one.
void PutText(uint8_t* field, size_t fieldSize, const char* text)
{
    std::memset(field, 0, fieldSize);
    CopyString(reinterpret_cast<char*>(field), fieldSize, text);
}

// The ranges the option dialogs accept; a damaged file cannot give a zero
// grid or tolerance that a division or a stepping loop would choke on.
struct IntegerField {
    int SettingsValues::*Field;
    int Low, High;
};
// The position in this table is the position in the file: entry i lies at kSetIntegers + 4 * i, so
// GridY is 4 bytes in. Reordering the rows would swap values in existing files, and the loops over
// them count to a fixed 8.
constexpr IntegerField kIntegerFields[8] = {
    {&SettingsValues::GridX, 2, 100},
    {&SettingsValues::GridY, 2, 100},
    {&SettingsValues::PinHitToleranceX, 1, 10},
    {&SettingsValues::WireHitToleranceX, 1, 10},
    {&SettingsValues::PinHitToleranceY, 1, 10},
    {&SettingsValues::WireHitToleranceY, 1, 10},
    // The Preferences dialog takes any count of cycles from 1 and of points
    // per cycle from 5, and asks only before a long run.
    {&SettingsValues::TranCyclesDisplayed, 1, INT32_MAX},
    {&SettingsValues::TranPointsPerCycle, 5, INT32_MAX},
};

struct SwitchBit {
    int SettingsValues::*Field;
    uint32_t Bit;
};
// Each row carries its own bit, so unlike the integer fields the order here does not matter.
// Decoding and encoding share the table, and a switch added to it is covered in both directions.
constexpr SwitchBit kSwitchBits[] = {
    {&SettingsValues::ArrowWireTool, kPrefArrowWire},
    {&SettingsValues::SnapToGrid, kPrefSnap},
    {&SettingsValues::SingleClickConnect, kPrefSingleClick},
    {&SettingsValues::SoundOn, kPrefSound},
    {&SettingsValues::ShowBox, kPrefShowBox},
    {&SettingsValues::AutoRouteSimple, kPrefRouteSimple},
    {&SettingsValues::PromptToSave, kPrefPromptSave},
    {&SettingsValues::DisplayVariableNames, kPrefVariableNames},
    {&SettingsValues::PrintColor, kPrefPrintColor},
    {&SettingsValues::ExportColor, kPrefExportColor},
};

// If both bits are set, on wins.
int LedState(uint32_t bits, uint32_t onBit, uint32_t offBit)
{
    if (bits & onBit) return kLedStateOn;
    if (bits & offBit) return kLedStateOff;
    return kLedStateSimulation;
}

uint32_t LedBits(int state, uint32_t onBit, uint32_t offBit)
{
    if (state == kLedStateOn) return onBit;
    if (state == kLedStateOff) return offBit;
    return 0;
}

}  // namespace

// XOR undoes itself, so the same call scrambles and unscrambles. Each byte depends on its position
// in the sequence, so the run must start at byte 0 of a full record.
void ScrambleSettingsRecord(uint8_t* record)
{
    uint32_t state = kScrambleSeed;
    for (int i = 0; i < kSettingsRecordSize; ++i) {
        state = NextScramble(state);
        record[i] ^= static_cast<uint8_t>(state);
    }
}

// Returns the number of bytes taken from the file, or -1 when it cannot be opened. A failed size
// query or read counts as 0 bytes, and in each of these cases the record is left all zero. A file
// longer than the record is cut to its size.
int ReadSettingsFile(const char* path, uint8_t* record)
{
    std::memset(record, 0, kSettingsRecordSize);
    OpenFile file(path, kFileModeRead);
    if (!file.IsOpen()) return -1;
    int64_t size = 0;
    if (GetFileSize(file.RefNum(), &size) != kFileOk) size = 0;
    size_t n = size < kSettingsRecordSize ? static_cast<size_t>(size) : size_t(kSettingsRecordSize);
    if (FileRead(file.RefNum(), n, record) != kFileOk) n = 0;
    file.Close();
    ScrambleSettingsRecord(record);
    // Unscrambling runs over the whole record and turns the zeros beyond the bytes read into
    // noise. For a 100-byte file everything from byte 100 on is cleared again here; otherwise the
    // emptiness tests would see data.
    std::memset(record + n, 0, kSettingsRecordSize - n);
    return static_cast<int>(n);
}

int WriteSettingsFile(const char* path, const uint8_t* record)
{
    // Scrambles a copy, because the caller goes on using its plain record.
    uint8_t scrambled[kSettingsRecordSize];
    std::memcpy(scrambled, record, sizeof scrambled);
    ScrambleSettingsRecord(scrambled);
    return RewriteFile(path, scrambled, sizeof scrambled) == kFileOk;
}

void DecodeSettingsRecord(const uint8_t* record, SettingsValues* values)
{
    *values = SettingsValues{};
    values->OptionWord = GetU32(record + kSetOptionWord);
    const uint32_t bits = GetU32(record + kSetPreferenceBits);
    for (const SwitchBit& s : kSwitchBits) values->*s.Field = (bits & s.Bit) ? 1 : 0;
    values->PrintLedState = LedState(bits, kPrefPrintLedOn, kPrefPrintLedOff);
    values->ExportLedState = LedState(bits, kPrefExportLedOn, kPrefExportLedOff);
    // The device-dependent format wins if both bits are set, and no bit means DIB.
    values->ExportFormat = (bits & kPrefExportDdb) ? kExportDdb : (bits & kPrefExportMetafile) ? kExportMetafile : kExportDib;
    for (int i = 0; i < 8; ++i) {
        const IntegerField& f = kIntegerFields[i];
        // Read as signed before clamping, so 0xFFFFFFFF is -1 and rises to the low limit. A stored
        // grid of 0 becomes 2, and 500 becomes 100.
        values->*f.Field = Clamp(static_cast<int32_t>(GetU32(record + kSetIntegers + 4 * i)), f.Low, f.High);
    }
    values->FaultHigh = GetFloat(record + kSetFaultValues);
    values->FaultLow = GetFloat(record + kSetFaultValues + 4);
    values->FaultOpen = GetFloat(record + kSetFaultValues + 8);
    values->FaultShort = GetFloat(record + kSetFaultValues + 12);
    GetText(record + kSetCircuitPath, kSettingsPathSize, values->CircuitPath, kSettingsPathSize);
    GetText(record + kSetSubcircuitPath, kSettingsPathSize, values->SubcircuitPath, kSettingsPathSize);
    GetText(record + kSetModelPath, kSettingsPathSize, values->ModelPath, kSettingsPathSize);
    GetText(record + kSetUserLibPath, kSettingsPathSize, values->UserLibPath, kSettingsPathSize);
    GetText(record + kSetDeviceLibPath, kSettingsPathSize, values->DeviceLibPath, kSettingsPathSize);
    GetText(record + kSetScriptPath, kSettingsPathSize, values->ScriptPath, kSettingsPathSize);
    GetText(record + kSetFontType, kSetFontTypeSize, values->FontType, kSetFontTypeSize);
    GetText(record + kSetFontFace, kSetFontFaceSize, values->FontFace, kSetFontFaceSize);
}

// Writes only the fields of SettingsValues and leaves the rest of the record, such as the colours,
// as it was. Integers are stored unclamped; the limits are applied when decoding.
void EncodeSettingsRecord(const SettingsValues& values, uint8_t* record)
{
    PutU32(record + kSetOptionWord, values.OptionWord);
    uint32_t bits = 0;
    for (const SwitchBit& s : kSwitchBits)
        if (values.*s.Field) bits |= s.Bit;
    bits |= LedBits(values.PrintLedState, kPrefPrintLedOn, kPrefPrintLedOff);
    bits |= LedBits(values.ExportLedState, kPrefExportLedOn, kPrefExportLedOff);
    // DIB sets neither bit, which is how decoding recognises it.
    if (values.ExportFormat == kExportDdb) bits |= kPrefExportDdb;
    if (values.ExportFormat == kExportMetafile) bits |= kPrefExportMetafile;
    PutU32(record + kSetPreferenceBits, bits);
    for (int i = 0; i < 8; ++i)
        PutU32(record + kSetIntegers + 4 * i, static_cast<uint32_t>(values.*kIntegerFields[i].Field));
    PutFloat(record + kSetFaultValues, values.FaultHigh);
    PutFloat(record + kSetFaultValues + 4, values.FaultLow);
    PutFloat(record + kSetFaultValues + 8, values.FaultOpen);
    PutFloat(record + kSetFaultValues + 12, values.FaultShort);
    PutText(record + kSetCircuitPath, kSettingsPathSize, values.CircuitPath);
    PutText(record + kSetSubcircuitPath, kSettingsPathSize, values.SubcircuitPath);
    PutText(record + kSetModelPath, kSettingsPathSize, values.ModelPath);
    PutText(record + kSetUserLibPath, kSettingsPathSize, values.UserLibPath);
    PutText(record + kSetDeviceLibPath, kSettingsPathSize, values.DeviceLibPath);
    PutText(record + kSetScriptPath, kSettingsPathSize, values.ScriptPath);
    PutText(record + kSetFontType, kSetFontTypeSize, values.FontType);
    PutText(record + kSetFontFace, kSetFontFaceSize, values.FontFace);
}

bool HasFaultValues(const uint8_t* record)
{
    for (int i = 0; i < 4; ++i)
        if (GetFloat(record + kSetFaultValues + 4 * i) != 0.0f) return true;
    return false;
}

// Looks at the raw numbers, because decoding would already have lifted a zero grid to 2. Paths,
// font and colours are not considered, so a record with paths but no options still counts as
// empty.
bool IsSettingsRecordEmpty(const uint8_t* record, int bytesRead)
{
    if (bytesRead < kSettingsAppliedSize) return true;
    if (GetU32(record + kSetOptionWord) || GetU32(record + kSetPreferenceBits)) return false;
    for (int i = 0; i < 8; ++i)
        if (GetU32(record + kSetIntegers + 4 * i)) return false;
    return !HasFaultValues(record);
}

// One non-zero byte from the circuit path to the end of the record is enough to make it false.
// Start-up uses this to decide whether the settings file has to be written.
bool SettingsTailEmpty(const uint8_t* record)
{
    for (int at = kSetCircuitPath; at < kSettingsRecordSize; ++at)
        if (record[at]) return false;
    return true;
}

int TakeStoredColors(const uint8_t* record, int* colors)
{
    // A zero first byte means that no colours were stored: the array keeps its defaults and 0 is
    // returned.
    if (record[kSetColors] == 0) return 0;
    constexpr int kBackgroundElement = 23, kWhite = 16, kBlack = 20;
    for (int i = 0; i < kSettingsColorCount; ++i) {
        const int v = static_cast<int8_t>(record[kSetColors + i]);
        // Only palette numbers 10 to 24 are accepted. A stored 9, or a byte of 200 that reads as
        // -56, is replaced by 20, or by 16 for the background element, so that the two stay
        // distinct.
        if (v >= 10 && v <= 24) colors[i] = v;
        else colors[i] = (i == kBackgroundElement) ? kWhite : kBlack;
    }
    return 1;
}
