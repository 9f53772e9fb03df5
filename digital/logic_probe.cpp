#include "digital/logic_probe.h"

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/sim_host.h"
#include "digital/trace_buffers.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
#include "model/model_state.h"

namespace {

// How far from a wire or a pin end, in circuit units, the probe still hits.
constexpr int kProbeTolerance = 3;

// The node of the wire segment, else of the pin end, at the circuit point;
// 0 when nothing with a node in the table is there.
int NodeAtPoint(int x, int y)
{
    int px = x, py = y, node = 0;
    WireList* wire = nullptr;
    if (!ModelNotices.FindWireSegmentAtPoint(&px, &py, kProbeTolerance, kProbeTolerance, &wire, &node)) {
        px = x, py = y, node = 0;
        ObjList* device = nullptr;
        int pin = 0;
        Rect32 hit{};
        if (!ModelNotices.FindPinEndAtPoint(&px, &py, kProbeTolerance, kProbeTolerance, &device, &pin, &node,
                                            &hit))
            return 0;
    }
    return node >= 1 && IsNodeInTable(node) ? node : 0;
}

}  // namespace

int ProbeCursorForNode()
{
    int x = 0, y = 0;
    if (AnalogMode || !SimHost.PointerOnCircuit(&x, &y)) return kNodeFloating;
    const int node = NodeAtPoint(x, y);
    const int level = node ? ProbeLevel(NodeStateAt(NowRow, node)) : kNodeFloating;
    SimHost.ShowProbeCursor(level);
    return level;
}

void ProbeForceNode(int x, int y)
{
    const int node = NodeAtPoint(x, y);
    if (!node) {
        SimHost.MessageBeep(0);
        return;
    }
    // The cursor shows NowRow, so the click turns round what the user sees.
    const unsigned char value = ShiftDown ? kNodeFloating
                                : ProbeLevel(NodeStateAt(NowRow, node)) == kNodeHigh ? kNodeLow
                                                                                     : kNodeHigh;
    ForcedNodeValue = value;
    ForcedNode = node;
    if (SimTraceOn) SimHost.RedrawNodeWires(node, kDrawWireLogicColours);
    SimHost.ShowProbeCursor(value);
}
