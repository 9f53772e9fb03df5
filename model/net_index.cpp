#include "model/net_index.h"

#include <algorithm>
#include <cstddef>

#include "model/device_kinds.h"
#include "model/fetch_ahead.h"
#include "model/model_state.h"
#include "model/net_numbering_internal.h"
#include "model/record_numbers.h"
#include "model/records.h"

namespace {

// A device pin end of one of the circuit's wires, before the ends are put
// into meeting points.
struct PinEnd {
    int32_t pin;
    int32_t wire;
    int32_t end;
};

// The wires joined at the two ends of a wire, and the pins of those ends
// (a bus line).
struct WireJoins {
    WireList* wire[2];
    int32_t pin[2];
};
WireJoins JoinsOf(const WireList* w) { return WireJoins{{w->Join1, w->Join2}, {w->Pin1, w->Pin2}}; }

// A listed wire whose joins the walk of the list could not meet.
struct PendingJoins {
    int32_t wire;
    WireJoins joins;
};

// A pin word written by a wire met only through a join, with the number of
// the device it belongs to.
struct PinWrite {
    int32_t device;
    int32_t node;
    int32_t* word;
};

// A wire end joined onto a bus wire, with its place in the circuit's order.
struct BusEnd {
    uint64_t key;
    int32_t order;
    int32_t wire;
    int32_t end;
};

}  // namespace

DeviceLook LookOf(ObjList* device)
{
    return DeviceLook{device,           device->Lib, device->State, device->StateCount, HeldStateWords(device),
                      device->Kind, device->Status};
}

namespace {

uint64_t BusLineKey(int bus, int line)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(bus)) << 32) | static_cast<uint32_t>(line);
}

// Groups keyed members by key, keeping their order within a group: a
// counting sort, linear in the members and the groups.
template <typename Member>
void Group(const std::vector<std::pair<int32_t, Member>>& keyed, int32_t groups, NetGroups<Member>* out)
{
    std::vector<int32_t>& start = out->start;
    start.assign(static_cast<size_t>(groups) + 1, 0);
    for (const auto& k : keyed) ++start[static_cast<size_t>(k.first) + 1];
    for (size_t g = 0; g < static_cast<size_t>(groups); ++g) start[g + 1] += start[g];
    out->members.resize(keyed.size());
    // Each group's start serves as its fill position, and is put back after.
    for (const auto& k : keyed) out->members[static_cast<size_t>(start[static_cast<size_t>(k.first)]++)] = k.second;
    for (size_t g = static_cast<size_t>(groups); g > 0; --g) start[g] = start[g - 1];
    start[0] = 0;
}

// What the wire ends read of the device they end on, gathered when the
// device is numbered: its state words and how many it holds, its kind, and
// the name (an index into the name list; -1: none) it carries as a supply
// or bus name connector.
struct DeviceFacts {
    int32_t* state;
    int32_t heldWords;
    int32_t kind;
    int32_t supplyName;
    int32_t busName;
};

// A record met that is not in its list (a join onto a wire elsewhere, an
// end on a device elsewhere) gets the next number of RecordNumbers.

// The arrays of a build. One builder serves every build, so that its arrays
// (and the index's, for a numbering) keep their room from one run to the
// next: a run then writes into memory it already has.
struct Builder {
    NetIndex* index = nullptr;
    const std::vector<std::string>* supplyNames = nullptr;
    const std::vector<std::string>* busNames = nullptr;
    RecordNumbers<ObjList> devices;
    RecordNumbers<WireList> wires;
    std::vector<DeviceFacts> facts;      // per device
    std::vector<std::pair<int32_t, PinEnd>> pinEnds;  // keyed by device
    std::vector<BusEnd> busEnds;
    std::vector<std::pair<int32_t, int32_t>> joins;   // keyed by the wire joined onto
    // The joins met in the walk of the list, onto plain wires it has
    // numbered: they follow the joins above in their groups.
    std::vector<std::pair<int32_t, int32_t>> joinsMetEarly;
    std::vector<std::pair<int32_t, NamedEnd>> supplyEnds;
    std::vector<std::pair<int32_t, NamedEnd>> busNameEnds;
    std::vector<PendingJoins> pendingJoins;  // in list order
    std::vector<WireList*> listed;    // the wire list, in its order
    std::vector<WireList*> lastListed;  // as the last build walked it
    NetGroups<PinEnd> byDevice;
    std::vector<int32_t> pointOfEnd;  // per member of byDevice
    // The device of each end of the wires met only through joins (-1:
    // none), two per wire from the first of them on.
    std::vector<int32_t> unlistedDevice;
    std::vector<PinWrite> unlistedWrites;  // by device, then in flood order

    void Begin(NetIndex* into, const std::vector<std::string>* supplies, const std::vector<std::string>* buses)
    {
        index = into;
        supplyNames = supplies;
        busNames = buses;
        facts.clear();
        pinEnds.clear();
        busEnds.clear();
        joins.clear();
        joinsMetEarly.clear();
        supplyEnds.clear();
        busNameEnds.clear();
        pendingJoins.clear();
        unlistedDevice.clear();
        unlistedWrites.clear();
        lastListed.swap(listed);
        listed.clear();
        into->longestSegments.clear();
    }

    int32_t WireIndex(WireList* w)
    {
        const int32_t i = wires.IndexOf(w);
        if (static_cast<size_t>(i) == index->wires.size()) {
            NetWire& v = index->wires.emplace_back();
            v.wire = w;
            for (int end = 0; end < 2; ++end) v.point[end] = v.join[end] = -1;
            index->node.push_back(w->Node);
        }
        return i;
    }

    int32_t DeviceIndex(const DeviceLook& look)
    {
        const int32_t i = devices.IndexOf(look.device);
        if (static_cast<size_t>(i) == facts.size()) NoteFacts(look);
        return i;
    }

    // The devices were numbered before the build, and in the order given.
    bool NumberedInOrder(const std::vector<DeviceLook>& looks) const
    {
        const std::vector<ObjList*>& numbered = devices.records;
        if (numbered.size() != looks.size()) return false;
        for (size_t i = 0; i < looks.size(); ++i)
            if (numbered[i] != looks[i].device) return false;
        return true;
    }

    // A device elsewhere, or one of the array already numbered.
    int32_t DeviceIndex(ObjList* d)
    {
        const int32_t i = devices.Find(d);
        return i >= 0 ? i : DeviceIndex(LookOf(d));
    }

    static int32_t NameIndex(const std::vector<std::string>& names, const std::string& name)
    {
        if (name.empty()) return -1;
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
    }

    // Made in place: a copy of a record put together field by field waits
    // on every field's store.
    void NoteFacts(const DeviceLook& look)
    {
        DeviceFacts& f = facts.emplace_back();
        f.state = look.state;
        f.heldWords = look.heldWords;
        f.kind = look.kind;
        f.supplyName = -1;
        f.busName = -1;
        const ObjList* d = look.device;
        if (IsSupplyKind(look.kind) && d->BusDataText)
            f.supplyName = NameIndex(*supplyNames, DeviceText(d, d->BusDataText));
        if (IsBusConnectorKind(look.kind)) f.busName = NameIndex(*busNames, BusNameOf(d));
    }

    void NoteNamedEnd(const DeviceFacts& f, int32_t wire)
    {
        if (f.supplyName >= 0) supplyEnds.push_back({f.supplyName, NamedEnd{wire, f.kind}});
        if (f.busName >= 0) busNameEnds.push_back({f.busName, NamedEnd{wire, f.kind}});
    }

    // The device ends of one wire. Only the circuit's
    // own wires make meeting points, joined-onto lists and named ends; a
    // wire met through a join still numbers its pins and follows its joins.
    void MeetDevices(int32_t v, WireList* w)
    {
        const bool listed = v < index->listedWires;
        ObjList* const ends[2] = {w->Dev1, w->Dev2};
        const int32_t pins[2] = {w->Pin1, w->Pin2};
        for (int end = 0; end < 2; ++end) {
            ObjList* d = ends[end];
            const int32_t device = d ? DeviceIndex(d) : -1;
            if (!listed) unlistedDevice.push_back(device);
            if (!d) continue;
            const DeviceFacts& f = facts[static_cast<size_t>(device)];
            if (pins[end] > 0 && pins[end] < f.heldWords)
                index->wires[static_cast<size_t>(v)].pinWord[end] = &f.state[pins[end]];
            if (listed) {
                pinEnds.push_back({device, PinEnd{pins[end], v, end}});
                NoteNamedEnd(f, v);
            }
        }
    }

    void MeetListedWire(size_t i, bool startAfresh)
    {
        WireList* w = listed[i];
        const int32_t v = WireIndex(w);
        if (startAfresh) {
            // The floods see every wire start afresh; a wire's own node is
            // written once it is numbered, and a bus wire, which no flood
            // numbers, here.
            const bool bus = w->Flags & kWireBus;
            index->node[static_cast<size_t>(v)] = bus ? 1 : 0;
            if (bus && w->Node != 1) w->Node = 1;
        }
        if (index->numbering) {
            // The first point of a wire some steps on was asked for when the
            // walk reached it: its second is asked for now.
            if (i + kFetchAhead / 2 < listed.size()) {
                const XYPair* first = listed[i + kFetchAhead / 2]->Points;
                if (first) FetchAhead(first->Next);
            }
            index->longestSegments.push_back(LongestSegmentOf(w));
        }
        ++index->listedWires;
        MeetDevices(v, w);
        MeetJoinsOntoNumbered(v, w);
    }

    // A listed wire's joins onto plain wires the walk has numbered (those
    // at or before it in the list) are met while its record and mostly
    // theirs are at hand; the others wait for MeetJoins, and only the wires
    // that have such joins are kept for it. For any wire joined onto, the
    // wires after it in the list join here and those before it there, so
    // putting the joins met here after the others keeps each group in list
    // order.
    void MeetJoinsOntoNumbered(int32_t v, const WireList* w)
    {
        WireJoins joined = JoinsOf(w);
        bool left = false;
        for (int end = 0; end < 2; ++end) {
            WireList* j = joined.wire[end];
            if (!j) continue;
            const int32_t target = wires.Find(j);
            if (target < 0 || (j->Flags & kWireBus)) {
                left = true;
                continue;
            }
            index->wires[static_cast<size_t>(v)].join[end] = target;
            joinsMetEarly.emplace_back(target, v);
            joined.wire[end] = nullptr;
        }
        if (left) pendingJoins.push_back(PendingJoins{v, joined});
    }

    // The joins the walk of the list left, in list order, then every wire
    // met only through joins, which the loop adds behind while it runs.
    void MeetLeftJoins()
    {
        for (size_t p = 0; p < pendingJoins.size(); ++p) {
            if (p + kFetchAhead < pendingJoins.size()) {
                const WireJoins& ahead = pendingJoins[p + kFetchAhead].joins;
                FetchAhead(ahead.wire[0] ? &ahead.wire[0]->CopyLink : nullptr);
                FetchAhead(ahead.wire[1] ? &ahead.wire[1]->CopyLink : nullptr);
            }
            MeetJoins(pendingJoins[p].wire, pendingJoins[p].joins);
        }
        for (size_t v = static_cast<size_t>(index->listedWires); v < index->wires.size(); ++v) {
            WireList* w = index->wires[v].wire;
            MeetDevices(static_cast<int32_t>(v), w);
            MeetJoins(static_cast<int32_t>(v), JoinsOf(w));
        }
    }

    void MeetJoins(int32_t v, const WireJoins& joined)
    {
        const bool listed = v < index->listedWires;
        for (int end = 0; end < 2; ++end) {
            WireList* j = joined.wire[end];
            if (!j) continue;
            const int32_t target = WireIndex(j);
            NetWire& self = index->wires[static_cast<size_t>(v)];
            if (j->Flags & kWireBus) {
                self.join[end] = BusJoinMark(index->busJoins.size());
                index->busJoins.push_back(BusJoin{j->Pin1, -1});
                if (listed)
                    busEnds.push_back(
                        {BusLineKey(j->Pin1, joined.pin[end]), static_cast<int32_t>(busEnds.size()), v, end});
            } else {
                self.join[end] = target;
            }
            if (listed) joins.emplace_back(target, v);
        }
    }

    // The meeting points of device pins: the ends grouped by device, then
    // by pin within a device, each keeping the circuit's order.
    void MakePinPoints()
    {
        Group(pinEnds, static_cast<int32_t>(devices.records.size()), &byDevice);
        std::vector<PinEnd>& ends = byDevice.members;
        for (size_t d = 0; d + 1 < byDevice.start.size(); ++d) {
            // A stable insertion sort: a device has few pins, mostly in order.
            const auto first = ends.begin() + byDevice.start[d];
            const auto last = ends.begin() + byDevice.start[d + 1];
            for (auto it = first; it != last; ++it)
                for (auto at = it; at != first && (at - 1)->pin > at->pin; --at) std::iter_swap(at, at - 1);
        }
        NetGroups<int32_t>& points = index->points;
        points.start.clear();
        points.members.clear();
        points.members.reserve(ends.size());
        pointOfEnd.assign(ends.size(), -1);
        for (size_t d = 0; d + 1 < byDevice.start.size(); ++d) {
            for (int32_t e = byDevice.start[d]; e < byDevice.start[d + 1]; ++e) {
                const PinEnd& end = ends[static_cast<size_t>(e)];
                if (e == byDevice.start[d] || ends[static_cast<size_t>(e) - 1].pin != end.pin)
                    points.start.push_back(static_cast<int32_t>(points.members.size()));
                pointOfEnd[static_cast<size_t>(e)] = static_cast<int32_t>(points.start.size()) - 1;
                points.members.push_back(end.wire);
                index->wires[static_cast<size_t>(end.wire)].point[end.end] = pointOfEnd[static_cast<size_t>(e)];
            }
        }
    }

    // A wire met through a join spreads through the point of its pin only
    // when one of the circuit's wires ends there too.
    int32_t PinPointOf(ObjList* d, int32_t pin)
    {
        const int32_t device = DeviceIndex(d);
        if (static_cast<size_t>(device) + 1 >= byDevice.start.size()) return -1;
        const auto first = byDevice.members.begin() + byDevice.start[static_cast<size_t>(device)];
        const auto last = byDevice.members.begin() + byDevice.start[static_cast<size_t>(device) + 1];
        const auto it = std::lower_bound(first, last, pin, [](const PinEnd& e, int32_t p) { return e.pin < p; });
        if (it == last || it->pin != pin) return -1;
        return pointOfEnd[static_cast<size_t>(it - byDevice.members.begin())];
    }

    void MakeBusLines()
    {
        std::sort(busEnds.begin(), busEnds.end(),
                  [](const BusEnd& a, const BusEnd& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
        NetGroups<int32_t>& points = index->points;
        index->firstBusLine = static_cast<int32_t>(points.start.size());
        index->busLineKeys.clear();
        for (size_t i = 0; i < busEnds.size(); ++i) {
            if (i == 0 || busEnds[i - 1].key != busEnds[i].key) {
                points.start.push_back(static_cast<int32_t>(points.members.size()));
                index->busLineKeys.push_back(busEnds[i].key);
            }
            points.members.push_back(busEnds[i].wire);
            const int32_t join = index->wires[static_cast<size_t>(busEnds[i].wire)].join[busEnds[i].end];
            index->busJoins[BusJoinAt(join)].line = static_cast<int32_t>(points.start.size()) - 1;
        }
        points.start.push_back(static_cast<int32_t>(points.members.size()));
    }

    void PlaceWiresMetThroughJoins()
    {
        for (size_t v = static_cast<size_t>(index->listedWires); v < index->wires.size(); ++v) {
            NetWire& w = index->wires[v];
            ObjList* const ends[2] = {w.wire->Dev1, w.wire->Dev2};
            const int32_t pins[2] = {w.wire->Pin1, w.wire->Pin2};
            for (int end = 0; end < 2; ++end) {
                if (ends[end]) w.point[end] = PinPointOf(ends[end], pins[end]);
                if (!IsBusJoin(w.join[end])) continue;
                BusJoin& bus = index->busJoins[BusJoinAt(w.join[end])];
                bus.line = FindBusLine(*index, bus.number, pins[end]);
            }
        }
    }
};

// One builder serves every build.
Builder& TheBuilder()
{
    static Builder b;
    return b;
}

void PushUnnumbered(NetIndex* index, int32_t wire, int skipBus)
{
    if (index->node[static_cast<size_t>(wire)] == 0) index->stack.push_back(FloodItem{wire, skipBus});
}

// A point is spread once per flood however many of its wires arrive there.
void Spread(NetIndex* index, int32_t point, int64_t flood, int skipBus)
{
    if (point < 0 || index->spreadBy[static_cast<size_t>(point)] == flood) return;
    index->spreadBy[static_cast<size_t>(point)] = flood;
    const NetGroups<int32_t>& points = index->points;
    for (int32_t m = points.start[static_cast<size_t>(point)]; m < points.start[static_cast<size_t>(point) + 1]; ++m)
        PushUnnumbered(index, points.members[static_cast<size_t>(m)], skipBus);
}

// The explicit stack lets a chain of any length flood without deepening the
// call stack.
void Flood(NetIndex* index)
{
    const int64_t flood = ++index->floods;
    std::vector<FloodItem>& stack = index->stack;
    while (!stack.empty()) {
        const FloodItem item = stack.back();
        stack.pop_back();
        int32_t& node = index->node[static_cast<size_t>(item.wire)];
        if (node != 0) continue;
        node = NodeCounter;
        index->numbered.push_back(item.wire);
        const NetWire& w = index->wires[static_cast<size_t>(item.wire)];
        for (int end = 0; end < 2; ++end) Spread(index, w.point[end], flood, 0);
        for (int end = 0; end < 2; ++end) {
            const int32_t join = w.join[end];
            if (join >= 0) {
                PushUnnumbered(index, join, 0);
            } else if (IsBusJoin(join)) {
                const BusJoin& bus = index->busJoins[BusJoinAt(join)];
                if (bus.number != item.skipBus) Spread(index, bus.line, flood, bus.number);
            }
        }
        const NetGroups<int32_t>& joined = index->joinedTo;
        for (int32_t m = joined.start[static_cast<size_t>(item.wire)]; m < joined.start[static_cast<size_t>(item.wire) + 1];
             ++m)
            PushUnnumbered(index, joined.members[static_cast<size_t>(m)], 0);
    }
}

}  // namespace

void NumberDevice(ObjList* device) { TheBuilder().devices.Add(device); }

void DropDeviceNumbers() { TheBuilder().devices.Restore(); }

void BuildNetIndex(NetIndex* index, const std::vector<DeviceLook>& devices, bool startAfresh,
                   const std::vector<std::string>& supplyNames,
                   const std::vector<std::string>& busNames, WireList* extra, int32_t* extraIndex)
{
    Builder& b = TheBuilder();
    b.Begin(index, &supplyNames, &busNames);
    index->wires.clear();
    index->busJoins.clear();
    index->node.clear();
    index->listedWires = 0;
    b.facts.reserve(devices.size());
    // What the wire ends read of a device came with its look: only its
    // number is written into the record, and not even that when the walk
    // of the first look gave the devices their numbers in this order.
    if (b.NumberedInOrder(devices)) {
        for (const DeviceLook& look : devices) b.NoteFacts(look);
    } else {
        DropDeviceNumbers();
        b.devices.records.reserve(devices.size());
        b.devices.links.reserve(devices.size());
        for (size_t i = 0; i < devices.size(); ++i) {
            if (i + kFetchAhead < devices.size()) FetchAheadToWrite(&devices[i + kFetchAhead].device->CopyLink);
            b.DeviceIndex(devices[i]);
        }
    }
    // One walk of the wire list numbers the wires and meets their devices.
    // A wire is met some steps behind the walk, so that its devices, asked
    // for when the walk reached it, have arrived by then.
    size_t met = 0;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        // A numbering run again walks the wires it walked last time; the
        // first after a load finds them mostly one after another.
        FetchAlongLastWalk(b.lastListed, b.listed.size(), 0);
        FetchAlongLastWalk(b.lastListed, b.listed.size(), offsetof(WireList, Next));
        FetchAlongList(b.listed, w, 0);
        FetchAlongList(b.listed, w, offsetof(WireList, Next));
        FetchAheadToWrite(&w->CopyLink);
        if (index->numbering) FetchAhead(w->Points);
        // Its devices were numbered before the walk: only their numbers
        // are read.
        FetchAhead(w->Dev1 ? &w->Dev1->CopyLink : nullptr);
        FetchAhead(w->Dev2 ? &w->Dev2->CopyLink : nullptr);
        b.listed.push_back(w);
        if (b.listed.size() > kFetchAhead) b.MeetListedWire(met++, startAfresh);
    }
    while (met < b.listed.size()) b.MeetListedWire(met++, startAfresh);
    if (extra) {
        const int32_t i = b.WireIndex(extra);
        if (extraIndex) *extraIndex = i;
    }
    b.MeetLeftJoins();
    b.MakePinPoints();
    b.MakeBusLines();
    b.PlaceWiresMetThroughJoins();
    b.joins.insert(b.joins.end(), b.joinsMetEarly.begin(), b.joinsMetEarly.end());
    Group(b.joins, static_cast<int32_t>(index->wires.size()), &index->joinedTo);
    Group(b.supplyEnds, static_cast<int32_t>(supplyNames.size()), &index->supplyEnds);
    Group(b.busNameEnds, static_cast<int32_t>(busNames.size()), &index->busNameEnds);
    index->spreadBy.assign(index->points.start.size(), -1);
    index->floods = 0;
    index->numbered.clear();
    // A numbering gives the wires their own CopyLinks back in its last walk,
    // and the devices theirs in its walk over their pin words.
    if (index->numbering) return;
    b.wires.Restore();
    b.devices.Restore();
}

namespace {

// The digital tick lists rebuild when a pin's node changes.
void WritePinWord(int32_t* word, int32_t node)
{
    if (*word == node) return;
    *word = node;
    ++PinNodeVersion;
}

}  // namespace

void WriteNodes(NetIndex* index)
{
    const std::vector<int32_t>& numbered = index->numbered;
    const size_t count = numbered.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kFetchAhead < count)
            FetchAhead(&index->wires[static_cast<size_t>(numbered[i + 2 * kFetchAhead])].wire->Node);
        if (i + kFetchAhead < count) {
            const NetWire& ahead = index->wires[static_cast<size_t>(numbered[i + kFetchAhead])];
            FetchAheadToWrite(ahead.pinWord[0]);
            FetchAheadToWrite(ahead.pinWord[1]);
        }
        const int32_t node = index->node[static_cast<size_t>(numbered[i])];
        const NetWire& w = index->wires[static_cast<size_t>(numbered[i])];
        // A record is written only when its node changes, which a
        // numbering run again over the same circuit mostly leaves as it was.
        if (w.wire->Node != node) w.wire->Node = node;
        for (int end = 0; end < 2; ++end)
            if (w.pinWord[end]) WritePinWord(w.pinWord[end], node);
    }
    index->numbered.clear();
}

void GatherPinNodes(NetIndex* index)
{
    Builder& b = TheBuilder();
    std::vector<PinWrite>& writes = b.unlistedWrites;
    writes.clear();
    const int32_t listed = index->listedWires;
    for (const int32_t w : index->numbered) {
        if (w < listed) continue;
        const NetWire& v = index->wires[static_cast<size_t>(w)];
        for (int end = 0; end < 2; ++end) {
            if (!v.pinWord[end]) continue;
            const int32_t device = b.unlistedDevice[2 * static_cast<size_t>(w - listed) + static_cast<size_t>(end)];
            writes.push_back(PinWrite{device, index->node[static_cast<size_t>(w)], v.pinWord[end]});
        }
    }
    std::stable_sort(writes.begin(), writes.end(),
                     [](const PinWrite& a, const PinWrite& c) { return a.device < c.device; });
    index->numbered.clear();
}

void WriteDevicePinNodes(const NetIndex& index, int32_t device)
{
    const Builder& b = TheBuilder();
    const size_t d = static_cast<size_t>(device);
    const DeviceFacts& f = b.facts[d];
    if (index.numbering) b.devices.records[d]->CopyLink = b.devices.links[d];
    // The wires at one meeting point share their node, so the order of a
    // pin's wires does not matter; those met only through joins come later
    // in the floods where their node differs.
    if (d + 1 < b.byDevice.start.size()) {
        for (int32_t e = b.byDevice.start[d]; e < b.byDevice.start[d + 1]; ++e) {
            const PinEnd& end = b.byDevice.members[static_cast<size_t>(e)];
            if (end.pin <= 0 || end.pin >= f.heldWords) continue;
            // A numbering starts every listed wire at 0 and every bus wire at
            // 1, so a node above 1 is a flood's: the wire's pins take it.
            const int32_t node = index.node[static_cast<size_t>(end.wire)];
            if (node > 1) WritePinWord(&f.state[end.pin], node);
        }
    }
    const std::vector<PinWrite>& writes = b.unlistedWrites;
    if (writes.empty()) return;
    const auto first = std::lower_bound(writes.begin(), writes.end(), device,
                                        [](const PinWrite& w, int32_t at) { return w.device < at; });
    for (auto w = first; w != writes.end() && w->device == device; ++w) WritePinWord(w->word, w->node);
}

void WritePinNodesFrom(const NetIndex& index, int32_t firstDevice)
{
    Builder& b = TheBuilder();
    const int32_t count = static_cast<int32_t>(b.facts.size());
    for (int32_t d = firstDevice; d < count; ++d) WriteDevicePinNodes(index, d);
    if (!index.numbering) return;
    b.devices.records.clear();
    b.devices.links.clear();
}

void FinishNumberedWires(NetIndex* index, const std::vector<uint32_t>* marks)
{
    // The wires are taken from their numbers' array, which holds them in
    // the index's order side by side, rather than from the index's wider
    // entries.
    RecordNumbers<WireList>& numbers = TheBuilder().wires;
    const std::vector<WireList*>& wires = numbers.records;
    const size_t count = wires.size();
    const size_t listed = static_cast<size_t>(index->listedWires);
    for (size_t v = 0; v < count; ++v) {
        if (v + kFetchAhead < count) FetchWire(wires[v + kFetchAhead]);
        WireList* w = wires[v];
        const int32_t node = index->node[v];
        // A record is written only where it changes, which a numbering run
        // again over the same circuit mostly leaves as it was.
        if (w->Node != node) w->Node = node;
        if (marks && v < listed && (*marks)[v] != kKeepWireFlags) {
            const uint32_t flags = (w->Flags & (kWireShowsNode - 1)) | (*marks)[v];
            if (flags != w->Flags) w->Flags = flags;
        }
        w->CopyLink = numbers.links[v];
    }
    numbers.records.clear();
    numbers.links.clear();
}

int32_t FindBusLine(const NetIndex& index, int busNumber, int line)
{
    const uint64_t key = BusLineKey(busNumber, line);
    const auto it = std::lower_bound(index.busLineKeys.begin(), index.busLineKeys.end(), key);
    if (it == index.busLineKeys.end() || *it != key) return -1;
    return index.firstBusLine + static_cast<int32_t>(it - index.busLineKeys.begin());
}

void FloodFromWire(NetIndex* index, int32_t wire, int skipBus)
{
    index->stack.clear();
    PushUnnumbered(index, wire, skipBus);
    Flood(index);
}

void FloodFromPoint(NetIndex* index, int32_t point, int skipBus)
{
    index->stack.clear();
    if (point >= 0) {
        const NetGroups<int32_t>& points = index->points;
        for (int32_t m = points.start[static_cast<size_t>(point)]; m < points.start[static_cast<size_t>(point) + 1]; ++m)
            PushUnnumbered(index, points.members[static_cast<size_t>(m)], skipBus);
    }
    Flood(index);
}
