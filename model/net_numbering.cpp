// UpdateNodeNumbers and the floods it numbers nets with. The floods walk an
// index of who touches whom, built once per run, so numbering grows with the
// size of the circuit and never with the square of it.
#include "model/device_kinds.h"
#include "model/net_numbering.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering_internal.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

int NodeCounter = 2;
int GroundNode = 0;
int PowerNodes[kMaxPowerNodes];
int PowerNodeCount = 0;

namespace {

// A name list stops taking names before it reaches this many characters.
constexpr size_t kNameListLimit = 8192;
constexpr int kBusNameWord = 10;
constexpr int kBusNameLength = 8;
constexpr int kReleaseWord = 16;
constexpr int kPullInWord = 17;

bool IsSwitchKind(int kind)
{
    return kind == kKindLogicSwitch || kind == kKindSpdtSwitch || kind == kKindSpstSwitch ||
           kind == kKindPushButtonOpen || kind == kKindPushButtonClosed || kind == kKindSpdtPushButton;
}
bool IsRelayKind(int kind) { return kind >= kKindLadderRelayCoil && kind <= kKindPolarImpulseRelay; }
bool IsContactKind(int kind) { return kind >= kKindLadderContacts && kind <= kKindUprightSpdtContacts; }
bool IsBusConnectorKind(int kind) { return kind == kKindInputConnector || kind == kKindOutputConnector; }

// Fixed-place words (bus names, relay times, pull words) may lie past the
// pins the device counts but never past what it holds.
bool HasWord(const ObjList* device, int index)
{
    return index >= 0 && index < HeldStateWords(device);
}

int ElementClassOf(const ObjList* device) { return device->Lib ? device->Lib->ElementClass : 0; }

// A device's connectable pins, from pin 1 to the first pin that is not
// connectable or is marked -99.
template <typename Visit>
void ForEachConnectablePin(ObjList* device, Visit visit)
{
    const ObjLib* entry = device->Lib;
    if (!entry || !entry->Pins || !device->State) return;
    for (int pin = 1; pin < device->StateCount; ++pin) {
        if (pin >= entry->PinCount || !PinIsConnectable(entry->Pins[pin].Direction)) return;
        if (StateWord(device, pin, -99) == -99) return;
        visit(pin);
    }
}

// The 8-character name of a bus-name connector, one character in the low
// byte of each of its words from 10.
std::string BusNameOf(const ObjList* device)
{
    std::string name;
    for (int i = 0; i < kBusNameLength; ++i) {
        const int word = kBusNameWord + i;
        if (!HasWord(device, word)) break;
        const char c = static_cast<char>(device->State[word] & 0xff);
        if (c == '\0') break;
        name += c;
    }
    return name;
}

// A list of names that takes each name once and stops short of its limit;
// each name costs its length and one separator.
struct NameList {
    std::vector<std::string> names;
    size_t length = 0;
    void Add(const std::string& name)
    {
        if (name.empty()) return;
        if (std::find(names.begin(), names.end(), name) != names.end()) return;
        if (length + name.size() + 1 >= kNameListLimit) return;
        names.push_back(name);
        length += name.size() + 1;
    }
};

// ---- The connectivity index ---------------------------------------------

struct PinKey {
    const ObjList* device;
    int pin;
    bool operator==(const PinKey& o) const { return device == o.device && pin == o.pin; }
};
struct PinKeyHash {
    size_t operator()(const PinKey& k) const
    {
        return std::hash<const void*>()(k.device) ^ (static_cast<size_t>(k.pin) * 0x9e3779b97f4a7c15ull);
    }
};

// Wires of one meeting point, and the flood that last spread through it: a
// point is spread once per flood however many of its wires arrive there.
struct Bucket {
    std::vector<WireList*> wires;
    long long spreadBy = -1;
};

struct NamedEnd {
    WireList* wire;
    int kind;
};

struct NetIndex {
    std::unordered_map<PinKey, Bucket, PinKeyHash> atPin;
    std::unordered_map<uint64_t, Bucket> onBusLine;  // bus number and line
    std::unordered_map<const WireList*, std::vector<WireList*>> joinedTo;
    std::unordered_map<std::string, std::vector<NamedEnd>> supplyEnds;
    std::unordered_map<std::string, std::vector<NamedEnd>> busNameEnds;
    long long floods = 0;
};

uint64_t BusLineKey(int bus, int line)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(bus)) << 32) | static_cast<uint32_t>(line);
}

void IndexEnd(NetIndex& index, WireList* wire, ObjList* device, int pin, WireList* join)
{
    if (device) {
        index.atPin[PinKey{device, pin}].wires.push_back(wire);
        if (IsSupplyKind(device->Kind) && device->BusDataText) {
            const char* name = DeviceText(device, device->BusDataText);
            if (*name) index.supplyEnds[name].push_back(NamedEnd{wire, device->Kind});
        }
        if (IsBusConnectorKind(device->Kind)) {
            const std::string name = BusNameOf(device);
            if (!name.empty()) index.busNameEnds[name].push_back(NamedEnd{wire, device->Kind});
        }
    }
    if (join) {
        index.joinedTo[join].push_back(wire);
        if (join->Flags & kWireBus) index.onBusLine[BusLineKey(join->Pin1, pin)].wires.push_back(wire);
    }
}

void BuildNetIndex(NetIndex& index)
{
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        IndexEnd(index, w, w->Dev1, w->Pin1, w->Join1);
        IndexEnd(index, w, w->Dev2, w->Pin2, w->Join2);
    }
}

NetIndex* ActiveIndex = nullptr;

struct FloodItem {
    WireList* wire;
    int skipBus;
};

void PushUnnumbered(std::vector<FloodItem>& stack, WireList* wire, int skipBus)
{
    if (wire && wire->Node == 0) stack.push_back(FloodItem{wire, skipBus});
}

void SpreadBucket(std::vector<FloodItem>& stack, Bucket* bucket, long long flood, int skipBus)
{
    if (!bucket || bucket->spreadBy == flood) return;
    bucket->spreadBy = flood;
    for (WireList* w : bucket->wires) PushUnnumbered(stack, w, skipBus);
}

Bucket* FindBucket(NetIndex& index, const ObjList* device, int pin)
{
    auto it = index.atPin.find(PinKey{device, pin});
    return it == index.atPin.end() ? nullptr : &it->second;
}

Bucket* FindBusLine(NetIndex& index, int bus, int line)
{
    auto it = index.onBusLine.find(BusLineKey(bus, line));
    return it == index.onBusLine.end() ? nullptr : &it->second;
}

// The explicit stack lets a chain of any length flood without deepening the
// call stack.
void Flood(NetIndex& index, std::vector<FloodItem>& stack)
{
    const long long flood = ++index.floods;
    while (!stack.empty()) {
        const FloodItem item = stack.back();
        stack.pop_back();
        WireList* wire = item.wire;
        if (wire->Node != 0) continue;
        wire->Node = NodeCounter;
        ObjList* devices[2] = {wire->Dev1, wire->Dev2};
        WireList* joins[2] = {wire->Join1, wire->Join2};
        const int pins[2] = {wire->Pin1, wire->Pin2};
        for (int end = 0; end < 2; ++end) {
            if (!devices[end]) continue;
            SetPinNode(devices[end], pins[end], NodeCounter);
            SpreadBucket(stack, FindBucket(index, devices[end], pins[end]), flood, 0);
        }
        for (int end = 0; end < 2; ++end) {
            WireList* join = joins[end];
            if (!join) continue;
            if (join->Flags & kWireBus) {
                if (join->Pin1 != item.skipBus)
                    SpreadBucket(stack, FindBusLine(index, join->Pin1, pins[end]), flood, join->Pin1);
            } else {
                PushUnnumbered(stack, join, 0);
            }
        }
        auto joined = index.joinedTo.find(wire);
        if (joined != index.joinedTo.end())
            for (WireList* w : joined->second) PushUnnumbered(stack, w, 0);
    }
}

// Runs a flood on the run's index, or on one built for this call alone.
template <typename Seed>
void FloodWithIndex(Seed seed)
{
    NetIndex local;
    NetIndex* index = ActiveIndex;
    if (!index) {
        BuildNetIndex(local);
        index = &local;
    }
    std::vector<FloodItem> stack;
    seed(*index, stack);
    Flood(*index, stack);
}

// ---- The steps of one numbering ------------------------------------------

// Lets go of every wire end on one of the devices. The supplies a numbering
// places carry no wires, but a damaged file can bring a device marked as one
// with wires on it: no wire may keep pointing at it once it is freed.
void DetachWiresFrom(const std::vector<ObjList*>& devices)
{
    if (devices.empty()) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (std::find(devices.begin(), devices.end(), w->Dev1) != devices.end()) w->Dev1 = nullptr;
        if (std::find(devices.begin(), devices.end(), w->Dev2) != devices.end()) w->Dev2 = nullptr;
    }
}

// Deletes the hidden supplies of the last run, clears package numbers of
// single-part devices and tells whether training faults apply.
bool CleanUpLastRun()
{
    bool faulty = false;
    std::vector<ObjList*> hidden;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Status & kStatusHiddenSupply) hidden.push_back(d);
    }
    DetachWiresFrom(hidden);
    for (ObjList* d = OLHead->Next; d != OLHead;) {
        ObjList* next = d->Next;
        if (d->Status & kStatusHiddenSupply) {
            DeleteDevice(d);
        } else {
            if (AnalogMode == 0 && !(d->Flags & kFlagDeleted) && (d->Status & kStatusTrainingFaults))
                faulty = true;
            if (d->PartsPerPackage < 2) d->PackageNumber = 0;
        }
        d = next;
    }
    return faulty;
}

// Hidden power and ground devices guarantee the nets that fault ties use.
void PlaceHiddenSupplies()
{
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) {
        if (!IsSupplyKind(e->Kind)) continue;
        ObjList* device = NewObject(e, 0, 0, 0);
        if (!device) continue;
        device->Level = -1;
        device->Status = kStatusHiddenSupply;
    }
}

// Release and pull-in times: after a letter, '=' and a digit, the number n
// gives n - 1 ticks for 1 to 14, 13 above, 0 for 0.
void ReadRelayTimes(ObjList* relay)
{
    if (!HasWord(relay, kPullInWord)) return;
    relay->State[kReleaseWord] = 0;
    relay->State[kPullInWord] = 0;
    if (!relay->SpiceDataText) return;
    const char* text = DeviceText(relay, relay->SpiceDataText);
    for (size_t i = 0; text[i] && text[i + 1]; ++i) {
        if (text[i + 1] != '=' || text[i + 2] < '0' || text[i + 2] > '9') continue;
        const long n = std::strtol(text + i + 2, nullptr, 10);
        const int ticks = n > 14 ? 13 : (n >= 1 ? static_cast<int>(n) - 1 : 0);
        if (text[i] == 'P' || text[i] == 'p') relay->State[kPullInWord] = ticks;
        if (text[i] == 'R' || text[i] == 'r') relay->State[kReleaseWord] = ticks;
    }
}

struct KindAndName {
    int kind;
    std::string name;
    bool operator==(const KindAndName& o) const { return kind == o.kind && name == o.name; }
};
struct KindAndNameHash {
    size_t operator()(const KindAndName& k) const
    {
        return std::hash<std::string>()(k.name) ^ static_cast<size_t>(k.kind);
    }
};

// Element classes, switch and relay groups, the name lists and cleared pins.
void FirstDevicePass(NameList& supplyNames, NameList& busNames)
{
    int groupCounter = 0;
    std::unordered_map<KindAndName, int, KindAndNameHash> switchGroups;
    std::unordered_map<std::string, std::vector<ObjList*>> contactsByDescription;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (IsContactKind(d->Kind) && d->DescriptionText)
            contactsByDescription[DeviceText(d, d->DescriptionText)].push_back(d);

    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Lib) d->Lib->ElementClass = 0;
    }
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        const int kind = d->Kind;
        if (IsSwitchKind(kind) && d->PackageNumber == 0) {
            const char* label = GetLabelValue(d);
            if (*label) {
                auto found = switchGroups.emplace(KindAndName{kind, label}, groupCounter - 1);
                if (found.second) --groupCounter;
                d->PackageNumber = found.first->second;
            }
        }
        if ((kind == kKindMacro || kind == kKindModelDevice) && d->Lib) d->Lib->ElementClass = SpiceKindOfDesignator(d);
        if (IsSupplyKind(kind) && d->BusDataText) supplyNames.Add(DeviceText(d, d->BusDataText));
        if (IsBusConnectorKind(kind)) busNames.Add(BusNameOf(d));
        if (IsRelayKind(kind) && d->PackageNumber == 0 && d->DescriptionText &&
            *DeviceText(d, d->DescriptionText)) {
            const int group = --groupCounter;
            d->PackageNumber = group;
            auto contacts = contactsByDescription.find(DeviceText(d, d->DescriptionText));
            if (contacts != contactsByDescription.end())
                for (ObjList* c : contacts->second)
                    if (c->PackageNumber == 0) c->PackageNumber = group;
            ReadRelayTimes(d);
        }
        ForEachConnectablePin(d, [d](int pin) { d->State[pin] = 0; });
    }
}

// Logic switches go first and two-pin resistors last: the simulator
// evaluates devices in list order.
void ReorderDevices()
{
    std::vector<ObjList*> first, middle, last;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Kind == kKindLogicSwitch)
            first.push_back(d);
        else if (ElementClassOf(d) == kElementClassResistor)
            last.push_back(d);
        else
            middle.push_back(d);
    }
    ObjList* tail = OLHead;
    for (auto* group : {&first, &middle, &last})
        for (ObjList* d : *group) {
            tail->Next = d;
            tail = d;
        }
    tail->Next = OLHead;
}

void ResetWireNodes()
{
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) w->Node = (w->Flags & kWireBus) ? 1 : 0;
    NodeCounter = 2;
    PowerNodeCount = 0;
    PowerNodes[0] = 0;
    GroundNode = 0;
}

// All power or ground symbols of one name share one node.
void NumberSupplyNets(NetIndex& index, const NameList& names)
{
    for (const std::string& name : names.names) {
        auto ends = index.supplyEnds.find(name);
        if (ends == index.supplyEnds.end()) continue;
        bool flooded = false;
        bool onGround = false;
        for (const NamedEnd& end : ends->second) {
            if (end.kind == kKindGround) onGround = true;
            if (end.wire->Node != 0) continue;
            FloodFillNet(end.wire, 0);
            flooded = true;
        }
        if (flooded && onGround && GroundNode == 0 && name == "GND;") GroundNode = NodeCounter;
        if (flooded) ++NodeCounter;
    }
}

// Connectors of one bus name share a node; a net already numbered lends its
// node to the others.
void NumberBusNameNets(NetIndex& index, const NameList& names)
{
    for (const std::string& name : names.names) {
        auto ends = index.busNameEnds.find(name);
        if (ends == index.busNameEnds.end()) continue;
        const int before = NodeCounter;
        bool borrowed = false;
        for (const NamedEnd& end : ends->second)
            if (end.wire->Node != 0) {
                NodeCounter = end.wire->Node;
                borrowed = true;
                break;
            }
        bool flooded = false;
        for (const NamedEnd& end : ends->second) {
            if (end.wire->Node != 0) continue;
            FloodFillNet(end.wire, 0);
            flooded = true;
        }
        if (borrowed)
            NodeCounter = before;
        else if (flooded)
            ++NodeCounter;
    }
}

void NumberRemainingNets()
{
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Node != 0) continue;
        FloodFillNet(w, 0);
        ++NodeCounter;
    }
}

// A fresh node for an open pin, floating in every row of the state table.
// False when the table cannot grow to hold it.
bool NewFloatingNode(int* node)
{
    if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
    *node = NodeCounter++;
    ModelNotices.NodeLevelKnown(*node, 2);
    return true;
}

bool OpenPinGoesUnmarked(const ObjList* device, int pin)
{
    if (device->Kind == kKindMultimeter) return pin == 2 || pin == 3;
    if (device->Kind != kKindLadderContacts) return false;
    const char* name = device->Lib ? device->Lib->Name : device->Name;
    const size_t length = strnlen(name, kNameSize);
    if (length < 2) return false;
    const char letter = name[length - 2];
    return (letter == 'D' && pin == 2) || (letter == 'E' && pin == 3);
}

void AddPowerNode(int node)
{
    for (int i = 0; i < PowerNodeCount; ++i)
        if (PowerNodes[i] == node) return;
    if (PowerNodeCount < kMaxPowerNodes) PowerNodes[PowerNodeCount++] = node;
}

// Open pins get nets of their own; supplies collect the power and ground
// nodes. False when the state table could not grow.
bool SecondDevicePass()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        d->Status &= ~kStatusUnconnectedPin;
        switch (d->Kind) {
        case kKindProbe: case kKindInputConnector: case kKindOutputConnector: case kKindTerminal: case kKindScope:
            if (HasWord(d, 1) && d->State[1] == 0) d->Status |= kStatusUnconnectedPin;
            break;
        case kKindPower:
            if (!HasWord(d, 1)) break;
            if (d->State[1] >= 1) {
                AddPowerNode(d->State[1]);
            } else if (PowerNodeCount > 0) {
                d->State[1] = PowerNodes[0];
            } else {
                if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
                PowerNodes[0] = NodeCounter++;
                PowerNodeCount = 1;
                d->State[1] = PowerNodes[0];
                d->Status |= kStatusUnconnectedPin;
            }
            break;
        case kKindGround:
            if (!HasWord(d, 1) || d->State[1] != 0) break;
            if (GroundNode == 0) {
                if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
                GroundNode = NodeCounter++;
            }
            d->State[1] = GroundNode;
            d->Status |= kStatusUnconnectedPin;
            break;
        default: {
            bool ok = true;
            ForEachConnectablePin(d, [&](int pin) {
                if (!ok || d->State[pin] != 0) return;
                int node = 0;
                ok = NewFloatingNode(&node);
                if (!ok) return;
                d->State[pin] = node;
                if (!OpenPinGoesUnmarked(d, pin)) d->Status |= kStatusUnconnectedPin;
            });
            if (!ok) return false;
            break;
        }
        }
    }
    return true;
}

// Words 3 and 4 of a two-pin resistor: +1 where that pin pulls toward
// power, -1 toward ground; a resistor between power and ground pulls
// neither way.
void SetPullWords()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (ElementClassOf(d) != kElementClassResistor || !HasWord(d, 4)) continue;
        int32_t* s = d->State;
        s[3] = 0;
        s[4] = 0;
        for (int i = 0; i < PowerNodeCount; ++i) {
            if (PowerNodes[i] == s[1]) {
                s[3] = 1;
                break;
            }
            if (PowerNodes[i] == s[2]) {
                s[4] = 1;
                break;
            }
        }
        if (GroundNode == 0) continue;
        if (s[1] == GroundNode) {
            if (s[4] == 1)
                s[4] = 0;
            else
                s[3] = -1;
        } else if (s[2] == GroundNode) {
            if (s[3] == 1)
                s[3] = 0;
            else
                s[4] = -1;
        }
    }
}

std::vector<int> FaultPins(const ObjList* device, const char* key)
{
    std::vector<int> pins;
    char value[kFaultTextMax + 1];
    if (!GetFaultEntry(device, key, value, sizeof value)) return pins;
    const char* p = value;
    while (*p) {
        char* end = nullptr;
        const long pin = std::strtol(p, &end, 10);
        if (end != p && pin > 0 && HasWord(device, static_cast<int>(pin))) pins.push_back(static_cast<int>(pin));
        const char* comma = std::strchr(p, ',');
        if (!comma) break;
        p = comma + 1;
    }
    return pins;
}

// Stuck-at faults tie a pin, or with the internal flag only the pin's own
// input, to a supply node.
void TieFaultPins(ObjList* device, const char* key, uint32_t internalFlag, int supply)
{
    // Without a supply net (a library with no such symbol) node 0 would cut
    // the net loose as if it were an open pin: the fault is left out.
    if (supply < 2) return;
    for (int pin : FaultPins(device, key)) {
        if (device->Status & internalFlag)
            device->State[pin] = supply;
        else
            RenumberNode(device->State[pin], supply);
    }
}

bool ApplyTrainingFaults()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!(d->Status & kStatusTrainingFaults) || !d->State) continue;
        TieFaultPins(d, "5=", kStatusInternalHigh, PowerNodes[0]);
        TieFaultPins(d, "6=", kStatusInternalLow, GroundNode);
        for (int pin : FaultPins(d, "7=")) {
            if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
            d->State[pin] = NodeCounter++;
        }
        const std::vector<int> shorted = FaultPins(d, "8=");
        for (size_t i = 1; i < shorted.size(); ++i)
            RenumberNode(d->State[shorted[i]], d->State[shorted[0]]);
    }
    return true;
}

void ReportNoMemory()
{
    MessageBoxId(CircuitWindowUi, IDS_NO_MEMORY_NODE_NUMBERS, kUiOk | kUiIconExclamation);
}

}  // namespace

bool PinIsConnectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

void SetPinNode(ObjList* device, int pin, int node)
{
    if (!device || pin <= 0 || !HasWord(device, pin) || device->State[pin] == node) return;
    device->State[pin] = node;
    ++PinNodeVersion;
}

void FloodFillNet(WireList* start, int skipBus)
{
    if (!start || start->Node != 0) return;
    FloodWithIndex([&](NetIndex&, std::vector<FloodItem>& stack) { PushUnnumbered(stack, start, skipBus); });
}

void FloodFillNetByPin(int busNumber, int lineNumber)
{
    FloodWithIndex([&](NetIndex& index, std::vector<FloodItem>& stack) {
        if (Bucket* line = FindBusLine(index, busNumber, lineNumber))
            for (WireList* w : line->wires) PushUnnumbered(stack, w, busNumber);
    });
}

void LongestSegment(const XYPair* points, int* length, int* index)
{
    *length = 0;
    *index = 0;
    if (!points || !points->Next) return;
    int segment = 0;
    for (const XYPair* p = points; p->Next; p = p->Next) {
        ++segment;
        const long long dx = std::llabs(static_cast<long long>(p->Next->X) - p->X);
        const long long dy = std::llabs(static_cast<long long>(p->Next->Y) - p->Y);
        const long long d = std::min<long long>(std::max(dx, dy), INT32_MAX);
        // The first of equally long segments wins.
        if (*index == 0 || d > *length) {
            *index = segment;
            *length = static_cast<int>(d);
        }
    }
}

int MarkLongestWirePerNode(int slots)
{
    if (slots < 1) slots = 1;
    int* best = static_cast<int*>(std::calloc(static_cast<size_t>(slots), sizeof(int)));
    WireList** bestWire = static_cast<WireList**>(std::calloc(static_cast<size_t>(slots), sizeof(WireList*)));
    if (!best || !bestWire) {
        std::free(best);
        std::free(bestWire);
        return 0;
    }
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Level == -1 || (w->Flags & kWireDeleted) || !w->Points) continue;
        w->Flags &= kWireShowsNode - 1;
        int length = 0, index = 0;
        LongestSegment(w->Points, &length, &index);
        if (w->Node < 0 || w->Node >= slots) continue;
        if (length > best[w->Node]) {
            best[w->Node] = length;
            bestWire[w->Node] = w;
            w->Flags |= static_cast<uint32_t>(index) << 12;
        }
    }
    for (int node = 0; node < slots; ++node)
        if (bestWire[node]) bestWire[node]->Flags |= kWireShowsNode;
    std::free(best);
    std::free(bestWire);
    return 1;
}

void RenumberNode(int oldNode, int newNode)
{
    if (oldNode == newNode) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Node != oldNode) continue;
        w->Node = newNode;
        SetPinNode(w->Dev1, w->Pin1, newNode);
        SetPinNode(w->Dev2, w->Pin2, newNode);
    }
}

int UpdateNodeNumbers()
{
    if (!OLHead || !WLHead || !ObjLibHead) return 0;
    const bool faulty = CleanUpLastRun();
    if (faulty) PlaceHiddenSupplies();
    ++DeviceListVersion;

    NameList supplyNames, busNames;
    FirstDevicePass(supplyNames, busNames);
    ReorderDevices();
    ResetWireNodes();

    NetIndex index;
    BuildNetIndex(index);
    ActiveIndex = &index;
    NumberSupplyNets(index, supplyNames);
    NumberBusNameNets(index, busNames);
    NumberRemainingNets();
    ActiveIndex = nullptr;

    if (!ModelNotices.NodesNumbered(NodeCounter + 1) || !SecondDevicePass()) {
        ReportNoMemory();
        return NodeCounter - 2;
    }
    SetPullWords();
    if (!MarkLongestWirePerNode(NodeCounter + 1)) {
        ReportNoMemory();
        return NodeCounter - 2;
    }
    if (faulty && !ApplyTrainingFaults()) ReportNoMemory();
    // Nodes made by faults still need their columns.
    if (!ModelNotices.NodesNumbered(NodeCounter + 1)) ReportNoMemory();
    return NodeCounter - 2;
}
