// Reading and writing library entries and placed devices in the binary
// library and circuit files, in the current layout and the older ones.
#pragma once
#include <cstdint>

#include "model/records.h"

// What the readers return for an image that cannot be what it claims: a
// count or size out of range, or a file that ends inside an entry. The
// plain end of the file before an entry begins stays error 14.
constexpr int kFileDamaged = 15;  // "Bad file parameter"

// The readers refuse anything larger than these.
constexpr int32_t kMaxPinRecords = 4096;
constexpr int32_t kMaxPinNameLength = 255;
constexpr int32_t kMaxTableWords = 1 << 16;
constexpr int32_t kMaxSimCodeWords = 1 << 20;
constexpr int32_t kMaxStringBlock = 1 << 16;
constexpr int32_t kMaxExtWords = 1 << 20;
constexpr int32_t kMaxExtTextLength = 1 << 16;
constexpr int32_t kMaxPrimitives = 1 << 16;

// The byte size of the entry and device layouts the present versions
// choose (the user-library flag picks USER.LIB's version).
int LibLayoutFor(int userLibrary);
int DeviceLayoutFor(int userLibrary);

int ReadLibRecord(int refNum, ObjLib* entry, int userLibrary);
int ReadLibRecord254(int refNum, ObjLib* entry);
int WriteLibRecord254(int refNum, const ObjLib* entry);
int ReadObjectRecord(int refNum, ObjList* device, int userLibrary, char* libraryName);
int ReadObjectRecord242(int refNum, ObjList* device);
int WriteObjectRecord242(int refNum, const ObjList* device);
// Turns a one-row pin-number table into two rows; false when memory runs out.
bool ExpandPinOrderTable(int32_t* count, int32_t** table, int32_t* allocated, int n);
void RelinkObjectToLibrary(ObjList* device);

// A symbol's primitives after its entry: a count, then 48-byte images.
int ReadPrimitiveChain(int refNum, SymbolPrimitive** first);
int WritePrimitiveChain(int refNum, const SymbolPrimitive* first);
// One little-endian int.
int ReadInt32(int refNum, int32_t* value);
int WriteInt32(int refNum, int32_t value);
