#include "editor/selection.h"

#include <cstdlib>

#include "model/model_state.h"
#include "model/records.h"

void ClearSelection()
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next)
        static_cast<ObjList*>(n->Item)->Flags &= ~kFlagSelected;
    for (SelectionNode* n = SelectedWires; n; n = n->Next)
        static_cast<WireList*>(n->Item)->Flags &= ~kWireSelected;
    FreeSelectionList(SelectedDevices);
    FreeSelectionList(SelectedWires);
    FreeSelectionList(SelectedTexts);
    SelectedDevices = SelectedWires = SelectedTexts = nullptr;
}

void SelectDeviceAt(ObjList* device)
{
    if (!device || (device->Flags & kFlagSelected)) return;
    SelectionNode* node = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    if (!node) return;
    device->Flags |= kFlagSelected;
    node->Item = device;
    node->Next = SelectedDevices;
    SelectedDevices = node;
}
