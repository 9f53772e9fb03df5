// Closed switch and relay contacts for the digital simulator: the two sides
// of a closed contact share one node until the merge is undone.
#include <vector>

#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/net_numbering_internal.h"
#include "model/records.h"

namespace {

// Masking a wire's flags with this clears bits 8 to 11 and keeps the other bits of the low word.
constexpr uint32_t kMergeKeptFlags = 0xf0ff;
constexpr int kPositionWord = 10;

// The node a closed contact merges away and the node that survives; false
// when the device has no closed contact.
bool ClosedContact(const ObjList* device, int* mergedAway, int* surviving)
{
    // The two-throw switches take part in either position because one throw is closed in each. The
    // relay and contact kinds do so only while AnalogMode is 0. A selector at 0 and a single
    // contact at any position but 1 are open.
    const int kind = device->Kind;
    const int position = StateWord(device, kPositionWord);
    bool takesPart = false;
    switch (kind) {
    case kKindSpdtSwitch: case kKindLeverSwitch: case kKindSpdtPushButton: takesPart = true; break;
    case kKindSpdtRelay: case kKindLadderContacts: case kKindSpdtContacts: case kKindUprightSpdtContacts:
        takesPart = AnalogMode == 0;
        break;
    case kKindSelector: takesPart = position != 0; break;
    case kKindSpstSwitch: case kKindPushButtonOpen: case kKindPushButtonClosed: takesPart = position == 1; break;
    default: break;
    }
    // The outputs stay untouched for an open contact, so a caller may use them only after true.
    if (!takesPart) return false;
    *surviving = StateWord(device, 1);
    // Except for the selector, word 1 survives. A two-throw kind gives up word 2 in position 1 and
    // word 3 in any other.
    if (kind == kKindSpstSwitch || kind == kKindPushButtonOpen || kind == kKindPushButtonClosed) {
        *mergedAway = StateWord(device, 2);
    } else if (kind == kKindSelector) {
        // Positions run in groups of four. Position 6 merges word 2 away and keeps word 5 + 6 % 4
        // = 7; position 4 merges word 1 away and keeps word 5.
        const int pin = position < 5 ? 1 : position < 9 ? 2 : position < 13 ? 3 : 4;
        *mergedAway = StateWord(device, pin);
        *surviving = StateWord(device, 5 + position % 4);
    } else {
        *mergedAway = StateWord(device, position == 1 ? 2 : 3);
    }
    return true;
}

bool ShowsNodeNumber(const WireList* wire)
{
    return ShowNodeNumbers && (wire->Flags & kWireShowsNode) && wire->Level != -1 &&
           !(wire->Flags & kWireDeleted);
}

// Wire and end pins must change together: ClosedContact reads the pins' state words, so a later
// contact has to find the number an earlier merge left there.
void SetWireNode(WireList* wire, int node)
{
    wire->Node = node;
    SetPinNode(wire->Dev1, wire->Pin1, node);
    SetPinNode(wire->Dev2, wire->Pin2, node);
}

// The wires of each node, so that each contact moves only its own wires.
std::vector<std::vector<WireList*>> WiresByNode()
{
    std::vector<std::vector<WireList*>> byNode;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        // A negative node cannot index the table, so such wires are left out and no merge moves
        // them.
        if (w->Node < 0) continue;
        if (static_cast<size_t>(w->Node) >= byNode.size()) byNode.resize(static_cast<size_t>(w->Node) + 1);
        byNode[static_cast<size_t>(w->Node)].push_back(w);
    }
    return byNode;
}

void MergeNode(std::vector<std::vector<WireList*>>& byNode, int mergedAway, int surviving)
{
    // A number past the end of the table belongs to no listed wire, so there is nothing to move.
    if (mergedAway == surviving || mergedAway < 0 || static_cast<size_t>(mergedAway) >= byNode.size()) return;
    std::vector<WireList*> moved;
    // The swap empties the old node's list, which leaves each listed wire under its present node
    // only.
    moved.swap(byNode[static_cast<size_t>(mergedAway)]);
    for (WireList* w : moved) {
        const bool shown = ShowsNodeNumber(w);
        // The erase comes before the change, while the wire still holds the number that is on the
        // screen. With SimTraceOn the redraw is left to DrawAllWiresNow at the end of the merge.
        if (shown) DrawWire(w, kDrawErase);
        // Only the first move saves the number. A wire taken from 5 to 3 and then to 2 keeps 5, so
        // one restore brings it all the way back.
        if (w->SavedNode == 0) w->SavedNode = w->Node;
        SetWireNode(w, surviving);
        if (shown && !SimTraceOn) DrawWire(w, kDrawNormal);
    }
    if (surviving < 0) return;
    // The resize can move the inner lists, so the reference is taken after it.
    if (static_cast<size_t>(surviving) >= byNode.size()) byNode.resize(static_cast<size_t>(surviving) + 1);
    auto& into = byNode[static_cast<size_t>(surviving)];
    into.insert(into.end(), moved.begin(), moved.end());
}

}  // namespace

void MergeSwitchNodes(int markChanged)
{
    if (!OLHead || !WLHead) return;
    // Zero in SavedNode means not moved. This reset forgets the numbers of an earlier merge, so
    // that merge must be undone before the next one if its nodes are still wanted.
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        w->SavedNode = 0;
        w->Flags &= kMergeKeptFlags;
    }
    auto byNode = WiresByNode();
    bool merged = false;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        int mergedAway = 0, surviving = 0;
        if (!ClosedContact(d, &mergedAway, &surviving)) continue;
        merged = true;
        WiresNeedFullRedraw = 1;
        MergeNode(byNode, mergedAway, surviving);
    }
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) d->Flags |= kFlagRedraw;
    // The levels of ground (0) and the power nodes (1) are reported before the wires are redrawn.
    if (SimTraceOn && merged) {
        ModelNotices.NodeLevelKnown(GroundNode, 0);
        for (int i = 0; i < PowerNodeCount; ++i) ModelNotices.NodeLevelKnown(PowerNodes[i], 1);
        DrawAllWiresNow();
    }
    RestartSimAfterClick = 0;
    if (markChanged) {
        // The restart is requested only for a running analog simulation and at least one closed
        // contact; otherwise the flag stays at the 0 set above.
        if (AnalogMode && ModelNotices.SimulationRunning() && merged) RestartSimAfterClick = 1;
        ChangedSinceRun = 1;
        SetCircuitModified();
    }
}

void RestoreSwitchNodes()
{
    if (!WLHead) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->SavedNode == 0) continue;
        const bool shown = ShowsNodeNumber(w);
        if (shown) DrawWire(w, kDrawErase);
        // The saved number goes back to the wire and its pins before it is cleared, so a second
        // call finds nothing to undo.
        SetWireNode(w, w->SavedNode);
        w->SavedNode = 0;
        if (shown) DrawWire(w, SimTraceOn ? kDrawWireLogicColours : kDrawNormal);
    }
}
