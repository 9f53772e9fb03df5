// The Edit menu's commands that turn devices and tidy wires and labels.
#include "editor/editor_seam.h"
#include "editor/label_placement.h"
#include "editor/rotate_mirror.h"
#include "editor/wire_cleanup.h"
#include "model/circuit_changes.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "shell/command_handlers.h"

namespace {

// Walks the whole selection, so an erasing and a highlighting pass can enclose a change.
void DrawSelectedDevices(int mode)
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) EditorWindow.DrawDevice(static_cast<ObjList*>(n->Item), mode);
}

}  // namespace

void RotateCommand(UiHandle, int) { RotateSelectedDevices(); }

void MirrorCommand(UiHandle, int) { MirrorSelectedDevices(); }

void StraightenWiresCommand(UiHandle, int) { StraightenSelectedWires(); }

void PlaceLabelsCommand(UiHandle, int)
{
    // With nothing selected the circuit must not be marked as modified.
    if (!SelectedDevices) return;
    // Erasing comes first, while the labels still have their old positions; after
    // PlaceDeviceLabels the old drawing could no longer be found and would stay on the screen.
    DrawSelectedDevices(kDrawErase);
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) PlaceDeviceLabels(static_cast<ObjList*>(n->Item));
    DrawSelectedDevices(kDrawHighlight);
    SetCircuitModified();
}
