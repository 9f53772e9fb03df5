// The shipped electromechanical devices: pins in the order the simulator
// reads them, their classes, the control records that show a contact open
// or closed, the contacts joining their pins by position, and the lines the
// analog actuators write. The relay coils (209 to 213), the lever, the
// travel devices, the positioner, the stepper motor and the buzzers have no
// working evaluator yet, so they are checked by their symbols alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analog/netlist_state.h"
#include "analog/template_expansion.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "editor/control_records.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/palette.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

constexpr int kGrid = 10;
constexpr int kPositionWord = 10;

bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// The major and minor class of every entry, from the class tree the build
// wrote beside DEVICE.LIB.
struct EntryClass {
    std::string name, major, minor;
};
std::vector<EntryClass> ReadClassTree()
{
    std::ifstream in(FQ_TEST_CLASS_TREE, std::ios::binary);
    std::vector<EntryClass> entries;
    std::string line, major, minor;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '1') major = line.substr(1);
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3') entries.push_back({line.substr(line.find('|') + 1), major, minor});
    }
    return entries;
}

struct EntryRow {
    const char* name;
    int kind;
    std::vector<const char*> pins;  // names in the simulator's order
    const char* minor;              // of "Electromechanical"
    bool digital, analog;
    int hotSpots;                   // leading rectangles of colour 0
    std::set<int> words;            // state words the control records read
};

const EntryRow kEntries[] = {
    {"SPST Switch~", 165, {"1", "2"}, "Switches", true, true, 1, {10}},
    {"SPDT Switch~", 164, {"C", "1", "0"}, "Switches", true, true, 1, {10}},
    {"Lever Switch", 179, {"C", "1", "0", "L"}, "Switches", true, true, 1, {10, 12}},
    {"Selector~", 193, {"1", "2", "3", "4", "D", "A", "B", "C"}, "Switches", true, false, 16, {10}},
    {"NO PushButton", 191, {"1", "2"}, "Push Buttons", true, true, 1, {10}},
    {"NC PushButton", 192, {"1", "2"}, "Push Buttons", true, true, 1, {10}},
    {"SPDT PushButton", 217, {"C", "1", "0"}, "Push Buttons", true, true, 1, {10}},
    {"SPDT Relay~", 176, {"C", "NC", "NO", "A1", "A2"}, "Relays", true, false, 0, {10}},
    {"Relay Coil:C", 209, {"A1", "A2"}, "Relays", true, false, 0, {10}},
    {"Relay Coil", 210, {"A1", "A2"}, "Relays", true, false, 0, {10}},
    {"Relay Coil Pol", 211, {"+", "-"}, "Relays", true, false, 0, {10}},
    {"Impulse Relay", 212, {"A1", "A2"}, "Relays", true, false, 0, {10}},
    {"Impulse Rly Pol", 213, {"+", "-"}, "Relays", true, false, 0, {10}},
    {"Contacts:D~", 214, {"1", "2", "3"}, "Contacts", true, false, 0, {10}},
    {"Contacts:E~", 214, {"1", "2", "3"}, "Contacts", true, false, 0, {10}},
    {"SPDT Contacts", 215, {"C", "NC", "NO"}, "Contacts", true, false, 0, {10}},
    {"SPDT Contacts:V", 216, {"C", "NC", "NO"}, "Contacts", true, false, 0, {10}},
    {"Ladder", 167, {"L1"}, "Ladder Logic", true, true, 0, {}},
    {"Ladder2", 168, {"L2"}, "Ladder Logic", true, true, 0, {}},
    {"Stepper Motor", 185, {"A", "AC", "A'", "B", "BC", "B'"}, "Motors and Actuators", true, false, 0, {16}},
    {"Hoist", 180, {"+", "-"}, "Motors and Actuators", true, false, 1, {12, 13}},
    {"Travel Cart", 182, {"GO", "500"}, "Motors and Actuators", true, false, 1, {12, 13}},
    {"Positioner", 186, {"B1", "B2", "B3", "B4", "S3", "S2", "S1", "UP", "DN", "LMP"},
     "Motors and Actuators", true, false, 4, {14, 19}},
    {"Solenoid", 219, {"1", "2"}, "Motors and Actuators", false, true, 0, {}},
    {"DC Motor", 219, {"+", "-"}, "Motors and Actuators", false, true, 0, {}},
    {"Buzzer", 174, {"+", "-"}, "Sounders", true, false, 0, {10}},
    {"Clicker", 175, {"+", "-"}, "Sounders", true, false, 0, {10}},
};

// The simulator's fixture with distinct display colours, so that a record
// drawn in the background colour (erased) can be told from one drawn.
class Electromechanical : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        for (int i = 0; i < kElementCount; ++i) saved[i] = ElementColors[i];
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 10 + i % 15;
        ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
        ElementColors[kElemDevice] = kPaletteBlack;
        savedInColor = DrawInColor;
        DrawInColor = 1;
    }
    void TearDown() override
    {
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = saved[i];
        DrawInColor = savedInColor;
        SimFixture::TearDown();
    }
    int saved[kElementCount];
    int savedInColor = 0;
};

int HotSpotsOf(const ObjLib* e)
{
    int count = 0;
    for (const SymbolPrimitive* p = e->Primitives;
         p && p->Kind == kPrimRectangle && (p->Color == 0 || p->Color == kBoundsPlaceholder); p = p->Next)
        ++count;
    return count;
}

// The state words that the first run of control records takes an operand
// from on a placed device.
std::set<int> WordsReadBy(const ObjLib* e)
{
    const SymbolPrimitive* p = e->Primitives;
    while (p && p->Kind != kPrimControl) p = p->Next;
    std::set<int> words;
    for (; p && p->Kind == kPrimControl; p = p->Next) {
        const uint32_t f = uint32_t(p->Color);
        if ((f & kControlTestMask) == kControlTestBareSymbol) continue;
        const int operands[] = {p->Points[0].x, p->Points[0].y, p->Points[1].x,
                                p->Points[1].y, p->Points[2].x, p->Points[2].y};
        const uint32_t bits[] = {kControlIndexA, kControlIndexB, kControlIndexS,
                                 kControlIndexN, kControlIndexX, kControlIndexY};
        for (int i = 0; i < 6; ++i)
            if (f & bits[i]) words.insert(operands[i]);
    }
    return words;
}

TEST_F(Electromechanical, EntriesHaveTheSimulatorsPinsAndTheirClass)
{
    const std::vector<EntryClass> classes = ReadClassTree();
    ASSERT_FALSE(classes.empty());
    for (const EntryRow& row : kEntries) {
        SCOPED_TRACE(row.name);
        const ObjLib* e = Shipped(row.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, row.kind);
        int pins = 0;
        for (int i = 1; i < e->PinCount && Connectable(e->Pins[i].Direction); ++i) ++pins;
        ASSERT_EQ(pins, int(row.pins.size()));
        for (int i = 1; i <= pins; ++i) {
            SCOPED_TRACE(i);
            const PinRecord& p = e->Pins[i];
            EXPECT_STREQ(p.PinName ? p.PinName : "", row.pins[size_t(i - 1)]);
            int x = p.X, y = p.Y;
            const int reach = PinLengthX + (p.PlusPin == '+' ? PinExtraX : 0);
            if (p.Direction == 'l') x -= reach;
            if (p.Direction == 'r') x += reach;
            if (p.Direction == 'u') y -= reach;
            if (p.Direction == 'd') y += reach;
            EXPECT_TRUE(x % kGrid == 0 && y % kGrid == 0) << x << "," << y;
            // One part per package: pins 1 to P in the row in use and in the
            // part's own row.
            EXPECT_EQ(e->PinTable[i], i);
            EXPECT_EQ(e->PinTable[pins + i], i);
        }
        EXPECT_LT(e->PartsPerPackage, 2);
        EXPECT_EQ((e->Flags & kFlagDigital) != 0, row.digital);
        EXPECT_EQ((e->Flags & kFlagAnalog) != 0, row.analog);
        EXPECT_EQ(HotSpotsOf(e), row.hotSpots);
        EXPECT_EQ(WordsReadBy(e), row.words);
        int classed = 0;
        for (const EntryClass& c : classes)
            if (c.name == row.name) {
                ++classed;
                EXPECT_EQ(c.major, "Electromechanical");
                EXPECT_EQ(c.minor, row.minor);
            }
        EXPECT_EQ(classed, 1);
    }
}

// The devices that redraw only the later part of their symbol while the
// simulation runs need that part to begin where the simulator starts it.
TEST_F(Electromechanical, RunningFormsStartAtTheirControlRecords)
{
    const struct {
        const char* name;
        int skipped;  // records the running form leaves out
    } cases[] = {{"Hoist", 8}, {"Travel Cart", 8}, {"Positioner", 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        const SymbolPrimitive* p = e->Primitives;
        for (int i = 0; i < c.skipped && p; ++i, p = p->Next) EXPECT_NE(p->Kind, kPrimControl) << i;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind, kPrimControl);
    }
    // The stepper motor draws from the record before its first control
    // record: an unfilled disc that clears the old rotor.
    const SymbolPrimitive* before = nullptr;
    const SymbolPrimitive* p = Shipped("Stepper Motor")->Primitives;
    for (; p && p->Kind != kPrimControl; p = p->Next) before = p;
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Kind, kPrimEllipse);
    EXPECT_EQ(uint32_t(before->Color) & (kColorFilled | kColorFilledWhenLit), 0u);
}

// What one walk of a symbol drew: the shapes (kind and points) drawn
// normally and those drawn in the background colour (erased), and the lines
// drawn.
using ShapeKey = std::pair<int, std::vector<std::pair<int, int>>>;
struct Walked {
    std::set<ShapeKey> drawn, erased;
    std::vector<std::pair<ShapeKey, std::vector<XY32>>> lines;
};

void Record(void* context, const PrimitiveShape& s)
{
    if (!s.Draw) return;
    Walked* w = static_cast<Walked*>(context);
    ShapeKey key{s.Kind, {}};
    for (int i = 0; i < s.PointCount; ++i) key.second.push_back({s.Points[i].x, s.Points[i].y});
    if (s.PenColour == ElementColor(kElemCircuitBkgnd)) {
        w->erased.insert(key);
        return;
    }
    w->drawn.insert(key);
    if (s.Kind == kPrimLine) w->lines.push_back({key, std::vector<XY32>(s.Points, s.Points + s.PointCount)});
}

Walked WalkAt(ObjLib* e, const ObjList* device)
{
    Walked w;
    unsigned char pick[kPinPickSize] = {};
    PrimitiveRun run{kDrawNormal, 0, 0, SymbolColours{kPaletteBlack, kPaletteRed, kPaletteBlue, true},
                     kPaletteBlack, PrimitiveSink{&w, Record}};
    SymbolWalk walk{&run, device, e->Primitives, e->PinCount, pick, false, false};
    WalkSymbolChain(&walk);
    return w;
}

int Distance2(XY32 a, int x, int y) { return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y); }

struct ContactCase {
    const char* name;
    int rest;         // the position of a new device
    bool changeover;  // a blade that swings from pin 2 (position 1) to pin 3
};

const ContactCase kContacts[] = {
    {"SPST Switch~", 0, false},   {"SPDT Switch~", 0, true},    {"Lever Switch", 0, true},
    {"NO PushButton", 0, false},  {"NC PushButton", 1, false},  {"SPDT PushButton", 1, true},
    {"SPDT Relay~", 1, true},     {"Contacts:D~", 1, false},    {"Contacts:E~", 1, false},
    {"SPDT Contacts", 1, true},   {"SPDT Contacts:V", 1, true}, {"Relay Coil:C", 1, false},
    {"Relay Coil", 1, false},     {"Impulse Rly Pol", 1, false},
};

// A contact is redrawn in place when it moves: what one position draws and
// the other does not, the other erases, so no ghost stays behind; the bare
// symbol of the device lists shows the position of a new device; a
// changeover blade reaches toward the pin it joins.
TEST_F(Electromechanical, ControlRecordsDrawEachPositionCleanly)
{
    for (const ContactCase& c : kContacts) {
        SCOPED_TRACE(c.name);
        ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        ObjList* d = NewObject(e, 0, 0, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->State[kPositionWord], c.rest);
        Walked at[2];
        for (int p = 0; p < 2; ++p) {
            d->State[kPositionWord] = p;
            at[p] = WalkAt(e, d);
        }
        EXPECT_NE(at[0].drawn, at[1].drawn) << "the position does not show";
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(testing::Message() << "position " << p);
            std::set<ShapeKey> only;
            for (const ShapeKey& k : at[p].drawn)
                if (!at[1 - p].drawn.count(k)) only.insert(k);
            for (const ShapeKey& k : only) EXPECT_TRUE(at[1 - p].erased.count(k)) << "a ghost stays";
            if (!c.changeover) continue;
            const PinRecord& joined = e->Pins[p == 1 ? 2 : 3];
            const PinRecord& other = e->Pins[p == 1 ? 3 : 2];
            bool reaches = false;
            for (const auto& line : at[p].lines) {
                if (!only.count(line.first)) continue;
                for (const XY32& end : line.second)
                    if (Distance2(end, joined.X, joined.Y) < Distance2(end, other.X, other.Y) &&
                        Distance2(end, joined.X, joined.Y) <= 20 * 20)
                        reaches = true;
            }
            EXPECT_TRUE(reaches) << "no blade reaches pin " << (p == 1 ? 2 : 3);
        }
        EXPECT_EQ(WalkAt(e, nullptr).drawn, at[c.rest].drawn);
    }
}

// The stepper motor's rotor (its only lines) points at the angle in word 16
// (0 to the right, 90 up).
TEST_F(Electromechanical, StepperRotorPointsAtItsAngle)
{
    ObjLib* e = Shipped("Stepper Motor");
    ASSERT_NE(e, nullptr);
    ObjList* d = NewObject(e, 0, 0, 0);
    ASSERT_NE(d, nullptr);
    const struct {
        int angle, dx, dy;
    } cases[] = {{0, 1, 0},   {45, 1, -1}, {90, 0, -1}, {135, -1, -1},
                 {180, -1, 0}, {225, -1, 1}, {270, 0, 1}, {315, 1, 1}};
    auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        d->State[16] = c.angle;
        const Walked w = WalkAt(e, d);
        int rotors = 0;
        for (const auto& line : w.lines) {
            ++rotors;
            ASSERT_EQ(line.second.size(), 2u);
            EXPECT_EQ(sign(line.second[1].x - line.second[0].x), c.dx);
            EXPECT_EQ(sign(line.second[1].y - line.second[0].y), c.dy);
        }
        EXPECT_EQ(rotors, 1);
    }
}

struct JoinCase {
    const char* name;
    int position;
    std::vector<int> wired;  // pins wired to a sink of their own
    std::vector<int> high;   // of those, the ones the driven pin 1 reaches
};

const JoinCase kJoins[] = {
    {"SPST Switch~", 1, {2}, {2}},       {"SPST Switch~", 0, {2}, {}},
    {"SPDT Switch~", 1, {2, 3}, {2}},    {"SPDT Switch~", 0, {2, 3}, {3}},
    {"Lever Switch", 1, {2, 3}, {2}},    {"Lever Switch", 0, {2, 3}, {3}},
    {"NO PushButton", 1, {2}, {2}},      {"NO PushButton", 0, {2}, {}},
    {"NC PushButton", 1, {2}, {2}},      {"NC PushButton", 0, {2}, {}},
    {"SPDT PushButton", 1, {2, 3}, {2}}, {"SPDT PushButton", 0, {2, 3}, {3}},
    {"SPDT Relay~", 1, {2, 3}, {2}},     {"SPDT Relay~", 0, {2, 3}, {3}},
    {"Contacts:D~", 0, {3}, {3}},        {"Contacts:D~", 1, {3}, {}},
    {"Contacts:E~", 1, {2}, {2}},        {"Contacts:E~", 0, {2}, {}},
    {"SPDT Contacts", 1, {2, 3}, {2}},   {"SPDT Contacts:V", 0, {2, 3}, {3}},
};

// A high level on pin 1 reaches the pins that the position joins to it,
// through the node merging that stands for a closed contact.
TEST_F(Electromechanical, ContactsJoinThePinsOfTheirPosition)
{
    for (const JoinCase& c : kJoins) {
        SCOPED_TRACE(testing::Message() << c.name << " position " << c.position);
        FreshCircuit();
        // The library is read first: reading it replaces the entries list.
        ObjLib* entry = Shipped(c.name);
        ObjList* supply = Add(167, 1);
        ObjList* contact = AddFrom(entry);
        ASSERT_NE(contact, nullptr);
        Connect(supply, 1, contact, 1);
        for (int pin : c.wired) Connect(contact, pin, Add(100, 1), 1);
        // A relay rests released: it holds its energised position only
        // while its coil is driven.
        if (entry->Kind == 176 && c.position == 0) {
            Connect(Add(167, 1), 1, contact, 4);
            Connect(Add(168, 1), 1, contact, 5);
        }
        ResetSimulation();
        RestoreSwitchNodes();
        contact->State[kPositionWord] = c.position;
        MergeSwitchNodes(0);
        SimulationStep();
        SimulationStep();
        EXPECT_EQ(Now(contact, 1), 1);
        for (int pin : c.wired) {
            const bool high = std::find(c.high.begin(), c.high.end(), pin) != c.high.end();
            EXPECT_EQ(Now(contact, pin), high ? 1 : 2) << "pin " << pin;
        }
    }
}

// Each of the selector's sixteen positions joins one row pin to one
// column pin; position 0 joins nothing.
TEST_F(Electromechanical, SelectorJoinsTheRowAndColumnOfItsPosition)
{
    // The column pins from the left, as the grid of hot spots has them.
    const int columns[] = {6, 7, 8, 5};
    for (int position = 0; position <= 16; ++position) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        FreshCircuit();
        ObjLib* entry = Shipped("Selector~");
        ObjList* selector = AddFrom(entry);
        ASSERT_NE(selector, nullptr);
        const int row = position ? (position + 3) / 4 : 1;
        const int column = position ? columns[(position - 1) % 4] : 0;
        Connect(Add(167, 1), 1, selector, row);
        for (int pin = 5; pin <= 8; ++pin) Connect(selector, pin, Add(100, 1), 1);
        ResetSimulation();
        RestoreSwitchNodes();
        selector->State[kPositionWord] = position;
        MergeSwitchNodes(0);
        SimulationStep();
        SimulationStep();
        EXPECT_EQ(Now(selector, row), 1);
        for (int pin = 5; pin <= 8; ++pin) EXPECT_EQ(Now(selector, pin), pin == column ? 1 : 2) << "pin " << pin;
    }
}

// The analog actuators: a winding resistance in series with an inductance,
// the two elements meeting at a node named after the device.
TEST_F(Electromechanical, ActuatorsWriteTheirWindingLines)
{
    const struct {
        const char* name;
        const char* designation;
        const char* line;
    } cases[] = {
        {"Solenoid", "L1", "RL1 3 L1_W 20\r\nL1 L1_W 5 100mH\r\n"},
        {"DC Motor", "M1", "RM1 3 RM1_A 10\r\nLRM1 RM1_A 5 1mH\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjList* d = NewObject(Shipped(c.name), 0, 0, 0);
        ASSERT_NE(d, nullptr);
        SetDeviceStrings(d, nullptr, c.designation, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        d->State[1] = 3;
        d->State[2] = 5;
        NetlistState state;
        state.groundNode = 2;
        EXPECT_EQ(ExpandDeviceTemplate(d, state), 0u);
        EXPECT_EQ(state.line, c.line);
    }
}

}  // namespace
