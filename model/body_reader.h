// The circuit body reader: devices, wires and text items of a circuit file
// or of a macro in the user library, in text or binary form, linked into
// destination lists. Macro devices bring their bodies from the user library
// as hidden members of their instances.
#pragma once
#include <cstddef>

#include "model/circuit_text_stream.h"
#include "model/file_layer.h"
#include "model/records.h"
#include "model/ui_seam.h"

// Macros nest at most this deep; a macro that holds itself, directly or
// through others, fails the read at this depth.
constexpr int kMaxMacroDepth = 16;

// Reads a body and appends its items to the three lists, every position
// shifted by the offset. With a stream the text form is read from it, else
// the binary form from the reference number. A non-empty macro name reads
// that macro's body from the user library of userLib instead; its first
// device (the macro's own) goes to the macro position unless editing is 1.
// False when the body could not be read: a message was shown, nothing was
// linked, and ReadDepth is back where it was (0 after the outermost call,
// with the user library closed).
bool ReadCircuitBody(UiHandle owner, TextSource* stream, FileRecord* userLib, int editing,
                     int refNum, int macroX, int macroY, int offsetX, int offsetY,
                     const char* macroName, ObjList* devices, WireList* wires, TextList* texts);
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
