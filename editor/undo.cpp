/*
 * Holds a single undoable step and plays it backward and forward. UndoState says which step is
 * current and whether it is undone; SetUndoState settles the step being left before it enters the
 * next, and DoUndo flips the current one. Cut, delete and paste are reversed by exchanging flag
 * bits on the items of the three model lists, while a move is reversed by exchanging coordinates
 * and point chains with records that the Save routines filled. AllocUndoLists has to run first,
 * and a move's saves have to follow SetUndoState(kUndoMove), which drops the records of a
 * preceding move.
 */
#include "editor/undo.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "digital/digital_state.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

UndoMoveDevice* undoMoveObjectListHead = nullptr;
UndoMoveWire* undoMoveWireListHead = nullptr;
UndoMoveText* undoMoveTextListHead = nullptr;
ObjList* undoCopyObjectListHead = nullptr;
WireList* undoCopyWireListHead = nullptr;
TextList* undoCopyTextListHead = nullptr;

namespace {

// An empty list is a zeroed head whose Next points at itself, so a walk that starts at head->Next
// and stops at head does nothing. Null means the allocation failed.
template <typename T>
T* NewSentinel()
{
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

// Links a zeroed record directly behind the sentinel, which must exist. The newest record comes
// first; the order has no effect on a swap because an item has at most one record.
template <typename T>
T* PushFront(T* head)
{
    T* record = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (!record) return nullptr;
    record->Next = head->Next;
    head->Next = record;
    return record;
}

// Null stands both for an empty chain and for a failed allocation, so the caller has to look at
// the source to tell them apart. calloc leaves Next null in the newest point, which keeps a
// partial chain terminated and lets it be freed at any moment.
XYPair* CopyPoints(const XYPair* p)
{
    XYPair *first = nullptr, *last = nullptr;
    for (; p; p = p->Next) {
        XYPair* copy = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
        if (!copy) {
            FreeXYPairList(first);
            return nullptr;
        }
        copy->X = p->X, copy->Y = p->Y;
        if (last) last->Next = copy;
        else first = copy;
        last = copy;
    }
    return first;
}

// Frees the items of a list, keeping its sentinel.
template <typename T>
void EmptyList(T* head, void (*release)(T*))
{
    if (!head) return;
    for (T* item = head->Next; item != head;) {
        // The successor is read before the release, because the item's memory is gone afterwards.
        T* next = item->Next;
        release(item);
        item = next;
    }
    head->Next = head;
}

void FreeUndoCopies()
{
    EmptyList(undoCopyObjectListHead, FreeObject);
    EmptyList(undoCopyWireListHead, FreeWire);
    EmptyList(undoCopyTextListHead, FreeTextItem);
}

// The member pointer picks the field that names the item, so one routine serves all three record
// types. prev stays where it is after a removal, which lets neighbouring matches go as well. Only
// addresses are compared; the item itself is not read.
template <typename Record, typename Item>
void DropRecordsOf(Record* head, const Item* item, Item* Record::*field, void (*release)(Record*))
{
    if (!head || !item) return;
    for (Record* prev = head; prev->Next != head;) {
        Record* r = prev->Next;
        if (r->*field != item) {
            prev = r;
            continue;
        }
        prev->Next = r->Next;
        release(r);
    }
}

void ReleaseDeviceRecord(UndoMoveDevice* r) { std::free(r); }
// The record owns the chain it holds, whichever side of a swap that is, so the chain goes with it.
// The wire belongs to the model and stays.
void ReleaseWireRecord(UndoMoveWire* r)
{
    FreeXYPairList(r->Points);
    std::free(r);
}
void ReleaseTextRecord(UndoMoveText* r) { std::free(r); }

template <typename Record, typename Item>
bool HasRecordOf(Record* head, const Item* item, Item* Record::*field)
{
    for (Record* r = head->Next; r != head; r = r->Next)
        if (r->*field == item) return true;
    return false;
}

// Bringing back the open macro's device makes it the open macro again;
// deleting it closes the macro.
void FollowOpenMacro(ObjList* d, uint32_t value)
{
    if ((value & kFlagDeleted) && OpenMacro && d == OpenMacro) {
        OpenMacro = nullptr;
        CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    }
    if ((value & kFlagPasted) && (d->Flags & kFlagPrivateEntry)) {
        OpenMacro = d;
        CopyString(CircuitFileRecord.path, d->Name);
        UpdateWindowTitle();
    }
}

// A device about to vanish may be the key that takes typed characters or
// the push button the simulation holds.
void ForgetDeviceReferences(const ObjList* d)
{
    if (ActiveKeypad == d) ActiveKeypad = nullptr;
    if (ClickedDevice == d) ClickedDevice = nullptr;
}

bool IsMacroDevice(const ObjList* d) { return d->Kind == kKindMacro || d->Kind == kKindPicture; }

// Frees a device record that has already been unlinked, closing the macro
// whose private entry it owns.
void FreeUnlinkedDevice(ObjList* d)
{
    if ((d->Flags & kFlagPrivateEntry) || d == OpenMacro) {
        // The library entry is unlinked and the pointer cleared while the device still exists, so
        // FreeObject receives a device without a library pointer.
        if ((d->Flags & kFlagPrivateEntry) && d->Lib) {
            UnlinkLibEntry(d->Lib);
            d->Lib = nullptr;
        }
        OpenMacro = nullptr;
        CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    }
    ForgetDeviceReferences(d);
    FreeObject(d);
}

// Takes every item that goes out of its circular list and frees it; the
// item before it is kept, so nothing freed is read again.
template <typename T, typename Goes, typename Release>
void UnlinkAndFree(T* head, Goes goes, Release release)
{
    // Each round reads prev->Next again. With A, B, C in the list and B going, A->Next becomes C
    // before B is released, and C is the next item tested.
    for (T *prev = head, *item = head->Next; item != head; item = prev->Next) {
        if (!goes(item)) {
            prev = item;
            continue;
        }
        prev->Next = item->Next;
        release(item);
    }
}

}  // namespace

// The text announces what the next Ctrl+Z will do, so an undone step reads as Redo. Both
// directions share the one shortcut because DoUndo handles both; states outside the list get the
// plain text.
const char* UndoMenuText(int state)
{
    switch (state) {
    case kUndoCut: return "Undo Cut\tCtrl+Z";
    case kUndoCutUndone: return "Redo Cut\tCtrl+Z";
    case kUndoCopy: return "Undo Copy\tCtrl+Z";
    case kUndoCopyUndone: return "Redo Copy\tCtrl+Z";
    case kUndoPaste: return "Undo Paste\tCtrl+Z";
    case kUndoPasteUndone: return "Redo Paste\tCtrl+Z";
    case kUndoDelete: return "Undo Delete\tCtrl+Z";
    case kUndoDeleteUndone: return "Redo Delete\tCtrl+Z";
    case kUndoMove: return "Undo Move\tCtrl+Z";
    case kUndoMoveUndone: return "Redo Move\tCtrl+Z";
    default: return "Undo\tCtrl+Z";
    }
}

void UpdateUndoMenu(int state) { EditorWindow.SetUndoMenuText(UndoMenuText(state)); }

const char* AllocUndoLists()
{
    // Makes a repeated call start from nothing; on a first call the heads are null, which the
    // emptying routines and std::free accept. If a later allocation fails, the sentinels already
    // made stay until FreeUndoLists runs.
    FreeUndoLists();
    UndoState = kUndoNone;
    if (!(undoCopyObjectListHead = NewSentinel<ObjList>())) return "malloc undoCopyObjectListHead";
    if (!(undoCopyTextListHead = NewSentinel<TextList>())) return "malloc undoCopyTextListHead";
    if (!(undoCopyWireListHead = NewSentinel<WireList>())) return "malloc undoCopyWireListHead";
    if (!(undoMoveObjectListHead = NewSentinel<UndoMoveDevice>())) return "malloc undoMoveObjectListHead";
    if (!(undoMoveWireListHead = NewSentinel<UndoMoveWire>())) return "malloc undoMoveWireListHead";
    if (!(undoMoveTextListHead = NewSentinel<UndoMoveText>())) return "malloc undoMoveTextListHead";
    return nullptr;
}

void FreeUndoLists()
{
    // Contents go before their sentinels, since the sentinels are the only way to reach them. The
    // heads are then set to null, which turns later saves and swaps into no-ops.
    EmptyUndoMoveLists();
    FreeUndoCopies();
    std::free(undoCopyObjectListHead);
    std::free(undoCopyTextListHead);
    std::free(undoCopyWireListHead);
    std::free(undoMoveObjectListHead);
    std::free(undoMoveWireListHead);
    std::free(undoMoveTextListHead);
    undoCopyObjectListHead = nullptr;
    undoCopyTextListHead = nullptr;
    undoCopyWireListHead = nullptr;
    undoMoveObjectListHead = nullptr;
    undoMoveWireListHead = nullptr;
    undoMoveTextListHead = nullptr;
}

void SetUndoState(int state)
{
    // The switch looks at the step being left, not at the new one. After a cut, a delete or an
    // undone paste the affected items are hidden and can no longer come back, so they are freed.
    switch (UndoState) {
    case kUndoCut:
    case kUndoPasteUndone:
    case kUndoDelete:
        PurgeDeletedItems();
        break;
    case kUndoCutUndone:
    case kUndoPaste:
    case kUndoDeleteUndone:
        // These items stay in the circuit but still carry the pasted mark. Left in place, it would
        // make a later undo of a paste hide them along with the newly pasted ones, since DoUndo
        // selects by that bit alone.
        SetAllItemFlags(kFlagPasted, 0);
        break;
    case kUndoCopy:
    case kUndoCopyUndone:
        FreeUndoCopies();
        break;
    case kUndoMove:
    case kUndoMoveUndone:
        EmptyUndoMoveLists();
        break;
    default:
        break;
    }
    // The buffer is copied as it stands now, so the caller must enter the step before it puts the
    // new cut or copied items there.
    if (state == kUndoCut || state == kUndoCopy) SaveClipboardForUndo();
    UndoState = state;
    UpdateUndoMenu(state);
}

void DoUndo()
{
    switch (UndoState) {
    case kUndoCut:
    case kUndoDelete:
        // Undoing replaces deleted with pasted on the hidden items. The pasted bit then marks
        // exactly what a redo must hide again.
        SetAllItemFlags(kFlagDeleted, kFlagPasted);
        EditorWindow.RepaintCircuit();
        // Relies on each undone state being the step's number plus one: 8 becomes 9 for a cut and
        // 14 becomes 15 for a delete.
        UndoState += 1;
        break;
    case kUndoCutUndone:
    case kUndoDeleteUndone:
        SetAllItemFlags(kFlagPasted, kFlagDeleted);
        EditorWindow.RepaintCircuit();
        UndoState -= 1;
        break;
    case kUndoPaste:
        SetAllItemFlags(kFlagPasted, kFlagDeleted);
        EditorWindow.RepaintCircuit();
        UndoState = kUndoPasteUndone;
        break;
    case kUndoPasteUndone:
        SetAllItemFlags(kFlagDeleted, kFlagPasted);
        EditorWindow.RepaintCircuit();
        UndoState = kUndoPaste;
        break;
    case kUndoCopy:
        UndoState = kUndoCopyUndone;
        break;
    case kUndoCopyUndone:
        UndoState = kUndoCopy;
        break;
    case kUndoMove:
    case kUndoMoveUndone:
        // One call serves both directions, because the swap leaves in the records the positions it
        // replaced.
        SwapUndoMovePositions();
        EditorWindow.RepaintCircuit();
        UndoState = UndoState == kUndoMove ? kUndoMoveUndone : kUndoMove;
        break;
    default:
        break;
    }
    UpdateUndoMenu(UndoState);
    EditorWindow.RefreshWaveWindow();
}

// The first save in a step wins, so calling this repeatedly during a drag keeps the starting
// position. Null also comes back for a null device, a missing list or an item already saved; text
// is returned only when the allocation failed.
const char* SaveDeviceForUndoMove(ObjList* device)
{
    if (!device || !undoMoveObjectListHead) return nullptr;
    if (HasRecordOf(undoMoveObjectListHead, device, &UndoMoveDevice::Device)) return nullptr;
    UndoMoveDevice* r = PushFront(undoMoveObjectListHead);
    if (!r) return "calloc tempObjPtr";
    r->Device = device;
    r->X = device->X, r->Y = device->Y;
    return nullptr;
}

const char* SaveWireForUndoMove(WireList* wire)
{
    if (!wire || !undoMoveWireListHead) return nullptr;
    // A second record of the same wire would swap its shape back again.
    if (HasRecordOf(undoMoveWireListHead, wire, &UndoMoveWire::Wire)) return nullptr;
    XYPair* points = CopyPoints(wire->Points);
    // A null copy is a failure only if the wire had points to copy.
    if (wire->Points && !points) return "malloc newWirePtr";
    UndoMoveWire* r = PushFront(undoMoveWireListHead);
    if (!r) {
        // No record has taken the copied chain over yet, so it must be freed here.
        FreeXYPairList(points);
        return "malloc newWirePtr";
    }
    r->Wire = wire;
    r->Points = points;
    return nullptr;
}

// A given device takes precedence and the wire argument is then ignored. Missing joins and wires
// met twice need no test here, since SaveWireForUndoMove passes over both.
void SaveWiresForUndoMove(WireList* wire, ObjList* device)
{
    if (!WLHead) return;
    if (!device) {
        if (!wire) return;
        SaveWireForUndoMove(wire);
        SaveWireForUndoMove(wire->Join1);
        SaveWireForUndoMove(wire->Join2);
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
            if (w != wire && (w->Join1 == wire || w->Join2 == wire)) SaveWireForUndoMove(w);
        return;
    }
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
        if (w->Dev1 == device || w->Dev2 == device) SaveWireForUndoMove(w);
}

const char* SaveTextForUndoMove(TextList* item)
{
    if (!item || !undoMoveTextListHead) return nullptr;
    if (HasRecordOf(undoMoveTextListHead, item, &UndoMoveText::Text)) return nullptr;
    UndoMoveText* r = PushFront(undoMoveTextListHead);
    if (!r) return "malloc tempTextPtr";
    r->Text = item;
    r->HitRect = item->HitRect;
    r->DrawRect = item->DrawRect;
    return nullptr;
}

// Exchanges current and saved geometry, so a second call restores the first state. A device saved
// at X 10 and now at X 50 goes back to 10 while its record takes 50. All three heads are tested
// before anything moves, so a swap is never done for some kinds of item and not for others.
void SwapUndoMovePositions()
{
    if (!undoMoveObjectListHead || !undoMoveWireListHead || !undoMoveTextListHead) return;
    for (UndoMoveWire* r = undoMoveWireListHead->Next; r != undoMoveWireListHead; r = r->Next) {
        // The chains change owner instead of being copied: the wire gets the saved one and the
        // record keeps the other, which is freed with the record.
        XYPair* points = r->Wire->Points;
        r->Wire->Points = r->Points;
        r->Points = points;
    }
    for (UndoMoveDevice* r = undoMoveObjectListHead->Next; r != undoMoveObjectListHead; r = r->Next) {
        const int32_t x = r->Device->X, y = r->Device->Y;
        r->Device->X = r->X, r->Device->Y = r->Y;
        r->X = x, r->Y = y;
    }
    for (UndoMoveText* r = undoMoveTextListHead->Next; r != undoMoveTextListHead; r = r->Next) {
        const Rect32 hit = r->Text->HitRect, draw = r->Text->DrawRect;
        r->Text->HitRect = r->HitRect, r->Text->DrawRect = r->DrawRect;
        r->HitRect = hit, r->DrawRect = draw;
    }
}

void EmptyUndoMoveLists()
{
    EmptyList(undoMoveObjectListHead, ReleaseDeviceRecord);
    EmptyList(undoMoveWireListHead, ReleaseWireRecord);
    EmptyList(undoMoveTextListHead, ReleaseTextRecord);
}

void ForgetUndoRecordsOf(const ObjList* device, const WireList* wire, const TextList* item)
{
    DropRecordsOf(undoMoveObjectListHead, device, &UndoMoveDevice::Device, ReleaseDeviceRecord);
    DropRecordsOf(undoMoveWireListHead, wire, &UndoMoveWire::Wire, ReleaseWireRecord);
    DropRecordsOf(undoMoveTextListHead, item, &UndoMoveText::Text, ReleaseTextRecord);
    if (device) ForgetDeviceReferences(device);
}

// Flags 0x5 with mask 0x4 and value 0x2 become 0x3: the masked bit goes, the new one comes and the
// rest stay. Wires take the same masks as devices although the purge tests kWireDeleted on them,
// so both deleted constants have to be the same bit.
void SetAllItemFlags(uint32_t mask, uint32_t value)
{
    if (OLHead)
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (!(d->Flags & mask)) continue;
            FollowOpenMacro(d, value);
            // A hidden device may still exist for a redo, but it must not go on receiving keys or
            // holding the mouse press.
            if (value & kFlagDeleted) ForgetDeviceReferences(d);
            d->Flags = (d->Flags & ~mask) | value;
        }
    if (WLHead)
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
            if (w->Flags & mask) w->Flags = (w->Flags & ~mask) | value;
    if (TLHead)
        for (TextList* t = TLHead->Next; t != TLHead; t = t->Next)
            if (t->Flags & mask) t->Flags = (t->Flags & ~mask) | value;
}

void PurgeDeletedItems()
{
    if (!OLHead || !WLHead || !TLHead) return;
    // Hidden macro members go only with their macro device.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Level == -1) d->Flags &= ~kFlagDeleted;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
        if (w->Level == -1) w->Flags &= ~kWireDeleted;
    for (TextList* t = TLHead->Next; t != TLHead; t = t->Next)
        if (t->Level == -1) t->Flags &= ~kFlagDeleted;

    // Everything that goes is known before anything is freed, so no link
    // is followed into a freed record.
    std::unordered_set<int32_t> deletedMacros;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if ((d->Flags & kFlagDeleted) && d->MacroId && IsMacroDevice(d)) deletedMacros.insert(d->MacroId);
    // If a macro with id 7 is deleted, level -1 items with id 7 go with it and those with id 8
    // stay. An id of 0 ties an item to no macro.
    auto memberGoes = [&](int32_t level, int32_t macroId) {
        return level == -1 && macroId && deletedMacros.count(macroId) > 0;
    };
    // Devices and wires share one set of addresses because a wire's links can lead to either.
    // Texts are not link targets here, so they are judged during their own walk, which needs just
    // their flags and the macro ids.
    std::unordered_set<const void*> going;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if ((d->Flags & kFlagDeleted) || memberGoes(d->Level, d->MacroId)) going.insert(d);
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next)
        if ((w->Flags & kWireDeleted) || memberGoes(w->Level, w->MacroId)) going.insert(w);

    // The wires that stay lose their links to what goes.
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (going.count(w)) continue;
        if (w->Join1 && going.count(w->Join1)) w->Join1 = nullptr;
        if (w->Join2 && going.count(w->Join2)) w->Join2 = nullptr;
        // The pin number is meaningful only together with its device, so both are cleared.
        if (w->Dev1 && going.count(w->Dev1)) w->Dev1 = nullptr, w->Pin1 = 0;
        if (w->Dev2 && going.count(w->Dev2)) w->Dev2 = nullptr, w->Pin2 = 0;
    }
    UnlinkAndFree(OLHead, [&](ObjList* d) { return going.count(d) > 0; }, FreeUnlinkedDevice);
    UnlinkAndFree(WLHead, [&](WireList* w) { return going.count(w) > 0; }, FreeWire);
    UnlinkAndFree(
        TLHead, [&](TextList* t) { return (t->Flags & kFlagDeleted) || memberGoes(t->Level, t->MacroId); },
        FreeTextItem);
}

void SaveClipboardForUndo()
{
    if (!undoCopyObjectListHead || !undoCopyWireListHead || !undoCopyTextListHead) return;
    FreeUndoCopies();
    if (!CopyBufDevices || !CopyBufWires || !CopyBufTexts) return;
    // Plain copies: the same names and ids, no trace buffer; the copied
    // wires point at the copied devices and at each other.
    ObjList* lastDevice = undoCopyObjectListHead;
    for (ObjList* d = CopyBufDevices->Next; d != CopyBufDevices; d = d->Next) {
        ObjList* copy = CopyDevice(d);
        // CopyLink serves as a temporary map from original to copy. A failed copy leaves null
        // there, and the wires that ended on that device then get a null end.
        d->CopyLink = copy;
        if (!copy) continue;
        copy->CopyLink = nullptr;
        // Appending at the tail keeps the buffer's order, and pointing each new item at the
        // sentinel keeps the list circular at every step.
        copy->Next = undoCopyObjectListHead;
        lastDevice->Next = copy;
        lastDevice = copy;
    }
    WireList* lastWire = undoCopyWireListHead;
    for (WireList* w = CopyBufWires->Next; w != CopyBufWires; w = w->Next) {
        WireList* copy = static_cast<WireList*>(std::malloc(sizeof(WireList)));
        w->CopyLink = copy;
        if (!copy) continue;
        *copy = *w;
        // The struct copy shares the original's point chain; a chain of its own keeps the two
        // wires from freeing the same points.
        copy->Points = CopyPoints(w->Points);
        copy->CopyLink = nullptr;
        copy->Next = undoCopyWireListHead;
        lastWire->Next = copy;
        lastWire = copy;
    }
    // A second pass is needed because a wire may join one further down the buffer, whose copy does
    // not exist while the first pass runs. Until here the copies' ends still name the originals,
    // whose CopyLink gives the replacement.
    for (WireList* w = undoCopyWireListHead->Next; w != undoCopyWireListHead; w = w->Next) {
        w->Dev1 = w->Dev1 ? static_cast<ObjList*>(w->Dev1->CopyLink) : nullptr;
        w->Dev2 = w->Dev2 ? static_cast<ObjList*>(w->Dev2->CopyLink) : nullptr;
        w->Join1 = w->Join1 ? static_cast<WireList*>(w->Join1->CopyLink) : nullptr;
        w->Join2 = w->Join2 ? static_cast<WireList*>(w->Join2->CopyLink) : nullptr;
    }
    // The map is cleared so that the buffer keeps no pointers into copies that are freed
    // separately.
    for (ObjList* d = CopyBufDevices->Next; d != CopyBufDevices; d = d->Next) d->CopyLink = nullptr;
    for (WireList* w = CopyBufWires->Next; w != CopyBufWires; w = w->Next) w->CopyLink = nullptr;
    TextList* lastText = undoCopyTextListHead;
    for (TextList* t = CopyBufTexts->Next; t != CopyBufTexts; t = t->Next) {
        TextList* copy = static_cast<TextList*>(std::malloc(sizeof(TextList)));
        if (!copy) continue;
        *copy = *t;
        copy->Text = t->Text ? DuplicateText(t->Text) : nullptr;
        copy->Next = undoCopyTextListHead;
        lastText->Next = copy;
        lastText = copy;
    }
}

void DetachAndFreeDevice(int freeIt, ObjList* device)
{
    if (!device) return;
    if (WLHead)
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Level == -1 || (w->Flags & kWireDeleted)) continue;
            // Both ends are tested independently, since a wire may start and finish on the same
            // device.
            if (w->Dev1 == device) w->Dev1 = nullptr, w->Pin1 = 0;
            if (w->Dev2 == device) w->Dev2 = nullptr, w->Pin2 = 0;
        }
    if (!freeIt) return;
    // The move records have to go first; a later undo would otherwise write coordinates into the
    // freed device.
    ForgetUndoRecordsOf(device, nullptr, nullptr);
    DeleteDevice(device);
}
