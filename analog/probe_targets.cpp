/*
 * Decides what a click in the circuit probes and which result vectors belong to it.
 * FindProbeTarget tries a wire first, then a pin end, then a device; a test point under the mouse
 * narrows the search. Wires find their vectors by node number, pins and devices by a name built
 * for them that is widened to the vectors beginning with it. A target can be found and still have
 * no names, and messageId then tells the caller what was lacking.
 */
#include "analog/probe_targets.h"

#include <cctype>
#include <cstring>

#include "analog/device_vectors.h"
#include "analog/internal_variables.h"
#include "analog/plot_host.h"
#include "analog/plot_traces.h"
#include "analog/result_records.h"
#include "digital/digital_state.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr size_t kRequestSize = 256;

// Names of kTraceNameSize characters or more would not fit a trace's name buffer with its
// terminating zero.
bool Traceable(const ResultVector* v) { return v->name && v->name[0] != '*' && std::strlen(v->name) < kTraceNameSize; }

// The first bracket followed by a digit decides: "V(12)" names node 12, while "V(12,3)" stops at
// the comma and names none. A bracket before a letter, as in "I(R1)", is passed over.
bool NamesNode(const char* name, int node)
{
    for (const char* open = std::strchr(name, '('); open; open = std::strchr(open + 1, '(')) {
        if (!std::isdigit(static_cast<unsigned char>(open[1]))) continue;
        long value = 0;
        const char* p = open + 1;
        // Digits stop counting once the value reaches 100000000, which keeps it below 1000000000
        // and within a 32-bit long.
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            if (value < 100000000) value = value * 10 + (*p - '0');
        return *p == ')' && value == node;
    }
    return false;
}

// An empty prefix matches nothing; otherwise it would select every vector of the plot.
bool BeginsWith(const char* name, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return n > 0 && std::strlen(name) >= n && StrNICmp(name, prefix, static_cast<int>(n));
}

// A request for the variables dialog (the all-variables device or a
// subcircuit) becomes the one vector the user picks there.
void AddRequested(const ResultPlot* plot, const char* request, ProbeTarget* target)
{
    const bool dialog = std::strcmp(request, "ALL") == 0 || std::strchr(request, ',') != nullptr;
    if (!dialog) {
        if (request[0]) target->names.push_back(request);
        return;
    }
    // InternalVariablesText works both ways: it carries the request into the dialog and the chosen
    // name out of it. The name is added only if the plot has a traceable vector called exactly
    // that.
    CopyString(InternalVariablesText, request);
    if (PlotHost.OpenInternalVariables(CircuitWindowUi) != 1 || !InternalVariablesText[0]) return;
    for (const ResultVector* v = plot->vectors; v; v = v->next)
        if (Traceable(v) && std::strcmp(v->name, InternalVariablesText) == 0) target->names.push_back(v->name);
}

// A device under the point (test points passed over): its request; a
// device without one is nothing to probe.
bool ProbeDevice(const ResultPlot* plot, ProbeTarget* target)
{
    ObjList* device = nullptr;
    // Searches with copies, so the point in the target does not move to the device.
    int x = target->x, y = target->y;
    if (!ModelNotices.FindDeviceAtPoint(&x, &y, &device, kKindTestPoint)) return false;
    char request[kRequestSize];
    if (!MakeDeviceVectorList(device, request, sizeof request, plot)) return false;
    // Set before the request is resolved, so a dialog that is cancelled still counts as a device
    // found, only without names.
    target->found = true;
    AddRequested(plot, request, target);
    return true;
}

bool ProbePin(const ResultPlot* plot, int toleranceX, int toleranceY, ProbeTarget* target)
{
    ObjList* device = nullptr;
    int x = target->x, y = target->y, pin = 0, node = 0;
    if (!ModelNotices.FindPinEndAtPoint(&x, &y, -toleranceX, -toleranceY, &device, &pin, &node, nullptr))
        return false;
    target->found = true;
    target->x = x, target->y = y;
    target->messageId = IDS_NO_PIN_CURRENT;
    // GroundNode is 0 while there is none, and a node number of 0 must not pass for ground then. A
    // ground symbol counts by its kind, whatever its node.
    target->ground = (GroundNode != 0 && node == GroundNode) || (device && device->Kind == kKindGround);
    if (target->ground) return true;
    char name[kRequestSize];
    MakeDeviceVectorName(device, name, sizeof name, pin, plot);
    if (name[0]) target->names.push_back(name);
    return true;
}

// One name found for a pin or a device stands for every vector that begins
// with it.
void Widen(const ResultPlot* plot, ProbeTarget* target)
{
    if (target->names.size() != 1) return;
    // A copy, because the assignment below replaces the list that holds the name. If no vector
    // begins with it, the list ends up empty.
    const std::string name = target->names.front();
    target->names = VectorsBeginningWith(plot, name.c_str());
}

}  // namespace

std::vector<std::string> VectorsBeginningWith(const ResultPlot* plot, const char* name)
{
    std::vector<std::string> names;
    char output[kTraceNameSize];
    // A vector may carry the output form of the name instead of the plain one, so both are tried
    // as prefixes.
    MakeOutputVectorName(output, sizeof output, name, 0);
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (Traceable(v) && (BeginsWith(v->name, name) || BeginsWith(v->name, output))) names.push_back(v->name);
    return names;
}

std::vector<std::string> VectorsOfNode(const ResultPlot* plot, int node)
{
    std::vector<std::string> names;
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (Traceable(v) && NamesNode(v->name, node)) names.push_back(v->name);
    return names;
}

ProbeTarget FindProbeTarget(const ResultPlot* plot, int x, int y, int toleranceX, int toleranceY)
{
    ProbeTarget target;
    target.messageId = IDS_NO_NODE_DATA;
    target.x = x, target.y = y;
    if (!plot) return target;
    const bool onTestPoint = !SimRunning && ModelNotices.FindProbePointAtPoint(&target.x, &target.y) != nullptr;
    if (onTestPoint) {
        // On a test point the tolerance shrinks to 1 so that nearby wires are not picked up; its
        // sign is kept.
        toleranceX = toleranceX < 0 ? -1 : 1;
        toleranceY = toleranceY < 0 ? -1 : 1;
    }
    WireList* wire = nullptr;
    // The wire search gets copies, so a miss leaves the target's point as it was for the searches
    // that follow.
    int node = 0, wx = target.x, wy = target.y;
    if (ModelNotices.FindWireSegmentAtPoint(&wx, &wy, toleranceX, toleranceY, &wire, &node)) {
        target.found = true;
        target.x = wx, target.y = wy;
        target.messageId = IDS_NO_WIRE_VOLTAGE;
        target.ground = GroundNode != 0 && node == GroundNode;
        target.names = VectorsOfNode(plot, node);
        return target;
    }
    // Off any wire, a test point leads straight to the device beneath it; pins are not tried and
    // the name is not widened.
    if (onTestPoint) {
        ProbeDevice(plot, &target);
        return target;
    }
    if (ProbePin(plot, toleranceX, toleranceY, &target)) {
        Widen(plot, &target);
        return target;
    }
    // Set before the last search, so this message also stands when no device is there.
    target.messageId = IDS_NO_DEVICE_POWER;
    if (ProbeDevice(plot, &target)) Widen(plot, &target);
    return target;
}
