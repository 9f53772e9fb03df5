// The text exchange form of a user library: USER.LIB saved as text, and a
// text library converted back into a binary user library.
#pragma once
#include <cstdint>

#include "model/circuit_text_stream.h"
#include "model/record_texts.h"
#include "model/records.h"
#include "model/ui_seam.h"

// The first string of an ASCII library; the import also takes the older one.
constexpr const char* kAsciiLibMagic = "FERROUS QUILL USER LIB";
constexpr const char* kAsciiLibMagicOld = "AMBER KESTREL USER LIB";

// What a failed export or import returns (0 is done). The export's write
// steps and the import's entry steps each have a number of their own, so a
// report says where the file went wrong.
enum AsciiLibFailure {
    kAsciiOpenFailed = 1,
    kAsciiBadHeader = 2,
    kAsciiBadPosition = 3,
    kAsciiBadSymbol = 4,
    kAsciiBadPrimitiveCount = 5,
    kAsciiBadPrimitive = 6,
    kAsciiBadDeviceCount = 7,
    kAsciiBadDevice = 8,
    kAsciiBadWireCount = 9,
    kAsciiBadWire = 10,
    kAsciiBadPointCount = 11,
    kAsciiBadPoint = 12,
    kAsciiBadTextCount = 13,
    kAsciiBadTextItem = 14,
    kAsciiNoMemory = 15,
    kAsciiBadText = 16,
    kAsciiWriteFailed = 17,
    kAsciiUserLibReadFailed = 18,
};

// Writes the user library at userLibPath as an ASCII library at asciiPath
// (replacing it only once the whole text is written). 0 or a failure number.
int ExportUserLibAscii(UiHandle owner, const char* userLibPath, const char* asciiPath);
// Converts the ASCII library at asciiPath into a binary user library at
// binaryPath. A failed import leaves binaryPath as it was. 0 or a failure
// number.
int ImportUserLibAscii(UiHandle owner, const char* asciiPath, const char* binaryPath);

// One library entry in its text form: 1, or 0 when a write failed.
int WriteLibRecordText(TextSink* sink, const ObjLib* entry);
// Reads one library entry of the text form into a zero-filled entry, with
// the older forms that UserLibVersion names: 1, or 0 on a format or memory
// failure (the entry is then partly filled; the caller clears it).
int ReadLibRecordText(TextSource* source, ObjLib* entry);
// The eight texts with their rectangles and the pin-number table of an
// entry or device. userLibrary 1 judges the older forms by UserLibVersion
// below 9, 0 by ReadFileVersion below 4.0. The texts go into a new block
// of the record (none when all are empty). False on a format or memory
// failure.
bool ReadLibPinsText(TextSource* source, const TextFields& fields, int32_t* tableCount,
                     int32_t** table, int32_t* tableAlloc, int userLibrary);
// One pin: x, y, direction, '+' flag and its name; -1 on failure, else 0.
int ReadPinText(TextSource* source, PinRecord* pin);
// A counted string into a new block (freed with free); null on failure.
char* ReadCountedString(TextSource* source);
