// Net numbering: nets, open pins, supplies, bus names, switch and relay
// groups, pull words, faults, the longest wire, and the switch merge.
#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/generated_circuits.h"
#include "tests/support/scripted_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

ObjLib* AddEntry(int kind, int pins, const char* name = "PART", char letter = 0, int source = 1)
{
    ObjLib* e = AddTestLibEntry(kind, name, pins);
    e->PinsInUse = pins;
    e->Pins[0].Direction = 'x';
    // An empty pin table (every part pin zero): the numbering cases and
    // their digests were made with it.
    e->PinTableCount = pins + 1;
    for (int i = 0; i <= 2 * pins; ++i) e->PinTable[i] = 0;
    e->SpiceLetter = letter;
    e->Source = source;
    return e;
}

ObjList* Place(ObjLib* entry)
{
    ObjList* d = NewObject(entry, 0, 0, 0);
    EXPECT_NE(d, nullptr);
    return d;
}

void SetTexts(ObjList* d, const char* label, const char* busData = nullptr, const char* spice = nullptr,
              const char* fault = nullptr, const char* description = nullptr)
{
    SetDeviceStrings(d, label, nullptr, nullptr, busData, spice, fault, nullptr, description);
}

void SetBusName(ObjList* d, const char* name)
{
    for (int i = 0; i < 8; ++i) d->State[10 + i] = static_cast<unsigned char>(i < (int)std::strlen(name) ? name[i] : 0);
}

int CountDevices()
{
    int n = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) ++n;
    return n;
}

std::vector<int> WireNodes()
{
    std::vector<int> nodes;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) nodes.push_back(w->Node);
    return nodes;
}

class NetNumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        AnalogMode = 0;
        ShowNodeNumbers = 0;
        SimTraceOn = 0;
    }
    void TearDown() override { FreeCircuitLists(); }
    ScriptedSeam* seam = nullptr;
};

// What the numbering tells the digital engine: room for every node it hands
// out, and the floating level of each open pin's node.
struct NodeNotices {
    static int room;
    static std::vector<std::pair<int, unsigned char>> levels;
    static bool Room(int count)
    {
        if (count > room) room = count;
        return true;
    }
    static void Level(int node, unsigned char level) { levels.emplace_back(node, level); }
};
int NodeNotices::room = 0;
std::vector<std::pair<int, unsigned char>> NodeNotices::levels;

// ---- The table of small circuits ------------------------------------------

struct CircuitCase {
    const char* name;
    void (*run)();
};
void PrintTo(const CircuitCase& c, std::ostream* out) { *out << c.name; }

void EmptyCircuit()
{
    EXPECT_EQ(UpdateNodeNumbers(), 0);
    EXPECT_EQ(NodeCounter, 2);
    EXPECT_EQ(GroundNode, 0);
}

void OpenPinsFloatOnTheirOwn()
{
    ObjList* d = Place(AddEntry(100, 3));
    NodeNotices::levels.clear();
    ModelNotices.NodeLevelKnown = NodeNotices::Level;
    EXPECT_EQ(UpdateNodeNumbers(), 3);
    InstallDefaultModelNotices();
    std::set<int> nodes{d->State[1], d->State[2], d->State[3]};
    EXPECT_EQ(nodes.size(), 3u);
    std::set<int> floated;
    for (const auto& level : NodeNotices::levels)
        if (level.second == 2) floated.insert(level.first);
    EXPECT_EQ(floated, nodes);
    for (int node : nodes) EXPECT_GE(node, 2);
    EXPECT_TRUE(d->Status & kStatusUnconnectedPin);
}

void WiresOnOnePinShareANode()
{
    ObjLib* part = AddEntry(100, 2);
    ObjList* a = Place(part);
    ObjList* b = Place(part);
    ObjList* c = Place(part);
    WireList* w1 = AddWire(a, 1, b, 1);
    WireList* w2 = AddWire(c, 1, b, 1);
    WireList* w3 = AddWire(a, 2, c, 2);
    UpdateNodeNumbers();
    EXPECT_EQ(w1->Node, w2->Node);
    EXPECT_NE(w1->Node, w3->Node);
    EXPECT_EQ(a->State[1], w1->Node);
    EXPECT_EQ(c->State[2], w3->Node);
    EXPECT_FALSE(a->Status & kStatusUnconnectedPin);
    EXPECT_FALSE(a->Status & kStatusUnconnectedPin);
    EXPECT_TRUE(b->Status & kStatusUnconnectedPin);  // its pin 2 is open
}

void PowerSymbolsOfOneNameShareANode()
{
    ObjLib* vcc = AddEntry(167, 1, "VCC");
    ObjLib* part = AddEntry(100, 1);
    ObjList* p3 = Place(vcc);  // placed first: last in the list
    ObjList* p1 = Place(vcc);
    ObjList* p2 = Place(vcc);
    for (ObjList* p : {p1, p2, p3}) SetTexts(p, "", "VCC;");
    WireList* w1 = AddWire(p1, 1, Place(part), 1);
    WireList* w2 = AddWire(p2, 1, Place(part), 1);
    UpdateNodeNumbers();
    EXPECT_EQ(w1->Node, w2->Node);
    EXPECT_EQ(PowerNodeCount, 1);
    EXPECT_EQ(PowerNodes[0], w1->Node);
    EXPECT_EQ(p3->State[1], PowerNodes[0]);  // no wire: the first power node
    EXPECT_EQ(GroundNode, 0);
}

void GroundSymbolsShareGroundNode()
{
    ObjLib* gnd = AddEntry(168, 1, "GND");
    ObjList* g1 = Place(gnd);
    ObjList* g2 = Place(gnd);
    UpdateNodeNumbers();
    EXPECT_GE(GroundNode, 2);
    EXPECT_EQ(g1->State[1], GroundNode);
    EXPECT_EQ(g2->State[1], GroundNode);
    EXPECT_TRUE(g1->Status & kStatusUnconnectedPin);
}

void WiredGroundNamesTheGroundNode()
{
    ObjLib* gnd = AddEntry(168, 1, "GND");
    ObjList* g1 = Place(gnd);
    ObjList* g2 = Place(gnd);
    SetTexts(g1, "", "GND;");
    WireList* w = AddWire(g1, 1, Place(AddEntry(100, 1)), 1);
    UpdateNodeNumbers();
    EXPECT_EQ(GroundNode, w->Node);
    EXPECT_EQ(g2->State[1], GroundNode);
}

void BusNamesJoinNets()
{
    ObjLib* in = AddEntry(177, 1, "BUSIN");
    ObjLib* out = AddEntry(178, 1, "BUSOUT");
    ObjLib* part = AddEntry(100, 1);
    ObjList* c1 = Place(in);
    ObjList* c2 = Place(out);
    ObjList* c3 = Place(out);
    SetBusName(c1, "DATALINE");
    SetBusName(c2, "DATALINE");
    SetBusName(c3, "OTHER");
    WireList* w1 = AddWire(c1, 1, Place(part), 1);
    WireList* w2 = AddWire(c2, 1, Place(part), 1);
    WireList* w3 = AddWire(c3, 1, Place(part), 1);
    EXPECT_EQ(UpdateNodeNumbers(), 2);
    EXPECT_EQ(w1->Node, w2->Node);
    EXPECT_NE(w1->Node, w3->Node);
}

void SwitchesOfOneLabelShareAPackage()
{
    ObjLib* sw = AddEntry(165, 2, "SPST");
    ObjLib* other = AddEntry(191, 2, "PUSH");
    std::vector<ObjList*> s1;
    for (int i = 0; i < 3; ++i) {
        s1.push_back(Place(sw));
        SetTexts(s1.back(), "S1");
    }
    ObjList* s2 = Place(sw);
    SetTexts(s2, "S2");
    ObjList* o1 = Place(other);
    SetTexts(o1, "S1");
    UpdateNodeNumbers();
    // NewObject puts devices at the front: o1 comes first in the list.
    EXPECT_EQ(o1->PackageNumber, -1);
    EXPECT_EQ(s2->PackageNumber, -2);
    for (ObjList* s : s1) EXPECT_EQ(s->PackageNumber, -3);
}

void RelayTimesAndContacts()
{
    ObjList* relay = Place(AddEntry(209, 2, "RELAY"));
    ObjList* contact = Place(AddEntry(214, 3, "CONTACTD"));
    ObjList* stranger = Place(AddEntry(215, 3, "CONTACT"));
    SetTexts(relay, "K1", nullptr, "P=20 R=3", nullptr, "K1 relay");
    SetTexts(contact, "", nullptr, nullptr, nullptr, "K1 relay");
    SetTexts(stranger, "", nullptr, nullptr, nullptr, "K2 relay");
    UpdateNodeNumbers();
    EXPECT_EQ(relay->State[17], 13);
    EXPECT_EQ(relay->State[16], 2);
    EXPECT_LT(relay->PackageNumber, 0);
    EXPECT_EQ(contact->PackageNumber, relay->PackageNumber);
    EXPECT_EQ(stranger->PackageNumber, 0);
    // Pin 2 of a 'D' contact may stay open without a mark; pin 3 is marked.
    EXPECT_TRUE(contact->Status & kStatusUnconnectedPin);
}

void RelayTimeEdges()
{
    ObjList* relay = Place(AddEntry(210, 2, "RELAY"));
    SetTexts(relay, "K1", nullptr, "p=1 r=0", nullptr, "K1");
    relay->State[16] = relay->State[17] = 9;
    UpdateNodeNumbers();
    EXPECT_EQ(relay->State[17], 0);
    EXPECT_EQ(relay->State[16], 0);
}

void PullWords()
{
    ObjLib* vcc = AddEntry(167, 1, "VCC");
    ObjLib* gnd = AddEntry(168, 1, "GND");
    ObjLib* res = AddEntry(219, 2, "RES", 'R');
    ObjLib* part = AddEntry(100, 1);
    ObjList* up = Place(res);
    ObjList* across = Place(res);
    ObjList* down = Place(res);
    ObjList* power = Place(vcc);
    ObjList* ground = Place(gnd);
    SetTexts(power, "", "VCC;");
    SetTexts(ground, "", "GND;");
    AddWire(power, 1, up, 1);
    AddWire(up, 2, Place(part), 1);
    AddWire(power, 1, across, 1);
    AddWire(across, 2, ground, 1);
    AddWire(down, 2, ground, 1);
    UpdateNodeNumbers();
    EXPECT_EQ(res->ElementClass, kElementClassResistor);
    EXPECT_EQ(up->State[3], 1);
    EXPECT_EQ(up->State[4], 0);
    EXPECT_EQ(across->State[3], 0);
    EXPECT_EQ(across->State[4], 0);
    EXPECT_EQ(down->State[3], 0);
    EXPECT_EQ(down->State[4], -1);
    // Resistors go to the end of the list.
    ObjList* last = OLHead;
    while (last->Next != OLHead) last = last->Next;
    EXPECT_EQ(last->Lib->ElementClass, kElementClassResistor);
}

// A faulty device ties pins to hidden supplies, opens and shorts pins.
void FourFaultKeys()
{
    AddEntry(167, 1, "VCC");
    AddEntry(168, 1, "GND");
    ObjLib* part = AddEntry(100, 7);
    ObjList* f = Place(part);
    ObjList* peer = Place(part);
    WireList* w1 = AddWire(f, 1, peer, 1);
    WireList* w2 = AddWire(f, 2, peer, 2);
    AddWire(f, 3, peer, 3);
    AddWire(f, 4, peer, 4);
    WireList* w5 = AddWire(f, 5, peer, 5);
    WireList* w6 = AddWire(f, 6, peer, 6);
    SetTexts(f, "U1", nullptr, nullptr, "5=|1|6=|2|7=|3,4|8=|5,6");
    f->Status |= kStatusTrainingFaults;
    UpdateNodeNumbers();
    ASSERT_EQ(PowerNodeCount, 1);
    ASSERT_GE(GroundNode, 2);
    EXPECT_EQ(w1->Node, PowerNodes[0]);
    EXPECT_EQ(peer->State[1], PowerNodes[0]);
    EXPECT_EQ(w2->Node, GroundNode);
    EXPECT_NE(f->State[3], peer->State[3]);
    EXPECT_NE(f->State[4], peer->State[4]);
    EXPECT_NE(f->State[3], f->State[4]);
    EXPECT_EQ(w6->Node, w5->Node);
    EXPECT_EQ(peer->State[6], f->State[5]);
}

void InternalStuckFaultTouchesOnlyThePin()
{
    AddEntry(167, 1, "VCC");
    AddEntry(168, 1, "GND");
    ObjLib* part = AddEntry(100, 2);
    ObjList* f = Place(part);
    ObjList* peer = Place(part);
    WireList* w1 = AddWire(f, 1, peer, 1);
    SetTexts(f, "U1", nullptr, nullptr, "5=|1");
    f->Status |= kStatusTrainingFaults | kStatusInternalHigh;
    UpdateNodeNumbers();
    EXPECT_EQ(f->State[1], PowerNodes[0]);
    EXPECT_NE(w1->Node, PowerNodes[0]);
    EXPECT_EQ(peer->State[1], w1->Node);
}

void FaultsIgnoredInAnalogMode()
{
    AddEntry(167, 1, "VCC");
    ObjList* f = Place(AddEntry(100, 1));
    f->Status |= kStatusTrainingFaults;
    SetTexts(f, "U1", nullptr, nullptr, "5=|1");
    AnalogMode = 1;
    UpdateNodeNumbers();
    AnalogMode = 0;
    EXPECT_EQ(CountDevices(), 1);  // no hidden supplies
    EXPECT_EQ(PowerNodeCount, 0);
}

void NumberingTwiceIsStable()
{
    AddEntry(167, 1, "VCC");
    AddEntry(168, 1, "GND");
    ObjLib* part = AddEntry(100, 3);
    ObjList* f = Place(part);
    ObjList* g = Place(part);
    AddWire(f, 1, g, 2);
    AddWire(f, 2, g, 1);
    f->Status |= kStatusTrainingFaults;
    SetTexts(f, "U1", nullptr, nullptr, "7=|3");
    const int first = UpdateNodeNumbers();
    const int devices = CountDevices();
    const std::vector<int> nodes = WireNodes();
    const std::vector<int> pins{f->State[1], f->State[2], f->State[3], g->State[3]};
    EXPECT_EQ(devices, 4);  // two hidden supplies
    EXPECT_EQ(UpdateNodeNumbers(), first);
    EXPECT_EQ(CountDevices(), devices);
    EXPECT_EQ(WireNodes(), nodes);
    EXPECT_EQ((std::vector<int>{f->State[1], f->State[2], f->State[3], g->State[3]}), pins);
}

void BusWiresCarryLines()
{
    ObjLib* part = AddEntry(100, 1);
    WireList* bus = AddWire(nullptr, 7, nullptr, 0);
    bus->Flags |= kWireBus;
    WireList* otherBus = AddWire(nullptr, 7, nullptr, 0);  // same bus number elsewhere
    otherBus->Flags |= kWireBus;
    WireList* a = AddWire(Place(part), 1, nullptr, 3);
    a->Join2 = bus;
    WireList* b = AddWire(Place(part), 1, nullptr, 3);
    b->Join2 = otherBus;
    WireList* c = AddWire(Place(part), 1, nullptr, 4);
    c->Join2 = bus;
    EXPECT_EQ(UpdateNodeNumbers(), 2);
    EXPECT_EQ(a->Node, b->Node);
    EXPECT_NE(a->Node, c->Node);
    EXPECT_EQ(bus->Node, 1);
}

void LogicSwitchesLeadTheList()
{
    ObjLib* part = AddEntry(100, 1);
    ObjLib* logic = AddEntry(5, 1, "SWITCH");
    Place(part);
    ObjList* s = Place(logic);
    Place(part);
    UpdateNodeNumbers();
    EXPECT_EQ(OLHead->Next, s);
}

void StuckFaultWithoutSupplyKeepsTheNet()
{
    ObjLib* part = AddEntry(100, 1);
    ObjList* f = Place(part);
    ObjList* peer = Place(part);
    WireList* w = AddWire(f, 1, peer, 1);
    SetTexts(f, "U1", nullptr, nullptr, "5=|1|6=|1");
    f->Status |= kStatusTrainingFaults;
    UpdateNodeNumbers();
    EXPECT_GE(w->Node, 2);
    EXPECT_EQ(f->State[1], w->Node);
}

void ContactsMayLeaveTheirUnusedSideOpen()
{
    ObjLib* part = AddEntry(100, 1);
    // The second-to-last letter of the name tells which side may stay open.
    ObjList* make = Place(AddEntry(214, 3, "RLYD1"));
    ObjList* brk = Place(AddEntry(214, 3, "RLYE1"));
    ObjList* selector = Place(AddEntry(205, 3, "SELECT"));
    AddWire(make, 1, Place(part), 1);
    AddWire(make, 3, Place(part), 1);
    AddWire(brk, 1, Place(part), 1);
    AddWire(brk, 3, Place(part), 1);  // pin 2 open: marked
    AddWire(selector, 1, Place(part), 1);
    UpdateNodeNumbers();
    EXPECT_FALSE(make->Status & kStatusUnconnectedPin);
    EXPECT_TRUE(brk->Status & kStatusUnconnectedPin);
    EXPECT_FALSE(selector->Status & kStatusUnconnectedPin);
    EXPECT_GE(make->State[2], 2);  // it still gets a node of its own
}

// A wire outside the list, met only through a join, gives its node to the
// pin it ends on, where no listed wire ends; the pin after it stays open.
void AWireMetOnlyThroughAJoinNumbersItsPin()
{
    ObjLib* part = AddEntry(100, 1);
    ObjList* d = Place(AddEntry(100, 3));
    WireList* start = AddWire(Place(part), 1, nullptr, 0);
    WireList* first = AddWire(d, 1, Place(part), 1);
    static WireList outside;
    outside = WireList{};
    outside.Dev1 = d;
    outside.Pin1 = 2;
    start->Join2 = &outside;
    UpdateNodeNumbers();
    start->Join2 = nullptr;
    EXPECT_EQ(outside.Node, start->Node);
    EXPECT_EQ(d->State[2], start->Node);
    EXPECT_EQ(d->State[1], first->Node);
    EXPECT_NE(d->State[3], start->Node);
    EXPECT_NE(d->State[3], first->Node);
}

// A wire of the list may end on a device an edit has taken out of the list:
// that pin takes the wire's node, and the device's other words are left as
// they are, since it is not the list's to settle. The numbers the run held
// in both devices' CopyLinks are given back, the outside one's too.
void ADeviceOutsideTheListTakesItsWiresNode()
{
    // A device is placed at the head of the list: the one placed first is
    // last, and is taken out of the list for the numbering, then put back
    // to be freed with it.
    ObjList* outside = Place(AddEntry(100, 2));
    ObjList* listed = Place(AddEntry(100, 2));
    ASSERT_EQ(listed->Next, outside);
    listed->Next = OLHead;
    outside->State[2] = 77;
    WireList* w = AddWire(listed, 1, outside, 1);
    outside->CopyLink = outside + 1;
    listed->CopyLink = listed + 1;
    UpdateNodeNumbers();
    listed->Next = outside;
    EXPECT_GE(w->Node, 2);
    EXPECT_EQ(listed->State[1], w->Node);
    EXPECT_EQ(outside->State[1], w->Node);
    EXPECT_EQ(outside->State[2], 77);
    EXPECT_EQ(outside->CopyLink, outside + 1);
    EXPECT_EQ(listed->CopyLink, listed + 1);
    outside->CopyLink = listed->CopyLink = nullptr;
}

// A pin word marked as not held ends the pins a numbering starts afresh;
// a wire on that pin still gives it its node, and the open pin before it
// floats.
void AWireOnAPinMarkedNotHeld()
{
    ObjList* d = Place(AddEntry(100, 3));
    d->State[2] = -99;
    d->State[3] = 77;
    WireList* w = AddWire(d, 2, Place(AddEntry(100, 1)), 1);
    UpdateNodeNumbers();
    EXPECT_EQ(d->State[2], w->Node);
    EXPECT_GE(d->State[1], 2);
    EXPECT_NE(d->State[1], w->Node);
}

const CircuitCase kCircuitCases[] = {
    {"EmptyCircuit", EmptyCircuit},
    {"OpenPinsFloatOnTheirOwn", OpenPinsFloatOnTheirOwn},
    {"WiresOnOnePinShareANode", WiresOnOnePinShareANode},
    {"PowerSymbolsOfOneNameShareANode", PowerSymbolsOfOneNameShareANode},
    {"GroundSymbolsShareGroundNode", GroundSymbolsShareGroundNode},
    {"WiredGroundNamesTheGroundNode", WiredGroundNamesTheGroundNode},
    {"BusNamesJoinNets", BusNamesJoinNets},
    {"SwitchesOfOneLabelShareAPackage", SwitchesOfOneLabelShareAPackage},
    {"RelayTimesAndContacts", RelayTimesAndContacts},
    {"RelayTimeEdges", RelayTimeEdges},
    {"PullWords", PullWords},
    {"FourFaultKeys", FourFaultKeys},
    {"InternalStuckFaultTouchesOnlyThePin", InternalStuckFaultTouchesOnlyThePin},
    {"FaultsIgnoredInAnalogMode", FaultsIgnoredInAnalogMode},
    {"NumberingTwiceIsStable", NumberingTwiceIsStable},
    {"BusWiresCarryLines", BusWiresCarryLines},
    {"LogicSwitchesLeadTheList", LogicSwitchesLeadTheList},
    {"StuckFaultWithoutSupplyKeepsTheNet", StuckFaultWithoutSupplyKeepsTheNet},
    {"ContactsMayLeaveTheirUnusedSideOpen", ContactsMayLeaveTheirUnusedSideOpen},
    {"AWireMetOnlyThroughAJoinNumbersItsPin", AWireMetOnlyThroughAJoinNumbersItsPin},
    {"ADeviceOutsideTheListTakesItsWiresNode", ADeviceOutsideTheListTakesItsWiresNode},
    {"AWireOnAPinMarkedNotHeld", AWireOnAPinMarkedNotHeld},
};

class NetNumberingCases : public NetNumberingTest, public ::testing::WithParamInterface<CircuitCase> {};

TEST_P(NetNumberingCases, Numbers) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Circuits, NetNumberingCases, ::testing::ValuesIn(kCircuitCases),
                         [](const ::testing::TestParamInfo<CircuitCase>& info) { return info.param.name; });

// ---- The numbers themselves ------------------------------------------------

// Everything a numbering leaves behind, folded into one 64-bit FNV-1a hash:
// per device in list order its kind, status, package and state words; per
// wire its node and flags (the longest-wire marks); the supply nodes; and
// every notice to the node table, in order. The recorded values below were
// taken from the numbering as it stood before its index became flat arrays,
// so any change of a node number, of the order nodes are handed out in or
// of the wire that shows a node's number fails here.
struct Digest {
    uint64_t hash = 14695981039346656037ull;
    void Add(long long value)
    {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    }
};

std::vector<long long> NoticeLog;
bool LogRoom(int count)
{
    NoticeLog.push_back(count);
    return true;
}
void LogLevel(int node, unsigned char level)
{
    NoticeLog.push_back(-node);
    NoticeLog.push_back(level);
}
void LogNotices()
{
    NoticeLog.clear();
    ModelNotices.NodesNumbered = LogRoom;
    ModelNotices.NodeLevelKnown = LogLevel;
}

uint64_t NumberingDigest()
{
    Digest digest;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        digest.Add(d->Kind);
        digest.Add(d->Status);
        digest.Add(d->PackageNumber);
        for (int i = 0; i < d->StateCount; ++i) digest.Add(d->State[i]);
    }
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        digest.Add(w->Node);
        digest.Add(w->Flags);
    }
    digest.Add(NodeCounter);
    digest.Add(GroundNode);
    for (int i = 0; i < PowerNodeCount; ++i) digest.Add(PowerNodes[i]);
    for (long long notice : NoticeLog) digest.Add(notice);
    return digest.hash;
}

struct RecordedDigest {
    const char* name;
    uint64_t digest;
};
const RecordedDigest kCaseDigests[] = {
    {"EmptyCircuit", 0x87298a087b060c47ull},
    {"OpenPinsFloatOnTheirOwn", 0x34b3f7518fe2386cull},
    {"WiresOnOnePinShareANode", 0x848ece80088d3a10ull},
    {"PowerSymbolsOfOneNameShareANode", 0xfa7cf921475cd871ull},
    {"GroundSymbolsShareGroundNode", 0xc7e634bcb80c9a60ull},
    {"WiredGroundNamesTheGroundNode", 0xd786432802c2787aull},
    {"BusNamesJoinNets", 0xe5edfc39b6f979d2ull},
    {"SwitchesOfOneLabelShareAPackage", 0x7e254b9e823a3df4ull},
    {"RelayTimesAndContacts", 0x539f988bf3d44b20ull},
    {"RelayTimeEdges", 0xb14473be7b8c8ad3ull},
    {"PullWords", 0xb8c4afec2be4344dull},
    {"FourFaultKeys", 0x2aa6d243a05fdb66ull},
    {"InternalStuckFaultTouchesOnlyThePin", 0x63f0b7e0ba826056ull},
    {"FaultsIgnoredInAnalogMode", 0x20e7904ad4efabe8ull},
    {"NumberingTwiceIsStable", 0x88dad85e1cf74049ull},
    {"BusWiresCarryLines", 0x6a5532c82bbfc0d5ull},
    {"LogicSwitchesLeadTheList", 0x77d39878a5035657ull},
    {"StuckFaultWithoutSupplyKeepsTheNet", 0x32ee9f99cb5f1535ull},
    {"ContactsMayLeaveTheirUnusedSideOpen", 0xc450593f009940e3ull},
    {"AWireMetOnlyThroughAJoinNumbersItsPin", 0x533900f706636f48ull},
    {"ADeviceOutsideTheListTakesItsWiresNode", 0xb1af10276be4e52aull},
    {"AWireOnAPinMarkedNotHeld", 0x36ea61bb145889baull},
};

uint64_t RecordedDigestOf(const char* name)
{
    for (const RecordedDigest& r : kCaseDigests)
        if (std::strcmp(r.name, name) == 0) return r.digest;
    return 0;
}

TEST_P(NetNumberingCases, LeavesTheNumbersItAlwaysHas)
{
    LogNotices();
    GetParam().run();
    const uint64_t digest = NumberingDigest();
    InstallDefaultModelNotices();
    EXPECT_EQ(digest, RecordedDigestOf(GetParam().name)) << std::hex << "0x" << digest;
}

// Every kind the numbering treats apart, wired at random from a seed: parts,
// switches and relays with their contacts in groups, named supplies, bus
// name connectors, resistors, logic switches, faulty devices, bus wires with
// lines and wires joined onto wires.
void BuildMixedCircuit(unsigned seed, int devices, int wires)
{
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const names[] = {"A", "B", "C"};
    ObjLib* kinds[] = {AddEntry(100, 3),          AddEntry(165, 2, "SPST"),  AddEntry(209, 2, "RELAY"),
                       AddEntry(214, 3, "RLYD1"), AddEntry(167, 1, "VCC"),   AddEntry(168, 1, "GND"),
                       AddEntry(177, 1, "BUSIN"), AddEntry(178, 1, "BUSOUT"), AddEntry(219, 2, "RES", 'R'),
                       AddEntry(5, 1, "SWITCH")};
    std::vector<ObjList*> placed;
    for (int i = 0; i < devices; ++i) {
        ObjList* d = Place(kinds[pick(10)]);
        const std::string name = names[pick(3)];
        switch (d->Kind) {
        case 165: SetTexts(d, ("S" + name).c_str()); break;
        case 209: SetTexts(d, "K", nullptr, "P=3 R=2", nullptr, ("K" + name).c_str()); break;
        case 214: SetTexts(d, "", nullptr, nullptr, nullptr, ("K" + name).c_str()); break;
        case 167: SetTexts(d, "", pick(2) ? "VCC;" : "VDD;"); break;
        case 168: if (pick(2)) SetTexts(d, "", "GND;"); break;
        case 177: case 178: SetBusName(d, ("NET" + name).c_str()); break;
        case 100:
            if (pick(8) == 0) {
                SetTexts(d, "U1", nullptr, nullptr, "5=|1|6=|2|7=|3|8=|1,2");
                d->Status |= kStatusTrainingFaults;
            }
            break;
        default: break;
        }
        placed.push_back(d);
    }
    std::vector<WireList*> made;
    std::vector<WireList*> buses;
    auto end = [&](ObjList** device, int* pin) {
        if (pick(4) == 0) return;
        *device = placed[static_cast<size_t>(pick(devices))];
        *pin = 1 + pick((*device)->Lib->PinCount - 1);
    };
    for (int i = 0; i < wires; ++i) {
        ObjList* dev1 = nullptr;
        ObjList* dev2 = nullptr;
        int pin1 = 0, pin2 = 0;
        const bool bus = pick(15) == 0;
        if (bus) {
            pin1 = 1 + pick(3);
        } else {
            end(&dev1, &pin1);
            end(&dev2, &pin2);
        }
        std::vector<XY32> points = {{0, 0}, {1 + pick(50), 0}};
        for (int p = pick(3); p > 0; --p) {
            // The circuits of the recorded digests drew y before x.
            const int y = pick(100);
            points.push_back({pick(100), y});
        }
        WireList* w = AddWire(dev1, pin1, dev2, pin2, points);
        if (bus) {
            w->Flags |= kWireBus;
            buses.push_back(w);
        } else if (!buses.empty() && pick(5) == 0) {
            w->Join2 = buses[static_cast<size_t>(pick(static_cast<int>(buses.size())))];
            w->Pin2 = 1 + pick(4);
        } else if (!made.empty() && pick(4) == 0) {
            w->Join1 = made[static_cast<size_t>(pick(static_cast<int>(made.size())))];
        }
        if (!bus) made.push_back(w);
    }
}

struct GeneratedCase {
    const char* name;
    void (*build)();
    uint64_t digest;
};

const GeneratedCase kGeneratedCases[] = {
    {"Chain", [] { BuildChainCircuit(2000); }, 0x548adf080c66df97ull},
    {"Grid", [] { BuildGridCircuit(2000, 4000); }, 0xf14cca525eaa8c86ull},
    {"MixedSeed1", [] { BuildMixedCircuit(1, 300, 700); }, 0x64872fb21e0489f7ull},
    {"MixedSeed2", [] { BuildMixedCircuit(2, 300, 700); }, 0xa5f259fe1295cca5ull},
    {"MixedSeed3", [] { BuildMixedCircuit(3, 2000, 5000); }, 0x20695704c2ccd564ull},
};

// Numbered twice, so the second run also clears what the first left.
TEST_F(NetNumberingTest, GeneratedCircuitsKeepTheirNumbers)
{
    for (const GeneratedCase& c : kGeneratedCases) {
        ASSERT_TRUE(InitCircuitLists());
        c.build();
        LogNotices();
        UpdateNodeNumbers();
        UpdateNodeNumbers();
        const uint64_t digest = NumberingDigest();
        InstallDefaultModelNotices();
        EXPECT_EQ(digest, c.digest) << c.name << std::hex << " 0x" << digest;
    }
}

// ---- Size --------------------------------------------------------------

TEST_F(NetNumberingTest, EveryNodeHandedOutIsAnnouncedAndOpenPinsFloat)
{
    NodeNotices::room = 0;
    NodeNotices::levels.clear();
    ModelNotices.NodesNumbered = NodeNotices::Room;
    ModelNotices.NodeLevelKnown = NodeNotices::Level;
    ObjLib* part = AddEntry(100, 2);
    std::vector<ObjList*> parts;
    for (int i = 0; i < 3000; ++i) parts.push_back(Place(part));
    for (int i = 0; i + 1 < 3000; ++i) AddWire(parts[i], 2, parts[i + 1], 1);
    // 2999 wired nets plus the two open ends, then many open-pin devices.
    ObjLib* lonely = AddEntry(101, 2);
    for (int i = 0; i < 1000; ++i) Place(lonely);
    const int count = UpdateNodeNumbers();
    InstallDefaultModelNotices();
    EXPECT_EQ(count, 2999 + 2 + 2000);
    EXPECT_GE(NodeNotices::room, NodeCounter);
    ASSERT_EQ(NodeNotices::levels.size(), 2u + 2000u);
    EXPECT_EQ(NodeNotices::levels.back(), std::make_pair(NodeCounter - 1, static_cast<unsigned char>(2)));
}

// The devices after the one whose open pin found no room still take the
// nodes of their wires.
TEST_F(NetNumberingTest, ANodeTableThatCannotGrowStopsTheNumberingWithItsMessage)
{
    ModelNotices.NodesNumbered = [](int count) { return count < 10; };
    ObjLib* lonely = AddEntry(101, 2);
    for (int i = 0; i < 20; ++i) Place(lonely);
    ObjLib* part = AddEntry(100, 1);
    ObjList* a = Place(part);
    ObjList* b = Place(part);
    WireList* w = AddWire(a, 1, b, 1);
    UpdateNodeNumbers();
    InstallDefaultModelNotices();
    EXPECT_EQ(seam->CallsOf(SeamCall::kMessageBox).size(), 1u);
    EXPECT_GE(w->Node, 2);
    EXPECT_EQ(a->State[1], w->Node);
    EXPECT_EQ(b->State[1], w->Node);
}

// A damaged file can mark a wired device as one of the numbering's own
// hidden supplies: it is removed, and the wires on it keep no pointer to it.
TEST_F(NetNumberingTest, WiresLetGoOfADeviceMarkedAsAHiddenSupply)
{
    ObjLib* part = AddEntry(100, 2);
    ObjList* a = Place(part);
    ObjList* marked = Place(part);
    marked->Status |= kStatusHiddenSupply;
    WireList* w1 = AddWire(a, 1, marked, 2);
    WireList* w2 = AddWire(marked, 1, a, 2);
    UpdateNodeNumbers();
    int kept = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) kept += !(d->Status & kStatusHiddenSupply);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(w1->Dev1, a);
    EXPECT_EQ(w1->Dev2, nullptr);
    EXPECT_EQ(w2->Dev1, nullptr);
    EXPECT_EQ(w2->Dev2, a);
    EXPECT_NE(w1->Node, w2->Node);
}

// A damaged file can mark a macro device as a hidden supply: deleting it
// takes its members with it, and the numbering goes on with what is left.
TEST_F(NetNumberingTest, AMacroMarkedAsAHiddenSupplyLeavesWithItsMembers)
{
    ObjLib* part = AddEntry(100, 2);
    ObjLib* macroEntry = AddEntry(kKindMacro, 2, "MACRO");
    ObjList* a = Place(part);
    ObjList* macro = Place(macroEntry);
    macro->MacroId = 7;
    macro->Status |= kStatusHiddenSupply;
    ObjList* member = Place(part);
    member->Level = -1, member->MacroId = 7;
    ObjList* b = Place(part);
    WireList* w = AddWire(a, 1, b, 2);
    WireList* inside = AddWire(member, 1, member, 2);
    inside->Level = -1, inside->MacroId = 7;
    // Such a file can also have wires of its own end on a member or join a
    // member's wire.
    WireList* onMember = AddWire(a, 2, member, 1);
    WireList* onInside = AddWire(b, 1, nullptr, 0);
    onInside->Join2 = inside;
    UpdateNodeNumbers();
    std::set<ObjList*> left;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) left.insert(d);
    EXPECT_EQ(left, (std::set<ObjList*>{a, b}));
    std::set<WireList*> wires;
    for (WireList* x = WLHead->Next; x != WLHead; x = x->Next) wires.insert(x);
    EXPECT_EQ(wires, (std::set<WireList*>{w, onMember, onInside}));
    EXPECT_EQ(nullptr, onMember->Dev2);
    EXPECT_EQ(nullptr, onInside->Join2);
    EXPECT_EQ(w->Node, a->State[1]);
    EXPECT_EQ(w->Node, b->State[2]);
    EXPECT_EQ(onMember->Node, a->State[2]);
    EXPECT_EQ(onInside->Node, b->State[1]);
    EXPECT_NE(a->State[1], a->State[2]);
}

// The numbering holds record numbers in the records' CopyLinks while it
// runs; copy and paste rely on them after it, whether the run finishes or
// stops for want of room, and also for a wire met only through a join.
TEST_F(NetNumberingTest, EveryRecordGetsItsCopyLinkBack)
{
    struct Case {
        const char* name;
        bool (*room)(int);
        void (*more)();  // what else the circuit holds; null: nothing
    };
    const auto always = [](int) { return true; };
    const Case cases[] = {
        {"Finished", always, nullptr},
        // Stops at the first look at the table, right after the floods.
        {"StoppedForRoom", [](int count) { return count < 4; }, nullptr},
        // A logic switch after the parts moves to the front of the list.
        {"Reordered", always, [] { AddWire(PlaceLast(AddEntry(5, 1, "SWITCH")), 1, OLHead->Next, 1); }},
        // Hidden supplies join the list, and every device is looked at anew.
        {"WithTrainingFaults", always,
         [] {
             AddEntry(167, 1, "VCC");
             AddEntry(168, 1, "GND");
             ObjList* f = Place(AddEntry(100, 2));
             SetTexts(f, "U1", nullptr, nullptr, "7=|1");
             f->Status |= kStatusTrainingFaults;
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* part = AddEntry(100, 2);
        std::vector<ObjList*> parts;
        for (int i = 0; i < 4; ++i) parts.push_back(Place(part));
        for (int i = 0; i + 1 < 4; ++i) AddWire(parts[i], 2, parts[i + 1], 1);
        if (c.more) c.more();
        WireList outside{};
        outside.Dev1 = parts[0];
        outside.Pin1 = 1;
        WLHead->Next->Join2 = &outside;
        std::vector<std::pair<void**, void*>> links;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) links.push_back({&d->CopyLink, d + 1});
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) links.push_back({&w->CopyLink, w + 1});
        links.push_back({&outside.CopyLink, &outside + 1});
        for (auto& [link, value] : links) *link = value;
        ModelNotices.NodesNumbered = c.room;
        UpdateNodeNumbers();
        InstallDefaultModelNotices();
        for (size_t i = 0; i < links.size(); ++i)
            EXPECT_EQ(*links[i].first, links[i].second) << c.name << " record " << i;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            EXPECT_EQ(w->Dev1->State[w->Pin1], w->Node) << c.name;
            EXPECT_EQ(w->Dev2->State[w->Pin2], w->Node) << c.name;
        }
        EXPECT_EQ(outside.Node, WLHead->Next->Node) << c.name;
        WLHead->Next->Join2 = nullptr;
        for (auto& [link, value] : links) *link = nullptr;
    }
}

// A wire outside the list, met only through a join from the first wire
// numbered, reaches the wires of the bus line its own far end is joined
// onto, and no other line.
TEST_F(NetNumberingTest, AWireMetOnlyThroughAJoinFollowsItsBusLine)
{
    struct Case {
        int line;
        bool sharesTheLine;
    };
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* part = AddEntry(100, 1);
        WireList outside{};
        WireList* start = AddWire(Place(part), 1, nullptr, 0);
        start->Join2 = &outside;
        WireList* bus = AddWire(nullptr, 7, nullptr, 0);
        bus->Flags |= kWireBus;
        WireList* onLine = AddWire(Place(part), 1, nullptr, 3);
        onLine->Join2 = bus;
        outside.Pin2 = c.line;
        outside.Join2 = bus;
        UpdateNodeNumbers();
        EXPECT_EQ(outside.Node, start->Node) << c.line;
        EXPECT_EQ(start->Node == onLine->Node, c.sharesTheLine) << c.line;
        start->Join2 = nullptr;
    }
}

TEST_F(NetNumberingTest, LongChainFloodsWithoutDeepRecursion)
{
    ObjLib* part = AddEntry(100, 1);
    WireList* first = AddWire(Place(part), 1, nullptr, 0);
    WireList* previous = first;
    for (int i = 0; i < 100000; ++i) {
        WireList* w = AddWireAfter(previous, nullptr, 0, nullptr, 0, {});
        w->Join1 = previous;
        previous = w;
    }
    EXPECT_EQ(UpdateNodeNumbers(), 1);
    EXPECT_EQ(previous->Node, first->Node);
}

// ---- The longest wire ---------------------------------------------------

TEST(LongestSegmentTest, Table)
{
    struct Case {
        std::vector<XY32> points;
        int length, index;
    } cases[] = {
        {{}, 0, 0},
        {{{5, 5}}, 0, 0},
        {{{0, 0}, {3, 8}}, 8, 1},
        {{{0, 0}, {10, 0}, {10, 4}, {0, 4}}, 10, 1},  // the first longest wins
        {{{0, 0}, {2, 0}, {2, -9}}, 9, 2},
    };
    for (const Case& c : cases) {
        XYPair* chain = MakePoints(c.points);
        int length = -1, index = -1;
        LongestSegment(chain, &length, &index);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(index, c.index);
        FreeXYPairList(chain);
    }
}

TEST_F(NetNumberingTest, LongestWireOfEachNodeIsMarked)
{
    ObjLib* part = AddEntry(100, 2);
    ObjList* a = Place(part);
    ObjList* b = Place(part);
    WireList* shortOne = AddWire(a, 1, b, 1, {{0, 0}, {5, 0}});
    WireList* longOne = AddWire(a, 1, nullptr, 0, {{0, 0}, {40, 0}});
    WireList* alone = AddWire(a, 2, b, 2, {{0, 0}, {3, 0}});
    UpdateNodeNumbers();
    EXPECT_FALSE(shortOne->Flags & kWireShowsNode);
    EXPECT_TRUE(longOne->Flags & kWireShowsNode);
    EXPECT_EQ(longOne->Flags >> 12, 1u);
    EXPECT_TRUE(alone->Flags & kWireShowsNode);
}

// ---- The switch merge -----------------------------------------------------

TEST_F(NetNumberingTest, ClosedSwitchMergesAndRestoreUndoes)
{
    ObjLib* sw = AddEntry(165, 2, "SPST");
    ObjLib* part = AddEntry(100, 1);
    ObjList* s = Place(sw);
    ObjList* left = Place(part);
    ObjList* right = Place(part);
    WireList* w1 = AddWire(s, 1, left, 1);
    WireList* w2 = AddWire(s, 2, right, 1);
    UpdateNodeNumbers();
    const int n1 = w1->Node, n2 = w2->Node;
    ASSERT_NE(n1, n2);

    MergeSwitchNodes(0);  // open: nothing merges
    EXPECT_EQ(w2->Node, n2);

    s->State[10] = 1;
    MergeSwitchNodes(1);
    EXPECT_EQ(w2->Node, n1);
    EXPECT_EQ(right->State[1], n1);
    EXPECT_EQ(w2->SavedNode, n2);
    EXPECT_TRUE(s->Flags & kFlagRedraw);

    RestoreSwitchNodes();
    EXPECT_EQ(w2->Node, n2);
    EXPECT_EQ(right->State[1], n2);
    EXPECT_EQ(w2->SavedNode, 0);
}

TEST_F(NetNumberingTest, ChangeoverContactFollowsItsPosition)
{
    ObjLib* sw = AddEntry(164, 3, "SPDT");
    ObjLib* part = AddEntry(100, 1);
    ObjList* s = Place(sw);
    WireList* common = AddWire(s, 1, Place(part), 1);
    WireList* two = AddWire(s, 2, Place(part), 1);
    WireList* three = AddWire(s, 3, Place(part), 1);
    UpdateNodeNumbers();
    const int n2 = two->Node;
    s->State[10] = 0;
    MergeSwitchNodes(0);
    EXPECT_EQ(three->Node, common->Node);
    EXPECT_EQ(two->Node, n2);
    RestoreSwitchNodes();
    s->State[10] = 1;
    MergeSwitchNodes(0);
    EXPECT_EQ(two->Node, common->Node);
    EXPECT_NE(three->Node, common->Node);
}

// ---- Element classes -------------------------------------------------------

TEST_F(NetNumberingTest, SpiceKindOfDesignatorTable)
{
    struct Case {
        int kind, pins, source;
        char letter;
        int expected;
    } cases[] = {
        {219, 2, 1, 'R', 1},  {219, 3, 1, 'R', 29}, {219, 2, 1, 'b', 14}, {219, 2, 1, 'B', 15},
        {219, 2, 1, 'd', 13}, {219, 2, 1, 'D', 4},  {219, 3, 1, 'Q', 5},  {219, 3, 1, 'q', 6},
        {219, 2, 1, 'V', 26}, {219, 2, 1, 'I', 20}, {219, 2, 1, 'X', 28}, {219, 2, 1, 'A', 0},
        {94, 2, 2, 'C', 2},   {94, 2, 3, 'L', 3},   {94, 2, 1, 'C', 0},   {100, 2, 1, 'C', 0},
    };
    for (const Case& c : cases) {
        ObjList* d = Place(AddEntry(c.kind, c.pins, "X", c.letter, c.source));
        EXPECT_EQ(SpiceKindOfDesignator(d), c.expected) << c.kind << " " << c.letter;
    }
    EXPECT_EQ(SpiceKindOfDesignator(nullptr), 0);
}

}  // namespace
