/*
 * Deletes wires and devices by erasing them from the screen and setting a deleted flag, while
 * their records stay in the lists. DeleteSelection stops the simulation and sets the undo state
 * before anything is marked, then handles texts, wires and devices, and repaints once at the end
 * if AutoRefresh is on.
 */
#include "editor/delete_items.h"

#include "digital/run_control.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"

void EraseWire(WireList* wire)
{
    if (!wire) return;
    if (wire->Level != -1 && !(wire->Flags & kWireDeleted)) DrawWire(wire, kDrawErase);
    wire->Flags = (wire->Flags & ~kWireSelected) | kWireDeleted;
    SetCircuitModified();
}

void EraseSelectedWires()
{
    for (SelectionNode* n = SelectedWires; n; n = n->Next) EraseWire(static_cast<WireList*>(n->Item));
    // The list is cleared after the loop, since the loop walks its nodes.
    ClearSelectedWires(false);
}

void EraseSelectedDevices()
{
    SetCircuitModified();
    bool probe = false;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (d->Level != -1) EditorWindow.DrawDevice(d, kDrawErase);
        d->Flags = (d->Flags | kFlagDeleted) & ~kFlagSelected;
        if (d == ActiveKeypad) ActiveKeypad = nullptr;
        probe = probe || d->Kind == kKindProbe;
    }
    ClearSelectedDevices(false);
    // Tested through the deleted flag once the loop is done, so the place of the macro's device in
    // the selection does not matter.
    if (OpenMacro && (OpenMacro->Flags & kFlagDeleted)) {
        OpenMacro->Flags |= kFlagPrivateEntry;
        OpenMacro = nullptr;
        CopyString(CircuitFileRecord.path, kUntitledCircuitName);
        UpdateWindowTitle();
    }
    // One refresh serves however many probes were deleted.
    if (probe) EditorWindow.RefreshWaveWindow();
}

void DeleteSelection()
{
    if (!SelectedTexts && !SelectedDevices && !SelectedWires) return;
    StopSimulation();
    SetUndoState(kUndoDelete);
    DeleteSelectedTexts();
    EraseSelectedWires();
    EraseSelectedDevices();
    if (AutoRefresh) {
        if (ShowNodeNumbers) UpdateNodeNumbers();
        EditorWindow.RepaintCircuit();
    }
    EditorWindow.UpdateMenus();
}
