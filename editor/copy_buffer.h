// The copy buffer: a private circuit of devices, wires and text items that
// Cut and Copy fill from the selection and Paste copies back into the
// circuit at the place the user shows. Copies in either direction are deep:
// wire joins and device ends point at the copied partners (or are open when
// the partner stayed behind), macro instances get ids of their own and
// probes and test points fresh names. Clearing the work area for another
// circuit lives here too, since it is the one operation that frees the
// whole circuit; the buffer survives it.
#pragma once

struct ObjList;
struct WireList;
struct TextList;
struct XYPair;

// The device list a paste is building, while it builds it (else null).
extern ObjList* PasteDeviceList;

// Edit > Cut and Copy: false when nothing is selected.
bool CutSelection();
bool CopySelection();
// Edit > Paste: the buffer follows the pointer until a click places it
// (again and again with Repeat On).
void PlaceCopyBuffer();

void CopySelectedWires();
void CopySelectedDevices();
// One device copied for the buffer (mode 0) or for a paste (mode 1, which
// gives a probe a trace of its own).
ObjList* CopyDeviceForBuffer(const ObjList* source, int macroId, int mode);
// Adds a copy of the buffer lists to the circuit, moved by
// (scroll + x - ox, scroll + y - oy); the buffer is unchanged.
void MergeCopyBuffer(WireList* wires, ObjList* devices, int x, int y, int ox, int oy);
// New sentinel lists holding copies of every item, moved as above; each
// source item's CopyLink points at its copy until the caller clears it.
// With draw the copies are drawn, with paste they carry the pasted mark.
// Null when the sentinel cannot be made.
WireList* CopyWireList(WireList* source, int x, int y, int ox, int oy, bool draw, bool paste);
ObjList* CopyDeviceList(ObjList* source, int x, int y, int ox, int oy, bool draw, bool paste);
// Moves the macro ids of pasted items clear of every id in the circuit.
void RenumberPastedMacroIds(WireList* wires, ObjList* devices);

// Frees every item of the three lists, keeping their sentinels.
void FreeCircuitLists(WireList* wires, ObjList* devices, TextList* texts);
void FreeWireListItems(WireList* head);
void FreeDeviceListItems(ObjList* head);
// A copy of the wire's point chain moved by dx, dy, put on the new wire.
bool CopyPointChain(const WireList* wire, WireList* copy, int dx, int dy);
// Every join (device end) of the list's wires replaced by its partner's
// CopyLink: null where the partner was not copied.
void RelinkWireJoins(WireList* head);
void RelinkWireDevices(WireList* head);
// Moves the items, in order, to the front of the circuit's list and frees
// the emptied sentinel.
void SpliceWireList(WireList* head);
void SpliceDeviceList(ObjList* head);
void ClearWireCopyLinks(WireList* head);
void ClearDeviceCopyLinks(ObjList* head);

// The library is about to be read again: the buffer's devices note their
// entries' names.
void NoteCopyBufferEntries();
// The library was read again: buffer devices follow their entries by name,
// those whose entry is gone leave the buffer (their wires' ends open), and
// the undo copies of the buffer are dropped.
void RelinkCopyBufferToLibrary();

// Frees the circuit, the selections, the open macro and the results before
// a new or a loaded circuit; the copy buffer stays.
void ClearWorkArea();
