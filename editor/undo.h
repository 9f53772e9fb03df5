// One level of undo. Deleting, cutting and pasting only mark items (0x4
// deleted, 0x2 pasted or restored), and Undo and Redo swap the marks; a move
// keeps the old positions and point chains and swaps them back. When a new
// step begins the previous one becomes final: deleted items are freed,
// marks cleared, saved positions dropped.
#pragma once
#include <cstdint>

#include "model/geometry.h"
#include "model/model_notices.h"

struct ObjList;
struct WireList;
struct TextList;
struct XYPair;

// The steps (UndoState).
constexpr int kUndoCut = 8;
constexpr int kUndoCutUndone = 9;
constexpr int kUndoCopy = 10;
constexpr int kUndoCopyUndone = 11;
constexpr int kUndoPaste = 12;
constexpr int kUndoPasteUndone = 13;
constexpr int kUndoDelete = 14;
constexpr int kUndoDeleteUndone = 15;
constexpr int kUndoMove = 16;
constexpr int kUndoMoveUndone = 17;

// The records of a move, each list circular behind its sentinel.
struct UndoMoveDevice {
    ObjList* Device;
    int32_t X, Y;
    UndoMoveDevice* Next;
};
struct UndoMoveWire {
    WireList* Wire;
    XYPair* Points;  // a chain of its own
    UndoMoveWire* Next;
};
struct UndoMoveText {
    TextList* Text;
    Rect32 HitRect, DrawRect;
    UndoMoveText* Next;
};
extern UndoMoveDevice* undoMoveObjectListHead;
extern UndoMoveWire* undoMoveWireListHead;
extern UndoMoveText* undoMoveTextListHead;
// What the copy buffer held when a Cut or a Copy began.
extern ObjList* undoCopyObjectListHead;
extern WireList* undoCopyWireListHead;
extern TextList* undoCopyTextListHead;

// Makes the previous step final and enters the new one.
void SetUndoState(int state);
// Edit > Undo: undoes or redoes the step.
void DoUndo();
// The Undo item's text for a step ("Undo Delete\tCtrl+Z").
const char* UndoMenuText(int state);
void UpdateUndoMenu(int state);
// Step none and the six sentinels; null, or the message of the first one
// that could not be made.
const char* AllocUndoLists();
void FreeUndoLists();

// The saves of a move; each item is saved once per step. Null or the
// failure's text.
const char* SaveDeviceForUndoMove(ObjList* device);
const char* SaveWireForUndoMove(WireList* wire);
// Without a device: the wire, the wires its ends join and those joined
// onto it; with one, every wire attached to the device.
void SaveWiresForUndoMove(WireList* wire, ObjList* device);
const char* SaveTextForUndoMove(TextList* item);
void SwapUndoMovePositions();
void EmptyUndoMoveLists();
// Drops the move records of an item that is freed outside the purge, so
// that no later Undo reaches it. Any of the three may be null.
void ForgetUndoRecordsOf(const ObjList* device, const WireList* wire, const TextList* item);

// Items whose flags share a bit with the mask get (flags less the mask) or
// value.
void SetAllItemFlags(uint32_t mask, uint32_t value);
// Frees every item marked deleted, a deleted macro with its hidden members.
void PurgeDeletedItems();
// The undo-copy lists emptied and filled with plain copies of the buffer.
void SaveClipboardForUndo();
// Clears the device ends of every visible wire on the device; with the
// flag the device is deleted as well.
void DetachAndFreeDevice(int freeIt, ObjList* device);
