/*
 * Moves parts of a circuit between the circuit lists and a private buffer, and empties the circuit
 * for a new one. Cut and Copy duplicate the selection into the buffer; PlaceCopyBuffer lets the
 * user choose a spot, and MergeCopyBuffer duplicates the buffer into lists of its own before
 * splicing them into the circuit. Each copying pass leaves a CopyLink from source to copy, the
 * relink functions use those links to turn pointers at sources into pointers at copies, and the
 * links are then cleared. The lists are circular with a sentinel head, so an empty list is a head
 * that points at itself.
 */
#include "editor/copy_buffer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "analog/plot_windows.h"
#include "editor/delete_items.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "editor/test_point_names.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "library/packages.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"

// Set only while CopyDeviceList runs, when the new devices are not yet reachable from OLHead.
ObjList* PasteDeviceList = nullptr;

namespace {

// The bits a wire keeps when it goes into the buffer: bus and its bus mark.
constexpr uint32_t kWireCopyMask = 0x60;

// A zeroed sentinel linked to itself, so loops over the new list end at once. It comes from
// calloc, and the splice functions release it with free.
template <typename T>
T* NewHead()
{
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

template <typename T>
bool IsEmptyList(const T* head)
{
    return !head || head->Next == head;
}

// The fresh macro ids of one copy into the buffer: every old id of the
// selection maps to one new id, for wires and devices alike, so two
// instances selected in any order stay apart.
struct FreshIds {
    std::unordered_map<int32_t, int32_t> map;
    int32_t next = 1;
};
FreshIds Fresh;

// Call this once per cut or copy, before the wires, and not again before the devices, or the two
// would lose their common ids. With 7 the highest id in the circuit, old ids 3, 5, 3 become 8, 9,
// 8.
void StartFreshIds()
{
    Fresh.map.clear();
    int32_t highest = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) highest = d->MacroId > highest ? d->MacroId : highest;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) highest = w->MacroId > highest ? w->MacroId : highest;
    Fresh.next = highest + 1;
}

int32_t FreshIdFor(int32_t old)
{
    // Id 0 is no instance to keep apart, so it passes through unchanged.
    if (old == 0) return 0;
    auto it = Fresh.map.find(old);
    if (it != Fresh.map.end()) return it->second;
    return Fresh.map[old] = Fresh.next++;
}

bool Visible(const ObjList* d) { return d->Level != -1 && !(d->Flags & kFlagDeleted); }
bool Visible(const WireList* w) { return w->Level != -1 && !(w->Flags & kWireDeleted); }

void EmptyBuffer() { FreeCircuitLists(CopyBufWires, CopyBufDevices, CopyBufTexts); }

bool NothingSelected() { return !SelectedTexts && !SelectedWires && !SelectedDevices; }

// Wires first, so that the device copies can take over the wire ends.
void CopySelectionIntoBuffer()
{
    StartFreshIds();
    CopySelectedWires();
    CopySelectedDevices();
}

// Run-time test points in use carry one letter each.
bool IsLetteredTestPoint(const ObjList* d)
{
    // The count is checked before State[10] is read, since a device may hold fewer words.
    return d->Kind == kKindTestPoint && d->State && HeldStateWords(d) > 10 && d->State[10] != 0;
}

char NextTestPointLetter(std::vector<bool>& used)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";
    for (const char* c = kLetters; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (used[u]) continue;
        used[u] = true;
        return *c;
    }
    // The table has 51 letters, without a small z; once they are used up, every further test point
    // gets the same question mark.
    return '?';
}

// Runs while the copies are still outside the circuit's list, so the first loop sees only letters
// already in use there. With A and C taken, two pasted test points become B and D. A copy with an
// empty label keeps it.
void LetterPastedTestPoints(ObjList* pasted)
{
    std::vector<bool> used(256, false);
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (IsLetteredTestPoint(d) && d->Level == 0 && !(d->Flags & kFlagDeleted))
            used[static_cast<unsigned char>(GetLabelValue(d)[0])] = true;
    for (ObjList* d = pasted->Next; d != pasted; d = d->Next) {
        if (!IsLetteredTestPoint(d) || !GetLabelValue(d)[0]) continue;
        const char letter[2] = {NextTestPointLetter(used), '\0'};
        SetDeviceStrings(d, letter, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

// Each packaged copy takes its part while the copies before it count as
// part of the circuit.
void PackagePastedDevices(ObjList* pasted)
{
    bool any = false;
    for (ObjList* d = pasted->Next; d != pasted; d = d->Next) any = any || d->PackageNumber > 0;
    if (!any) return;
    ObjList* previous = pasted;
    for (ObjList* d = pasted->Next; d != pasted; previous = d, d = d->Next) {
        if (d->PackageNumber <= 0) continue;
        // For the third of copies a, b, c the circuit's list briefly runs head, a, b, old first
        // device, so AssignPackagePart sees a and b. Both links are put back afterwards, or the
        // pasted list would run on into the circuit. The first copy has nothing before it and
        // needs no splice.
        ObjList* keep = OLHead->Next;
        if (previous != pasted) {
            previous->Next = keep;
            OLHead->Next = pasted->Next;
        }
        AssignPackagePart(d);
        if (previous != pasted) {
            OLHead->Next = keep;
            previous->Next = d;
        }
    }
}

}  // namespace

void FreeWireListItems(WireList* head)
{
    if (!head) return;
    for (WireList* w = head->Next; w != head;) {
        // The link is read before the item is freed, since it lives in the item.
        WireList* next = w->Next;
        FreeWire(w);
        w = next;
    }
    head->Next = head;
}

void FreeDeviceListItems(ObjList* head)
{
    if (!head) return;
    for (ObjList* d = head->Next; d != head;) {
        ObjList* next = d->Next;
        FreeObject(d);
        d = next;
    }
    head->Next = head;
}

void FreeCircuitLists(WireList* wires, ObjList* devices, TextList* texts)
{
    FreeWireListItems(wires);
    FreeDeviceListItems(devices);
    FreeTextList(texts);
}

bool CopyPointChain(const WireList* wire, WireList* copy, int dx, int dy)
{
    // The caller has copied the whole wire struct, so the copy still shares the source's chain
    // until this reset. On failure the part built so far hangs on the copy, ended by a null link,
    // and the caller frees it with the wire.
    copy->Points = nullptr;
    XYPair** tail = &copy->Points;
    for (const XYPair* p = wire->Points; p; p = p->Next) {
        XYPair* q = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
        if (!q) return false;
        q->X = p->X + dx, q->Y = p->Y + dy;
        *tail = q;
        tail = &q->Next;
    }
    return true;
}

// Run this exactly once per list, while the sources' CopyLinks are still set. The copies' own
// links are null, so a second run would open every join.
void RelinkWireJoins(WireList* head)
{
    for (WireList* w = head->Next; w != head; w = w->Next) {
        if (w->Join1) w->Join1 = static_cast<WireList*>(w->Join1->CopyLink);
        if (w->Join2) w->Join2 = static_cast<WireList*>(w->Join2->CopyLink);
    }
}

void RelinkWireDevices(WireList* head)
{
    for (WireList* w = head->Next; w != head; w = w->Next) {
        // An end whose device was not copied loses its pin number too, so no pin is left without a
        // device.
        if (w->Dev1 && !(w->Dev1 = static_cast<ObjList*>(w->Dev1->CopyLink))) w->Pin1 = 0;
        if (w->Dev2 && !(w->Dev2 = static_cast<ObjList*>(w->Dev2->CopyLink))) w->Pin2 = 0;
    }
}

// Takes ownership of head, which must not be used afterwards. A null head, from a copy that could
// not start, is accepted.
void SpliceWireList(WireList* head)
{
    if (!head) return;
    if (head->Next != head) {
        WireList* last = head->Next;
        while (last->Next != head) last = last->Next;
        last->Next = WLHead->Next;
        WLHead->Next = head->Next;
    }
    std::free(head);
}

void SpliceDeviceList(ObjList* head)
{
    if (!head) return;
    if (head->Next != head) {
        ObjList* last = head->Next;
        while (last->Next != head) last = last->Next;
        last->Next = OLHead->Next;
        OLHead->Next = head->Next;
    }
    std::free(head);
}

void ClearWireCopyLinks(WireList* head)
{
    for (WireList* w = head->Next; w != head; w = w->Next) w->CopyLink = nullptr;
}

void ClearDeviceCopyLinks(ObjList* head)
{
    for (ObjList* d = head->Next; d != head; d = d->Next) d->CopyLink = nullptr;
}

// The result is linked into no list, and the caller owns it. Null means memory ran out, with the
// partial copy already freed.
ObjList* CopyDeviceForBuffer(const ObjList* source, int macroId, int mode)
{
    ObjList* copy = CopyDevice(source);
    if (!copy) return nullptr;
    copy->CopyLink = nullptr;
    copy->MacroId = macroId;
    copy->Flags &= kFlagCopyMask;
    // The data bytes of memories and sequencers travel with the copy.
    if (const int bytes = HeldDataBytes(source)) {
        // The copy gets a block of its own, so freeing either device leaves the other's bytes
        // intact.
        copy->DataBytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
        if (!copy->DataBytes) {
            FreeObject(copy);
            return nullptr;
        }
        std::memcpy(copy->DataBytes, source->DataBytes, static_cast<size_t>(bytes));
        copy->DataBytesSize = bytes;
    }
    switch (copy->Kind) {
    case kKindProbe:
        AssignTestPointName(mode, copy);
        // The new trace goes in right behind the list head. If it cannot be made, the probe copy
        // still stands without one.
        if (mode == 1 && TraceListHead) {
            if (TraceBuffer* trace = NewTraceBuffer()) {
                trace->Next = TraceListHead->Next;
                TraceListHead->Next = trace;
            }
        }
        break;
    case kKindScope:
        AssignTestPointName(mode, copy);
        break;
    default:
        break;
    }
    return copy;
}

// Expects an emptied buffer: the relink at the end covers every wire in it, and wires left from
// earlier would lose their joins. When memory runs out, the wires copied so far stay. Device ends
// still point at circuit devices until CopySelectedDevices relinks them.
void CopySelectedWires()
{
    for (SelectionNode* n = SelectedWires; n; n = n->Next) {
        WireList* s = static_cast<WireList*>(n->Item);
        WireList* c = static_cast<WireList*>(std::malloc(sizeof(WireList)));
        if (!c) break;
        *c = *s;
        c->Flags = s->Flags & kWireCopyMask;
        c->CopyLink = nullptr;
        if (!CopyPointChain(s, c, 0, 0)) {
            FreeWire(c);
            break;
        }
        c->MacroId = FreshIdFor(s->MacroId);
        s->CopyLink = c;
        // Adding at the front reverses the order; CopyWireList reverses it again on a paste.
        c->Next = CopyBufWires->Next;
        CopyBufWires->Next = c;
    }
    RelinkWireJoins(CopyBufWires);
    for (SelectionNode* n = SelectedWires; n; n = n->Next) static_cast<WireList*>(n->Item)->CopyLink = nullptr;
}

void CopySelectedDevices()
{
    // Devices are appended behind the last one, so the buffer keeps the order of the selection.
    ObjList* last = CopyBufDevices;
    while (last->Next != CopyBufDevices) last = last->Next;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* s = static_cast<ObjList*>(n->Item);
        if (s->Flags & kFlagDeleted) continue;
        ObjList* c = CopyDeviceForBuffer(s, FreshIdFor(s->MacroId), 0);
        if (!c) break;
        s->CopyLink = c;
        c->Next = CopyBufDevices;
        last->Next = c;
        last = c;
    }
    // Every buffer wire now ends on a buffer device or nowhere.
    RelinkWireDevices(CopyBufWires);
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) static_cast<ObjList*>(n->Item)->CopyLink = nullptr;
}

// Wires are copied and erased before the devices are touched. The buffer wires go on pointing at
// circuit devices until CopySelectedDevices has relinked them, so those devices may be erased only
// after that.
bool CutSelection()
{
    if (NothingSelected()) return false;
    void* previous = Ui.SetCursorShape(kUiCursorWait);
    SetCircuitModified();
    SetUndoState(kUndoCut);
    EmptyBuffer();
    // Asked for while the selection is still whole, since the steps below take its items out of
    // the circuit.
    EditorWindow.CopyToClipboard(2, 0, 0);
    CutTextItems(&SelectedTexts, CopyBufTexts);
    StartFreshIds();
    CopySelectedWires();
    EraseSelectedWires();
    CopySelectedDevices();
    EraseSelectedDevices();
    Ui.RestoreCursor(previous);
    return true;
}

// Unlike a cut, this leaves the circuit's modified mark alone and duplicates the texts instead of
// moving them.
bool CopySelection()
{
    if (NothingSelected()) return false;
    void* previous = Ui.SetCursorShape(kUiCursorWait);
    SetUndoState(kUndoCopy);
    EmptyBuffer();
    CopyTextList(SelectedTexts, CopyBufTexts);
    CopySelectionIntoBuffer();
    EditorWindow.CopyToClipboard(2, 0, 0);
    Ui.RestoreCursor(previous);
    return true;
}

void PlaceCopyBuffer()
{
    int result = 0;
    do {
        if (IsEmptyList(CopyBufTexts) && IsEmptyList(CopyBufDevices) && IsEmptyList(CopyBufWires)) return;
        ClearSelection();
        int x = 0, y = 0;
        uint32_t orientation = 0;
        EditorWindow.DragPlacement(nullptr, &result, &x, &y, &orientation);
        // Only a placement with result 1 touches the undo state and the modified mark; any other
        // result ends the loop with the circuit's lists as they were.
        if (result == 1) {
            SetUndoState(kUndoPaste);
            SetCircuitModified();
            PasteTextItems(CopyBufTexts, TLHead, x, y, 0, 0);
            MergeCopyBuffer(CopyBufWires, CopyBufDevices, x, y, 0, 0);
        }
        // Waits for the release, so the press that placed this copy is not still down when the
        // next placement begins.
        if (RepeatOn) EditorWindow.WaitButtonUp();
    } while (result == 1 && RepeatOn);
}

WireList* CopyWireList(WireList* source, int x, int y, int ox, int oy, bool draw, bool paste)
{
    WireList* head = NewHead<WireList>();
    if (!head) return nullptr;
    // With scroll 100, x 40 and ox 10, every point moves by 130.
    const int dx = CircuitScrollX + x - ox, dy = CircuitScrollY + y - oy;
    for (WireList* s = source->Next; s != source; s = s->Next) {
        WireList* c = static_cast<WireList*>(std::malloc(sizeof(WireList)));
        // Running out of memory ends the loop but still returns the wires copied so far; only a
        // missing sentinel gives null.
        if (!c) break;
        *c = *s;
        c->CopyLink = nullptr;
        if (!CopyPointChain(s, c, dx, dy)) {
            FreeWire(c);
            break;
        }
        if (paste) c->Flags |= kWirePasted;
        s->CopyLink = c;
        c->Next = head->Next;
        head->Next = c;
        if (draw && Visible(c)) DrawWire(c, kDrawUnlit);
    }
    return head;
}

ObjList* CopyDeviceList(ObjList* source, int x, int y, int ox, int oy, bool draw, bool paste)
{
    ObjList* head = NewHead<ObjList>();
    if (!head) return nullptr;
    PasteDeviceList = head;
    const int dx = CircuitScrollX + x - ox, dy = CircuitScrollY + y - oy;
    ObjList* last = head;
    for (ObjList* s = source->Next; s != source; s = s->Next) {
        // A paste keeps the buffer's macro id here; RenumberPastedMacroIds moves it later, once
        // all copies exist.
        ObjList* c = paste ? CopyDeviceForBuffer(s, s->MacroId, 1) : CopyDevice(s);
        if (!c) break;
        c->CopyLink = nullptr;
        if (paste) c->Flags |= kFlagPasted;
        c->X += dx, c->Y += dy;
        s->CopyLink = c;
        c->Next = head;
        last->Next = c;
        last = c;
    }
    // Parts and letters are settled before the drawing below, so the devices appear with their
    // final names.
    if (paste) {
        PackagePastedDevices(head);
        LetterPastedTestPoints(head);
    }
    if (draw)
        for (ObjList* c = head->Next; c != head; c = c->Next)
            if (Visible(c)) EditorWindow.DrawDevice(c, kDrawNormal);
    PasteDeviceList = nullptr;
    return head;
}

// Must run before the splice, or the pasted ids would count towards the highest. One common shift
// keeps items of an instance together: with 7 the highest in the circuit, pasted ids 3 and 5
// become 8 and 10. An item with id 0 makes the lowest 0, so the shift is then 8 and gives 11 and
// 13, while the 0 stays.
void RenumberPastedMacroIds(WireList* wires, ObjList* devices)
{
    int32_t highest = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) highest = d->MacroId > highest ? d->MacroId : highest;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) highest = w->MacroId > highest ? w->MacroId : highest;
    int32_t lowest = 32700;
    for (ObjList* d = devices->Next; d != devices; d = d->Next) lowest = d->MacroId < lowest ? d->MacroId : lowest;
    for (WireList* w = wires->Next; w != wires; w = w->Next) lowest = w->MacroId < lowest ? w->MacroId : lowest;
    if (lowest > highest) return;
    const int32_t shift = highest - lowest + 1;
    for (ObjList* d = devices->Next; d != devices; d = d->Next)
        if (d->MacroId) d->MacroId += shift;
    for (WireList* w = wires->Next; w != wires; w = w->Next)
        if (w->MacroId) w->MacroId += shift;
}

void MergeCopyBuffer(WireList* wires, ObjList* devices, int x, int y, int ox, int oy)
{
    WireList* newWires = CopyWireList(wires, x, y, ox, oy, true, true);
    ObjList* newDevices = CopyDeviceList(devices, x, y, ox, oy, true, true);
    if (newWires && newDevices) {
        RenumberPastedMacroIds(newWires, newDevices);
        // Both relinks need the CopyLinks that the two list copies left on the buffer's items, so
        // those are cleared only further down.
        RelinkWireJoins(newWires);
        RelinkWireDevices(newWires);
    } else if (newWires) {
        // Without the device copies no wire may keep a buffer device.
        for (WireList* w = newWires->Next; w != newWires; w = w->Next) w->Dev1 = w->Dev2 = nullptr;
        RelinkWireJoins(newWires);
    }
    // Looked up now, because the splice frees the sentinel that this loop needs to find its end.
    bool probe = false;
    if (newDevices)
        for (ObjList* d = newDevices->Next; d != newDevices; d = d->Next)
            probe = probe || (d->Kind == kKindProbe && Visible(d));
    SpliceDeviceList(newDevices);
    SpliceWireList(newWires);
    // The buffer outlives this paste, so its items must not keep links to circuit items that may
    // be freed later.
    ClearDeviceCopyLinks(devices);
    ClearWireCopyLinks(wires);
    if (probe) EditorWindow.RefreshWaveWindow();
}

namespace {
// The entry names of the buffer's devices while the library is read again.
std::unordered_map<const ObjList*, std::string> BufferEntryNames;
}  // namespace

// Keeps the names as strings of its own, because the entries the devices point at may be gone
// after the reading. The devices' addresses are the keys, so the buffer must not change before
// RelinkCopyBufferToLibrary.
void NoteCopyBufferEntries()
{
    BufferEntryNames.clear();
    if (!CopyBufDevices) return;
    for (ObjList* d = CopyBufDevices->Next; d != CopyBufDevices; d = d->Next)
        BufferEntryNames[d] = d->Lib ? d->Lib->Name : "";
}

void RelinkCopyBufferToLibrary()
{
    if (!CopyBufDevices || !CopyBufWires) return;
    for (ObjList* prev = CopyBufDevices; prev->Next != CopyBufDevices;) {
        ObjList* d = prev->Next;
        auto it = BufferEntryNames.find(d);
        // Stays null for a device without a noted name, with no match or with no library at all,
        // and such a device is removed below.
        ObjLib* entry = nullptr;
        if (it != BufferEntryNames.end() && !it->second.empty() && ObjLibHead)
            for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead && !entry; e = e->Next)
                if (CompareNames(e->Name, it->second.c_str()) == 0) entry = e;
        if (entry) {
            d->Lib = entry;
            prev = d;
            continue;
        }
        // Wire ends are opened before the device is freed, or they would point at released memory.
        // prev stays where it is, since its next device is now a new one.
        for (WireList* w = CopyBufWires->Next; w != CopyBufWires; w = w->Next) {
            if (w->Dev1 == d) w->Dev1 = nullptr, w->Pin1 = 0;
            if (w->Dev2 == d) w->Dev2 = nullptr, w->Pin2 = 0;
        }
        prev->Next = d->Next;
        FreeObject(d);
    }
    BufferEntryNames.clear();
    // The undo copies of the buffer point at the old entries as well.
    FreeCircuitLists(undoCopyWireListHead, undoCopyObjectListHead, undoCopyTextListHead);
}

void ClearWorkArea()
{
    void* previous = Ui.SetCursorShape(kUiCursorWait);
    CircuitScrollX = CircuitScrollY = 0;
    ModelNotices.EndTextEdit();
    // The selections go first, because their nodes point at the items that are freed below.
    ClearSelectedDevices(true);
    ClearSelectedWires(true);
    ClearSelectedTexts();
    SetUndoState(kUndoNone);
    // Fetched before OpenMacro is cleared and the circuit freed, since the entry is needed again
    // at the end.
    ObjLib* macroEntry = OpenMacro ? OpenMacro->Lib : nullptr;
    ActiveKeypad = nullptr;
    OpenMacro = nullptr;
    FreeCircuitLists(WLHead, OLHead, TLHead);
    FreeTraceBuffers();
    MacroInstanceCounter = 0;
    ReadDepth = 0;
    ModifiedCount = 0;
    ResultsModifiedCount = 0;
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings.SpiceOptions = nullptr;
    DestroyPlotWindows();
    for (int slot = 0; slot < kSavedPlotWindowCount; ++slot) FreeSavedTraces(slot);
    ResetPlotLayouts();
    // The open macro's entry is unlinked only once the circuit's devices are gone, and the device
    // menu is then built anew.
    if (macroEntry) {
        UnlinkLibEntry(macroEntry);
        FreeDeviceMenuTree(&DeviceMenuTree);
        DeviceMenuTree = LoadDeviceDatabase(MainWindowUi);
    }
    Ui.RestoreCursor(previous);
}
