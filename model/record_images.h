// The fixed 32-bit file images of the records: little-endian, byte-packed,
// pointers as 4-byte slots. Each image has one codec that goes field by
// field; nothing is ever read or written as a struct in one piece.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/records.h"

constexpr size_t kLibImageSize = 254;
constexpr size_t kDeviceImageSize = 242;
constexpr size_t kPinImageSize = 20;
constexpr size_t kPrimitiveImageSize = 48;
constexpr size_t kWireImageSize = 56;
constexpr size_t kPointImageSize = 12;
// The older read-only layouts (entries of 1506, 1466, 1442 and 1104 bytes,
// devices of 722, 680, 658 and 324) are cut-short forms of these two.
constexpr size_t kOldLibImageSize = 1506;
constexpr size_t kOldDeviceImageSize = 722;

// The values of the pointer slots of an image. Writers put 0 where nothing
// follows and 1 where a variable part follows; readers only test for
// non-zero.
struct LibImageSlots {
    uint32_t Pins, PictureBits, Metafile, Primitives, Strings, PinTable, SimCode, ExtInts,
        ExtReals, ExtTexts, Next;
};
struct DeviceImageSlots {
    uint32_t Lib, State, DataBytes, CopyLink, Strings, PinTable, Aux, ExtInts, ExtReals,
        ExtTexts, Next;
};

// Library entry: EncodeLibImage fills the slots from the entry itself.
void EncodeLibImage(const ObjLib& entry, unsigned char* image);
void DecodeLibImage(const unsigned char* image, ObjLib* entry, LibImageSlots* slots);

void EncodeDeviceImage(const ObjList& device, unsigned char* image);
void DecodeDeviceImage(const unsigned char* image, ObjList* device, DeviceImageSlots* slots);

// Pin: the name and part-pins slots are written as 0 and ignored on reading.
void EncodePinImage(const PinRecord& pin, unsigned char* image);
void DecodePinImage(const unsigned char* image, PinRecord* pin);

void EncodePrimitiveImage(const SymbolPrimitive& primitive, unsigned char* image);
void DecodePrimitiveImage(const unsigned char* image, SymbolPrimitive* primitive);

// Wire: device and wire slots are written as 0 (the body formats store
// device indexes separately); on reading they stay null.
void EncodeWireImage(const WireList& wire, unsigned char* image);
void DecodeWireImage(const unsigned char* image, WireList* wire);

void EncodePointImage(const XYPair& point, unsigned char* image);
void DecodePointImage(const unsigned char* image, XYPair* point);

// Little-endian access to image bytes.
int32_t GetImage32(const unsigned char* image, size_t offset);
void PutImage32(unsigned char* image, size_t offset, int32_t value);
