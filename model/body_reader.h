// The circuit body reader: devices, wires and text items of a circuit file
// in text form, linked into destination lists.
#pragma once
#include <cstddef>

#include "model/circuit_text_stream.h"
#include "model/records.h"
#include "model/ui_seam.h"

// Reads a text-form body from the source and appends its items to the
// three lists, every position shifted by the offset. False when the body
// could not be read (a message was shown and nothing was linked).
bool ReadCircuitBody(UiHandle owner, TextSource* source, int offsetX, int offsetY,
                     ObjList* devices, WireList* wires, TextList* texts);
// One device record in text form: 1, or 0 when a value is missing or
// memory runs out.
int ReadObjectRecordText(TextSource* source, ObjList* device, int fromUserLib);

// The string form: length, one separating character, the characters. At
// most size-1 characters are kept. Returns the stored length or -1.
int ReadStringText(TextSource* source, char* buffer, size_t size);
bool ReadRectText(TextSource* source, Rect32* rect);
bool ReadPointText(TextSource* source, int* x, int* y);

// The n-th device or wire (1-based) of the list at the level; null for 0
// or past the end.
ObjList* NthObject(int n, int level, ObjList* head);
WireList* NthWire(int n, int level, WireList* head);
