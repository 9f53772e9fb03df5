// UpdateNodeNumbers and the steps of one numbering. The floods walk an index
// of who touches whom (model/net_index.h), built once per run in flat
// arrays, so numbering grows with the size of the circuit and never with the
// square of it.
#include "model/device_kinds.h"
#include "model/net_numbering.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/fetch_ahead.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_index.h"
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

// Fixed-place words (bus names, relay times, pull words) may lie past the
// pins the device counts but never past what it holds.
bool HasWord(const ObjList* device, int index)
{
    return index >= 0 && index < HeldStateWords(device);
}

// A device's connectable pins, from pin 1 to the first pin that is not
// connectable or is marked -99 (as is a word the device does not hold).
template <typename Visit>
void ForEachConnectablePin(const DeviceLook& device, Visit visit)
{
    const ObjLib* entry = device.lib;
    if (!entry || !entry->Pins || !device.state) return;
    for (int pin = 1; pin < device.stateCount; ++pin) {
        if (pin >= entry->PinCount || !PinIsConnectable(entry->Pins[pin].Direction)) return;
        if (pin >= device.heldWords || device.state[pin] == -99) return;
        visit(pin);
    }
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

// Before hidden macros are deleted: the wires that end on one of their
// members or join one of their wires let go of them. True when there was
// a hidden macro.
bool LetGoOfHiddenMacroMembers(const std::vector<ObjList*>& hidden, const std::vector<ObjList*>& kept)
{
    std::vector<int32_t> macros;
    for (const ObjList* d : hidden)
        if (IsMacroKind(d->Kind)) macros.push_back(d->MacroId);
    if (macros.empty()) return false;
    auto member = [&macros](int level, int32_t macroId) {
        return level == -1 && std::find(macros.begin(), macros.end(), macroId) != macros.end();
    };
    std::vector<ObjList*> members;
    for (ObjList* d : kept)
        if (member(d->Level, d->MacroId)) members.push_back(d);
    DetachWiresFrom(members);
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Join1 && member(w->Join1->Level, w->Join1->MacroId)) w->Join1 = nullptr;
        if (w->Join2 && member(w->Join2->Level, w->Join2->MacroId)) w->Join2 = nullptr;
    }
    return true;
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

// A labelled switch: switches of one kind and label form one group.
struct SwitchLabel {
    int kind;
    const char* label;
    uint32_t order;  // among the labelled switches, in list order
};

bool ComesBefore(const SwitchLabel& a, const SwitchLabel& b)
{
    if (a.kind != b.kind) return a.kind < b.kind;
    const int byLabel = std::strcmp(a.label, b.label);
    return byLabel != 0 ? byLabel < 0 : a.order < b.order;
}

// For each labelled switch (by order), the order of the first switch of its
// kind and label.
std::vector<uint32_t> FirstOfEachLabel(std::vector<SwitchLabel> switches)
{
    std::vector<uint32_t> first(switches.size());
    std::sort(switches.begin(), switches.end(), ComesBefore);
    for (size_t i = 0; i < switches.size(); ++i) {
        const bool opensGroup = i == 0 || switches[i].kind != switches[i - 1].kind ||
                                std::strcmp(switches[i].label, switches[i - 1].label) != 0;
        first[switches[i].order] = opensGroup ? switches[i].order : first[switches[i - 1].order];
    }
    return first;
}

// A contact with its description, the name of the relay it belongs to.
struct NamedContact {
    const char* description;
    ObjList* contact;
};

// What the first look at each device gathers for the steps after it. Each
// device's look is kept side by side with the others, so that the later
// steps go back to a device's record only when its kind asks for it.
struct FirstLook {
    std::vector<DeviceLook> devices;  // in the order of the device array
    std::vector<ObjList*> modelled;
    std::vector<NamedContact> contacts;
    std::vector<SwitchLabel> switches;
    void Clear()
    {
        devices.clear();
        modelled.clear();
        contacts.clear();
        switches.clear();
    }
};

// Relays and bus name connectors read state words of their own in the
// second walk, which clears their pins once read: the index reads a
// connector's name after that.
bool ReadsStateBeforeClearing(int kind) { return IsRelayKind(kind) || IsBusConnectorKind(kind); }

// The second walk goes to the records of these kinds only.
bool GroupedOrNamed(int kind)
{
    return IsSwitchKind(kind) || IsRelayKind(kind) || IsSupplyKind(kind) || IsBusConnectorKind(kind);
}

void ClearPins(const DeviceLook& d)
{
    ForEachConnectablePin(d, [&d](int pin) { d.state[pin] = 0; });
}

// Element classes are set back, and modelled devices, contacts and
// labelled switches gathered. The state words are left for the last walk.
void LookAtDevice(ObjList* d, FirstLook* look)
{
    const DeviceLook seen = LookOf(d);
    const int kind = seen.kind;
    look->devices.push_back(seen);
    if (d->Lib) d->Lib->ElementClass = 0;
    if ((kind == kKindMacro || kind == kKindModelDevice) && d->Lib) look->modelled.push_back(d);
    if (IsContactKind(kind) && d->DescriptionText) look->contacts.push_back({DeviceText(d, d->DescriptionText), d});
    // The second walk changes no switch's package number before its turn.
    if (IsSwitchKind(kind) && d->PackageNumber == 0) {
        const char* label = GetLabelValue(d);
        if (*label) look->switches.push_back({kind, label, static_cast<uint32_t>(look->switches.size())});
    }
}

// The parts of a device record the first look reads of every device, asked
// for ahead. Only contacts read their description, so its part of the
// record is not asked for: most devices would fetch it for nothing.
constexpr size_t kPartsLookedAt[] = {offsetof(ObjList, Kind), offsetof(ObjList, Flags), offsetof(ObjList, Status),
                                     offsetof(ObjList, Next), offsetof(ObjList, StateAlloc)};

// The walk of the first look gives each device its number for the index
// while it has the record at hand.
void LookAndNumber(ObjList* d, FirstLook* look)
{
    LookAtDevice(d, look);
    NumberDevice(d);
}

std::vector<ObjList*> CircuitDevices()
{
    std::vector<ObjList*> devices;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) devices.push_back(d);
    return devices;
}

// Deletes the hidden supplies of the last run, clears package numbers of
// single-part devices, gathers the devices kept in list order with their
// first look, and tells whether training faults apply. One walk of the
// list does it all, so that a large circuit's records are fetched once. A
// device is looked at some steps behind the walk, so that the parts of its
// record asked for when the walk reached it have arrived by then.
bool CleanUpLastRun(const std::vector<ObjList*>& lastKept, std::vector<ObjList*>* kept, FirstLook* look)
{
    bool faulty = false;
    std::vector<ObjList*> hidden;
    size_t looked = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        // Every record walked counts, as the last run's array held every
        // record of its list.
        const size_t step = kept->size() + hidden.size();
        for (const size_t part : kPartsLookedAt) {
            FetchAlongLastWalk(lastKept, step, part);
            FetchAlongList(*kept, d, part);
        }
        if (d->Status & kStatusHiddenSupply) {
            hidden.push_back(d);
            continue;
        }
        kept->push_back(d);
        if (AnalogMode == 0 && !(d->Flags & kFlagDeleted) && (d->Status & kStatusTrainingFaults)) faulty = true;
        if (d->PartsPerPackage < 2 && d->PackageNumber != 0) d->PackageNumber = 0;
        if (kept->size() > kFetchAhead) LookAndNumber((*kept)[looked++], look);
    }
    while (looked < kept->size()) LookAndNumber((*kept)[looked++], look);
    // A hidden supply is never a macro unless a damaged file made it one:
    // deleting a macro frees its members and their wires too, which the
    // walk has kept and looked at and which other wires of such a file may
    // end on, so they are let go first and the walk is made again over
    // what is left.
    const bool membersFreed = LetGoOfHiddenMacroMembers(hidden, *kept);
    if (membersFreed) DropDeviceNumbers();
    DetachWiresFrom(hidden);
    // DeleteDevice passes over a record no longer in the list by its address.
    for (ObjList* d : hidden) DeleteDevice(d);
    if (membersFreed) {
        *kept = CircuitDevices();
        look->Clear();
        for (ObjList* d : *kept) LookAtDevice(d, look);
    }
    return faulty;
}

// The devices' order group: logic switches go first and two-pin resistors
// last, since the simulator evaluates devices in list order.
uint8_t OrderGroupOf(const DeviceLook& d)
{
    return d.kind == kKindLogicSwitch ? 0 : (d.lib ? d.lib->ElementClass : 0) == kElementClassResistor ? 2 : 1;
}

// Switch and relay groups, the name lists, the pins of relays and bus name
// connectors, and each device's order group. The element classes are
// settled first, so that every device's group can be told.
void SecondLook(const std::vector<ObjList*>& devices, FirstLook& look, NameList& supplyNames, NameList& busNames,
                std::vector<uint8_t>* orderGroups)
{
    for (ObjList* d : look.modelled) d->Lib->ElementClass = SpiceKindOfDesignator(d);
    std::vector<NamedContact>& contacts = look.contacts;
    std::stable_sort(contacts.begin(), contacts.end(), [](const NamedContact& a, const NamedContact& b) {
        return std::strcmp(a.description, b.description) < 0;
    });
    const std::vector<uint32_t> firstOfLabel = FirstOfEachLabel(look.switches);
    std::vector<int> switchGroup(look.switches.size());
    size_t nextSwitch = 0;
    int groupCounter = 0;
    orderGroups->resize(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        const int kind = look.devices[i].kind;
        (*orderGroups)[i] = OrderGroupOf(look.devices[i]);
        if (!GroupedOrNamed(kind)) continue;
        ObjList* d = devices[i];
        if (IsSwitchKind(kind) && d->PackageNumber == 0 && *GetLabelValue(d)) {
            const size_t at = nextSwitch++;
            const uint32_t first = firstOfLabel[at];
            switchGroup[at] = first == at ? --groupCounter : switchGroup[first];
            d->PackageNumber = switchGroup[at];
        }
        if (IsSupplyKind(kind) && d->BusDataText) supplyNames.Add(DeviceText(d, d->BusDataText));
        if (IsBusConnectorKind(kind)) busNames.Add(BusNameOf(d));
        if (IsRelayKind(kind) && d->PackageNumber == 0 && d->DescriptionText &&
            *DeviceText(d, d->DescriptionText)) {
            const int group = --groupCounter;
            d->PackageNumber = group;
            const NamedContact key{DeviceText(d, d->DescriptionText), nullptr};
            const auto range = std::equal_range(contacts.begin(), contacts.end(), key,
                                                [](const NamedContact& a, const NamedContact& b) {
                                                    return std::strcmp(a.description, b.description) < 0;
                                                });
            for (auto c = range.first; c != range.second; ++c)
                if (c->contact->PackageNumber == 0) c->contact->PackageNumber = group;
            ReadRelayTimes(d);
        }
        if (ReadsStateBeforeClearing(kind)) ClearPins(look.devices[i]);
    }
}

// Puts the devices in the order of their groups, keeping the list's order
// within a group, in the array (and their looks) and in the list.
void ReorderDevices(std::vector<ObjList*>* devices, std::vector<DeviceLook>* looks, const std::vector<uint8_t>& group)
{
    // Groups that already follow one another leave every device in place,
    // as a list numbered before mostly has them.
    if (std::is_sorted(group.begin(), group.end())) return;
    std::vector<DeviceLook> order;
    order.reserve(looks->size());
    for (uint8_t g = 0; g < 3; ++g)
        for (size_t i = 0; i < looks->size(); ++i)
            if (group[i] == g) order.push_back((*looks)[i]);
    looks->swap(order);
    for (size_t i = 0; i < looks->size(); ++i) (*devices)[i] = (*looks)[i].device;
    ObjList* tail = OLHead;
    for (size_t i = 0; i < devices->size(); ++i) {
        if (i + kFetchAhead < devices->size()) FetchAheadToWrite(&(*devices)[i + kFetchAhead]->Next);
        tail->Next = (*devices)[i];
        tail = (*devices)[i];
    }
    tail->Next = OLHead;
}

// The counters start afresh; the wires' nodes do as the index is built.
void ResetNodeCounters()
{
    NodeCounter = 2;
    PowerNodeCount = 0;
    PowerNodes[0] = 0;
    GroundNode = 0;
}

// All power or ground symbols of one name share one node.
void NumberSupplyNets(NetIndex& index, const NameList& names)
{
    const NetGroups<NamedEnd>& groups = index.supplyEnds;
    for (size_t n = 0; n < names.names.size(); ++n) {
        const std::string& name = names.names[n];
        bool flooded = false;
        bool onGround = false;
        for (int32_t e = groups.start[n]; e < groups.start[n + 1]; ++e) {
            const NamedEnd& end = groups.members[static_cast<size_t>(e)];
            if (end.kind == kKindGround) onGround = true;
            if (index.node[static_cast<size_t>(end.wire)] != 0) continue;
            FloodFromWire(&index, end.wire, 0);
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
    const NetGroups<NamedEnd>& groups = index.busNameEnds;
    for (size_t n = 0; n < names.names.size(); ++n) {
        const int32_t first = groups.start[n], last = groups.start[n + 1];
        const int before = NodeCounter;
        bool borrowed = false;
        for (int32_t e = first; e < last; ++e) {
            const int32_t node = index.node[static_cast<size_t>(groups.members[static_cast<size_t>(e)].wire)];
            if (node != 0) {
                NodeCounter = node;
                borrowed = true;
                break;
            }
        }
        bool flooded = false;
        for (int32_t e = first; e < last; ++e) {
            const int32_t wire = groups.members[static_cast<size_t>(e)].wire;
            if (index.node[static_cast<size_t>(wire)] != 0) continue;
            FloodFromWire(&index, wire, 0);
            flooded = true;
        }
        if (borrowed)
            NodeCounter = before;
        else if (flooded)
            ++NodeCounter;
    }
}

void NumberRemainingNets(NetIndex& index)
{
    for (int32_t w = 0; w < index.listedWires; ++w) {
        if (index.node[static_cast<size_t>(w)] != 0) continue;
        FloodFromWire(&index, w, 0);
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

// A two-pin resistor holding the pull words 3 and 4.
bool HasPullWords(const DeviceLook& device)
{
    return device.lib && device.lib->ElementClass == kElementClassResistor && device.heldWords > 4;
}

// Open pins get nets of their own; supplies collect the power and ground
// nodes. The device's status is settled in *status. False when the state
// table could not grow.
bool SettlePins(const DeviceLook& d, uint32_t* status)
{
    int32_t* const state = d.state;
    const bool holdsPin1 = d.heldWords > 1;
    switch (d.kind) {
    case kKindProbe: case kKindInputConnector: case kKindOutputConnector: case kKindTerminal: case kKindScope:
        if (holdsPin1 && state[1] == 0) *status |= kStatusUnconnectedPin;
        return true;
    case kKindPower:
        if (!holdsPin1) return true;
        if (state[1] >= 1) {
            AddPowerNode(state[1]);
        } else if (PowerNodeCount > 0) {
            state[1] = PowerNodes[0];
        } else {
            if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
            PowerNodes[0] = NodeCounter++;
            PowerNodeCount = 1;
            state[1] = PowerNodes[0];
            *status |= kStatusUnconnectedPin;
        }
        return true;
    case kKindGround:
        if (!holdsPin1 || state[1] != 0) return true;
        if (GroundNode == 0) {
            if (!ModelNotices.NodesNumbered(NodeCounter + 1)) return false;
            GroundNode = NodeCounter++;
        }
        state[1] = GroundNode;
        *status |= kStatusUnconnectedPin;
        return true;
    default: {
        bool ok = true;
        ForEachConnectablePin(d, [&](int pin) {
            if (!ok || state[pin] != 0) return;
            int node = 0;
            ok = NewFloatingNode(&node);
            if (!ok) return;
            state[pin] = node;
            if (!OpenPinGoesUnmarked(d.device, pin)) *status |= kStatusUnconnectedPin;
        });
        return ok;
    }
    }
}

// The one walk over the devices' state words: each device's connectable
// pins are cleared, take the nodes of the wires on them (and the device its
// own CopyLink back), and the open ones get nets of their own; its status
// is settled, and the resistors with pull words are gathered for
// SetPullWords. The looks hold all it reads of the records: a status is
// written only when it changes, which a numbering run again over the same
// circuit mostly leaves as it was. Without room in
// the state table (settle false, or once it cannot grow) the walk still
// clears and writes every device's pins but settles no more; false then.
bool SettleDevices(const NetIndex& index, const std::vector<DeviceLook>& devices, bool settle,
                   std::vector<ObjList*>* resistors)
{
    bool ok = settle;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (i + kFetchAhead < devices.size()) {
            FetchAheadToWrite(devices[i + kFetchAhead].state);
            FetchAheadToWrite(&devices[i + kFetchAhead].device->CopyLink);
        }
        const DeviceLook& d = devices[i];
        ClearPins(d);
        WriteDevicePinNodes(index, static_cast<int32_t>(i));
        if (!ok) continue;
        if (HasPullWords(d)) resistors->push_back(d.device);
        uint32_t status = d.status & ~kStatusUnconnectedPin;
        ok = SettlePins(d, &status);
        if (status != d.status) d.device->Status = status;
    }
    WritePinNodesFrom(index, static_cast<int32_t>(devices.size()));
    return ok;
}

// Words 3 and 4 of a two-pin resistor: +1 where that pin pulls toward
// power, -1 toward ground; a resistor between power and ground pulls
// neither way.
void SetPullWords(const std::vector<ObjList*>& resistors)
{
    for (size_t i = 0; i < resistors.size(); ++i) {
        if (i + kFetchAhead < resistors.size()) FetchAheadToWrite(resistors[i + kFetchAhead]->State);
        int32_t* s = resistors[i]->State;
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

bool ApplyTrainingFaults(const std::vector<ObjList*>& devices)
{
    for (ObjList* d : devices) {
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

// The running longest wire of each node: a wire longer than every wire of
// its node offered before it takes the node's place. The arrays keep their
// room from run to run.
struct LongestPerNode {
    std::vector<int> length;
    std::vector<int32_t> wire;  // -1: none

    // False when memory runs out.
    bool Start(int slots)
    {
        try {
            length.assign(static_cast<size_t>(std::max(slots, 1)), 0);
            wire.assign(length.size(), -1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // The flag bits of a marked wire from kWireShowsNode up: the index of
    // its longest segment when it leads its node so far, else none.
    uint32_t Offer(const WireSegment& longest, int node, int32_t at)
    {
        if (node < 0 || static_cast<size_t>(node) >= length.size() ||
            longest.length <= length[static_cast<size_t>(node)])
            return 0;
        length[static_cast<size_t>(node)] = longest.length;
        wire[static_cast<size_t>(node)] = at;
        return static_cast<uint32_t>(longest.segment) << 12;
    }
};

// The marks of the numbered listed wires, from their longest segments as
// the index gathered them: the wire records are left for the last walk.
bool MarkLongestNumberedWires(const NetIndex& index, int slots, std::vector<uint32_t>* marks)
{
    static LongestPerNode longest;
    const size_t count = static_cast<size_t>(index.listedWires);
    try {
        marks->assign(count, kKeepWireFlags);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!longest.Start(slots)) return false;
    const std::vector<WireSegment>& segments = index.longestSegments;
    for (size_t w = 0; w < count; ++w)
        if (segments[w].segment >= 0) (*marks)[w] = longest.Offer(segments[w], index.node[w], static_cast<int32_t>(w));
    for (const int32_t at : longest.wire)
        if (at >= 0) (*marks)[static_cast<size_t>(at)] |= kWireShowsNode;
    return true;
}

std::vector<DeviceLook> CircuitDeviceLooks()
{
    std::vector<DeviceLook> looks;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) looks.push_back(LookOf(d));
    return looks;
}

void ReportNoMemory()
{
    MessageBoxId(CircuitWindowUi, IDS_NO_MEMORY_NODE_NUMBERS, kUiOk | kUiIconExclamation);
}

}  // namespace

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

bool TakesPartInLongestWire(const WireList* w)
{
    return w->Level != -1 && !(w->Flags & kWireDeleted) && w->Points;
}

WireSegment LongestSegmentOf(const WireList* w)
{
    WireSegment longest{0, -1};
    if (TakesPartInLongestWire(w)) LongestSegment(w->Points, &longest.length, &longest.segment);
    return longest;
}

bool IsBusConnectorKind(int kind) { return kind == kKindInputConnector || kind == kKindOutputConnector; }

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
    NetIndex index;
    int32_t wire = -1;
    BuildNetIndex(&index, CircuitDeviceLooks(), false, {}, {}, start, &wire);
    FloodFromWire(&index, wire, skipBus);
    WriteNodes(&index);
}

void FloodFillNetByPin(int busNumber, int lineNumber)
{
    NetIndex index;
    BuildNetIndex(&index, CircuitDeviceLooks(), false, {}, {});
    FloodFromPoint(&index, FindBusLine(index, busNumber, lineNumber), busNumber);
    WriteNodes(&index);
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
    LongestPerNode longest;
    if (!longest.Start(slots)) return 0;
    std::vector<WireList*> marked;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        const WireSegment segment = LongestSegmentOf(w);
        if (segment.segment < 0) continue;
        const uint32_t mark = longest.Offer(segment, w->Node, static_cast<int32_t>(marked.size()));
        const uint32_t flags = (w->Flags & (kWireShowsNode - 1)) | mark;
        if (flags != w->Flags) w->Flags = flags;
        marked.push_back(w);
    }
    for (const int32_t at : longest.wire)
        if (at >= 0) marked[static_cast<size_t>(at)]->Flags |= kWireShowsNode;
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
    // The steps walk arrays of the records rather than the lists: the
    // records of an array can be fetched side by side. The arrays keep their
    // room from run to run.
    static std::vector<ObjList*> devices;
    // The devices as the last run kept them, for the walk to ask ahead.
    static std::vector<ObjList*> lastDevices;
    lastDevices.swap(devices);
    devices.clear();
    // The look keeps its arrays' room from run to run, as the index does.
    static FirstLook look;
    look.Clear();
    const bool faulty = CleanUpLastRun(lastDevices, &devices, &look);
    if (faulty) {
        // The hidden supplies join the list: every device is looked at anew.
        DropDeviceNumbers();
        PlaceHiddenSupplies();
        devices = CircuitDevices();
        look.Clear();
        for (ObjList* d : devices) LookAtDevice(d, &look);
    }
    ++DeviceListVersion;

    NameList supplyNames, busNames;
    static std::vector<uint8_t> orderGroups;
    SecondLook(devices, look, supplyNames, busNames, &orderGroups);
    ReorderDevices(&devices, &look.devices, orderGroups);
    ResetNodeCounters();

    // The index keeps its arrays' room from run to run. The wires are
    // written once, at the end: their nodes, their flags and their own
    // CopyLinks in one walk.
    static NetIndex index;
    index.numbering = true;
    BuildNetIndex(&index, look.devices, true, supplyNames.names, busNames.names);
    NumberSupplyNets(index, supplyNames);
    NumberBusNameNets(index, busNames);
    NumberRemainingNets(index);
    GatherPinNodes(&index);

    static std::vector<ObjList*> resistors;
    resistors.clear();
    const bool room = ModelNotices.NodesNumbered(NodeCounter + 1);
    if (!SettleDevices(index, look.devices, room, &resistors)) {
        FinishNumberedWires(&index, nullptr);
        ReportNoMemory();
        return NodeCounter - 2;
    }
    SetPullWords(resistors);
    static std::vector<uint32_t> marks;
    const bool marked = MarkLongestNumberedWires(index, NodeCounter + 1, &marks);
    FinishNumberedWires(&index, marked ? &marks : nullptr);
    if (!marked) {
        ReportNoMemory();
        return NodeCounter - 2;
    }
    if (faulty && !ApplyTrainingFaults(devices)) ReportNoMemory();
    // Nodes made by faults still need their columns.
    if (!ModelNotices.NodesNumbered(NodeCounter + 1)) ReportNoMemory();
    return NodeCounter - 2;
}
