// The circuit text file (".CKT", first line "FerrousQuill Text"): the
// writer of the whole file and of its parts that the libraries share.
#pragma once
#include <cstdint>

#include "model/circuit_text_stream.h"
#include "model/records.h"
#include "model/ui_seam.h"

struct PinRecord;

// Saves the current circuit to the current file name. Returns null on
// success, else the text the caller shows.
const char* SaveCircuit(UiHandle owner);
// Writes devices, wires and text items of the current lists (items of level
// -1 left out): with a sink in text form, without one in binary form to the
// file-layer reference number (the form of user-library macro bodies).
// Returns null, or the text of file error 12 (text form) or of the file
// error that stopped the binary form.
const char* WriteCircuitBody(TextSink* sink, int refNum);
// One device in text form: 1, or 0 when a write fails.
int WriteObjectRecordText(TextSink* sink, const ObjList* device);

int WriteString(TextSink* sink, const char* text);
int WritePoolString(TextSink* sink, const ObjList* device, int32_t offset);
int WriteRect(TextSink* sink, const Rect32& rect);
int WritePoint(TextSink* sink, int32_t x, int32_t y);
int WritePinText(TextSink* sink, const PinRecord& pin);

// 1-based reference numbers among the level-0 items; 0 for none.
int ObjectIndex(const ObjList* device);
int WireIndex(const WireList* wire);

// The disguised form of a macro lock (0 to 9999, 0 = none) and back.
int EncodeLockField(int lock);
int DecodeLockField(int field);
// Seeds the sequence the lock field draws its key digits and fillers from,
// so that saves repeat the same bytes.
void SeedLockField(unsigned seed);

// The password scrambling shared by writer and reader: the next value that
// is combined with one password character.
struct PasswordScrambler {
    uint32_t state;
    PasswordScrambler();
    int Next();
};
