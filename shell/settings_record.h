// FERQUILL.DAT: one scrambled 3072-byte record of the program-wide options,
// the data folders and the device font.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kSettingsRecordSize = 3072;
// A record shorter than this carries nothing but its element colours.
constexpr int kSettingsAppliedSize = 2048;
constexpr int kSettingsColorCount = 33;
constexpr int kSettingsPathSize = 256;

// Byte offsets inside the record.
constexpr int kSetColors = 65;
constexpr int kSetOptionWord = 400;
constexpr int kSetPreferenceBits = 404;
constexpr int kSetIntegers = 412;  // eight int32 from GridX to TranPointsPerCycle
constexpr int kSetCircuitPath = 512;
constexpr int kSetSubcircuitPath = 768;
constexpr int kSetModelPath = 1024;
constexpr int kSetUserLibPath = 1280;
constexpr int kSetDeviceLibPath = 1536;
constexpr int kSetFaultValues = 1800;  // four floats: high, low, open, short
constexpr int kSetFontType = 2000;
constexpr int kSetFontTypeSize = 16;
constexpr int kSetFontFace = 2016;
constexpr int kSetFontFaceSize = 32;
constexpr int kSetScriptPath = 2048;

// Option word bits beside the circuit file's option word 1.
constexpr uint32_t kSetRepeatOnBit = 0x10000000u;
constexpr uint32_t kSetToolbarShownBit = 0x20000000u;

// LED/lamp state and export format codes.
constexpr int kLedStateOn = 2;
constexpr int kLedStateOff = 3;
constexpr int kLedStateSimulation = 24;
constexpr int kExportDib = 0;
constexpr int kExportMetafile = 1;
constexpr int kExportDdb = 2;

// The values a record carries, as the program holds them.
struct SettingsValues {
    uint32_t OptionWord;  // circuit option word 1 with the two bits above
    int ArrowWireTool, SnapToGrid, SingleClickConnect, SoundOn, ShowBox;
    int AutoRouteSimple, PromptToSave, DisplayVariableNames;
    int PrintColor, PrintLedState, ExportColor, ExportLedState, ExportFormat;
    int GridX, GridY;
    int PinHitToleranceX, WireHitToleranceX, PinHitToleranceY, WireHitToleranceY;
    int TranCyclesDisplayed, TranPointsPerCycle;
    float FaultHigh, FaultLow, FaultOpen, FaultShort;
    char CircuitPath[kSettingsPathSize];
    char SubcircuitPath[kSettingsPathSize];
    char ModelPath[kSettingsPathSize];
    char UserLibPath[kSettingsPathSize];
    char DeviceLibPath[kSettingsPathSize];
    char ScriptPath[kSettingsPathSize];
    char FontType[kSetFontTypeSize];
    char FontFace[kSetFontFaceSize];
};

// XORs every byte with the low byte of successive values of our generator
// from its fixed seed; the same pass scrambles and unscrambles.
void ScrambleSettingsRecord(uint8_t* record);

// Reads up to a whole record from the file, unscrambled, the bytes beyond
// what the file held zero. Returns the count read, or -1 when the file
// cannot be opened (the record is then all zero).
int ReadSettingsFile(const char* path, uint8_t* record);
// Scrambles a copy of the record and puts it in place of the file through a
// temporary file. Returns 1, or 0 when it cannot be written.
int WriteSettingsFile(const char* path, const uint8_t* record);

// Decodes an unscrambled record. Numbers are clamped to what the option
// dialogs accept, texts are read bounded and always terminated.
void DecodeSettingsRecord(const uint8_t* record, SettingsValues* values);
// Writes the option, path and font fields; every other byte keeps its value.
void EncodeSettingsRecord(const SettingsValues& values, uint8_t* record);

// True when a record read with this many bytes holds no options: shorter
// than the applied size, or options, bits and integers all zero and no fault
// value set.
bool IsSettingsRecordEmpty(const uint8_t* record, int bytesRead);
// True when any of the four fault floats is not zero.
bool HasFaultValues(const uint8_t* record);
// True when bytes 512 to the end are all zero (no paths or font stored).
bool SettingsTailEmpty(const uint8_t* record);

// Takes the stored element colours into the array when byte 65 is set;
// a value outside the palette (10 to 24) becomes White for the circuit
// background (element 23) and Black for the rest. Returns 1 when taken.
int TakeStoredColors(const uint8_t* record, int* colors);
