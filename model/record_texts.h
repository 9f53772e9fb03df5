// The text fields that devices and library entries share in the same
// order, seen through one view so one routine copies in every direction.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/records.h"

constexpr int kTextRectCount = 3;
constexpr int kTextFieldCount = 8;
// Indexes of the eight texts in a view.
enum TextFieldIndex {
    kTextLabel, kTextDesignation, kTextDescription, kTextBusData, kTextSpiceData, kTextFault,
    kTextParameters, kTextPackage
};

struct TextFields {
    Rect32* rects[kTextRectCount];      // Label-Value, Designation, Description
    int32_t* offsets[kTextFieldCount];  // in TextFieldIndex order
    DeviceStringBlock** strings;
    int32_t* stringsSize;
    uint32_t* flags;
};

TextFields DeviceTextFields(ObjList* device);
TextFields LibEntryTextFields(ObjLib* entry);
const char* FieldText(const TextFields& fields, int index);

// Copies texts, rectangles and the masked Flags into a new block. Shows
// messageId and leaves the destination unchanged when memory runs out.
bool CopyTextFields(const TextFields& to, const TextFields& from, uint32_t flagMask, int messageId);

// A text as it stands in a file being read: not terminated, and over at a
// '\0' of its own before its length.
struct TextPiece {
    const char* text;
    size_t length;
};

// How much of a piece stands before any '\0' of its own.
size_t TextPieceLength(TextPiece piece);

// The eight texts of a device just read, in TextFieldIndex order, trimmed
// and cut as SetDeviceStrings keeps them, in a new block. The rectangles
// are left alone: a read takes them from the file. False (the device
// unchanged) when memory runs out.
bool SetReadDeviceTexts(ObjList* device, const TextPiece texts[kTextFieldCount]);
