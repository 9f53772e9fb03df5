// The binary parts of one USER.LIB entry after its next-entry word: the
// symbol that follows the record, and the body (devices, wires, their
// points and the text items), read and written one item at a time so the
// ASCII library and the library rewrite can pass each item on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

// The symbol of an entry: the picture bytes of a picture symbol (kind
// 163), else the primitives.
struct EntrySymbol {
    std::vector<unsigned char> picture;
    SymbolPrimitive* primitives = nullptr;
    EntrySymbol() = default;
    EntrySymbol(const EntrySymbol&) = delete;
    EntrySymbol& operator=(const EntrySymbol&) = delete;
    ~EntrySymbol() { FreePrimitiveList(primitives); }
};
int ReadEntrySymbol(int refNum, const ObjLib& entry, EntrySymbol* symbol);
int WriteEntrySymbol(int refNum, const ObjLib& entry, const EntrySymbol& symbol);

// A count of body items; anything negative or beyond the bound is damage.
int ReadBodyCount(int refNum, int32_t* count);

// One device of a body: its library name, the record converted to the
// current form and the data bytes that follow kinds 80 and 170.
struct BodyDevice {
    char libraryName[kNameSize] = {0};
    ObjList device{};
    std::vector<unsigned char> data;
    BodyDevice() = default;
    BodyDevice(const BodyDevice&) = delete;
    BodyDevice& operator=(const BodyDevice&) = delete;
    ~BodyDevice() { ClearObject(&device); }
};
// How many data bytes follow the device in a binary body; -1 when the
// device claims more than any device holds.
long BodyDataSize(const ObjList& device);
int ReadBodyDevice(int refNum, BodyDevice* item);
// The name's first 15 characters, the record in the current layout, then
// the data bytes (zeros when data is null).
int WriteBodyDevice(int refNum, const char* libraryName, const ObjList& device, const unsigned char* data);

// A wire record and the four references after it: the device indexes of
// both ends and the wire indexes of both joins.
int ReadBodyWire(int refNum, WireList* wire, int32_t refs[4]);
int WriteBodyWire(int refNum, const WireList& wire, const int32_t refs[4]);

int ReadBodyPoints(int refNum, std::vector<XY32>* points);
int WriteBodyPoints(int refNum, const std::vector<XY32>& points);

// A text item: the 116-byte record and its text. The item read owns a
// new text block of Length + 2 bytes.
int ReadBodyTextItem(int refNum, TextList* item);
int WriteBodyTextItem(int refNum, const TextList& item);

// Reads a whole body and, when to is not -1, writes it again in the
// current layouts. Returns 0 or the first error.
int CopyBody(int from, int to);
