// The power, source, key, display, probe and connector entries of the
// shipped library: their records as the program reads them, and what they
// show when the simulator runs them. Displays are driven through the real
// evaluators from switches and keys of the same library, and their symbols
// are walked as the drawing walks them to see which segments light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analog/netlist_state.h"
#include "analog/template_expansion.h"
#include "digital/digital_state.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "editor/control_records.h"
#include "editor/device_drawing.h"
#include "editor/editor_state.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

constexpr int kGrid = 10;
constexpr int kLitColour = kPaletteGreen;
constexpr int kBackground = kPaletteWhite;

bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

int ConnectablePins(const ObjLib* e)
{
    int count = 0;
    for (int i = 1; i < e->PinCount && Connectable(e->Pins[i].Direction); ++i) ++count;
    return count;
}

std::string PinNames(const ObjLib* e, int first, int last)
{
    std::string names;
    for (int i = first; i <= last && i < e->PinCount; ++i) {
        if (!names.empty()) names += ' ';
        names += e->Pins[i].PinName ? e->Pins[i].PinName : "";
    }
    return names;
}

// The class of every entry in DEVICEDB.DAT: "1" major, "2" minor, "3|" name.
std::map<std::string, std::string> ClassesOfEntries()
{
    std::map<std::string, std::string> classes;
    std::ifstream file(FQ_TEST_DIST_DIR "/DEVICEDB.DAT");
    std::string line, major, minor;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '1') major = line.substr(1);
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3') classes[line.substr(line.find('|') + 1)] = major + "/" + minor;
    }
    return classes;
}

struct EntryCase {
    const char* name;
    int kind;
    int pins;            // connectable pins (P)
    const char* names;   // names of pins 1 to P
    const char* classOf;
};

const EntryCase kEntries[] = {
    {"Ground", 168, 1, "", "Analog/Power and Ground"},
    {"+V", 167, 1, "", "Analog/Power and Ground"},
    {"DC Supply", 197, 2, "+ -", "Analog/Power and Ground"},
    {"DC Current", 198, 2, "+ -", "Analog/Power and Ground"},
    {"Logic Switch", 5, 1, "OUT", "Digital/Inputs"},
    {"Pulser", 4, 4, "TR /TR Q /Q", "Digital/Sources"},
    {"Hex Key", 166, 4, "1 2 4 8", "Digital/Inputs"},
    {"Ascii Key", 169, 8, "D0 D1 D2 D3 D4 D5 D6 STB", "Digital/Inputs"},
    {"Logic Display", 6, 1, "", "Digital/Displays"},
    {"Hex Display", 7, 4, "1 2 4 8", "Digital/Displays"},
    {"CA 7-Seg", 184, 9, "a b c d e f g dp CA", "Digital/Displays"},
    {"CC 7-Seg", 183, 9, "a b c d e f g dp CC", "Digital/Displays"},
    {"Half Digit", 181, 3, "- b c", "Digital/Displays"},
    {"LED", 171, 2, "A K", "Digital/Displays"},
    {"Bicolor LED", 206, 2, "A B", "Digital/Displays"},
    {"Ascii Display", 172, 8, "6 5 4 3 2 1 0 S", "Digital/Displays"},
    {"Opto Buffer", 173, 4, "A K Y I", "Digital/Displays"},
    {"SCOPE", 12, 1, "", "Instruments/Probes"},
    {"Analog Probe", 196, 2, "+ -", "Instruments/Probes"},
    {"Test Point", 218, 0, "", "Instruments/Probes"},
    {"All Variables", 220, 0, "", "Instruments/Probes"},
    {"Input", 177, 1, "", "Digital/Connectors"},
    {"Output", 178, 1, "", "Digital/Connectors"},
    {"Terminal:A", 194, 1, "", "Digital/Connectors"},
};

class DigitalIoLibrary : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        for (int i = 0; i < kElementCount; ++i) savedColours[i] = ElementColors[i];
        // Distinct element colours, none of them the display colour.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 13 + i % 12;
        ElementColors[kElemCircuitBkgnd] = kBackground;
        DrawInColor = 1;
        DrawLedState = 0;
    }
    void TearDown() override
    {
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = savedColours[i];
        SimFixture::TearDown();
    }

    // A logic switch at a level, wired to a pin.
    ObjList* Drive(ObjList* target, int pin, int level)
    {
        ObjList* s = AddFrom(Shipped("Logic Switch"));
        s->State[10] = level;
        Connect(s, 1, target, pin);
        return s;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) SimulationStep();
    }

    int savedColours[kElementCount];
};

TEST_F(DigitalIoLibrary, EntriesHaveTheirKindPinsAndClass)
{
    const std::map<std::string, std::string> classes = ClassesOfEntries();
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, c.kind);
        EXPECT_EQ(ConnectablePins(e), c.pins);
        if (c.pins > 0 && *c.names) {
            EXPECT_EQ(PinNames(e, 1, c.pins), c.names);
        }
        // One part: the row in use and the package row hold the same pins.
        ASSERT_GE(e->PinTableCount, 1 + 2 * c.pins);
        for (int p = 1; p <= c.pins; ++p) EXPECT_EQ(e->PinTable[p], e->PinTable[c.pins + p]) << p;
        for (int p = 1; p <= c.pins; ++p) {
            const PinRecord& pin = e->Pins[p];
            const int reach = PinLengthX + (pin.PlusPin == '+' ? PinExtraX : 0);
            int x = pin.X, y = pin.Y;
            if (pin.Direction == 'l') x -= reach;
            if (pin.Direction == 'r') x += reach;
            if (pin.Direction == 'u') y -= reach;
            if (pin.Direction == 'd') y += reach;
            EXPECT_EQ(((x % kGrid) + kGrid) % kGrid, 0) << "pin " << p << " ends at x " << x;
            EXPECT_EQ(((y % kGrid) + kGrid) % kGrid, 0) << "pin " << p << " ends at y " << y;
        }
        auto found = classes.find(c.name);
        ASSERT_NE(found, classes.end()) << "not in DEVICEDB.DAT";
        EXPECT_EQ(found->second, c.classOf);
    }
}

// The records the display kinds write their contents into, each with a
// name as long as what the drawing puts there (the hex key overwrites the
// first character of its name in place), and the records after them whose
// direction the drawing turns into the end of the list.
TEST_F(DigitalIoLibrary, DisplayContentRecordsExist)
{
    struct Case {
        const char* name;
        int firstPin, lastPin;
        size_t length;   // of each name
        int endPin;      // the record that becomes 'n'; 0 for none
    } const cases[] = {
        {"Hex Key", 5, 5, 1, 0},
        {"Ascii Key", 9, 9, 2, 0},
        {"Ascii Display", 9, 12, 16, 13},
        {"Input", 2, 2, 8, 3},
        {"Output", 2, 2, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        ASSERT_GT(e->PinCount, c.endPin ? c.endPin : c.lastPin);
        for (int p = c.firstPin; p <= c.lastPin; ++p) {
            EXPECT_EQ(e->Pins[p].Direction, 'x') << p;
            ASSERT_NE(e->Pins[p].PinName, nullptr);
            EXPECT_EQ(std::strlen(e->Pins[p].PinName), c.length) << p;
        }
        if (c.endPin) {
            EXPECT_FALSE(Connectable(e->Pins[c.endPin].Direction));
        }
    }
}

// --- Walking a symbol as the drawing does ---------------------------------

struct Shape {
    const SymbolPrimitive* record;
    int brush;
};

struct Recorder {
    std::vector<Shape> shapes;
    static void Take(void* context, const PrimitiveShape& s)
    {
        if (s.Draw) static_cast<Recorder*>(context)->shapes.push_back({s.Record, s.BrushColour});
    }
};

// The shapes a device's symbol draws in a mode (lit flag as the drawing
// sets it), with its display colour as colour code 2.
std::vector<Shape> WalkSymbol(ObjLib* e, const ObjList* device, int mode)
{
    Recorder recorder;
    const bool lit = mode == kDrawNormal || mode == kDrawLit;
    PrimitiveRun run{mode, 0, 0, SymbolColours{kPaletteBlack, kLitColour, kPaletteGray, lit}, kPaletteBlack,
                     PrimitiveSink{&recorder, Recorder::Take}};
    unsigned char pinPick[kPinPickSize] = {};
    SymbolWalk walk{&run, device, e->Primitives, e->PinCount, pinPick, false, false};
    WalkSymbolChain(&walk);
    return recorder.shapes;
}

struct Box {
    int left, top, right, bottom;
};

Box BoxOf(const SymbolPrimitive* p)
{
    Box b{p->Points[0].x, p->Points[0].y, p->Points[0].x, p->Points[0].y};
    for (int i = 1; i < std::abs(p->Count) && i < 4; ++i) {
        b.left = std::min(b.left, p->Points[i].x);
        b.right = std::max(b.right, p->Points[i].x);
        b.top = std::min(b.top, p->Points[i].y);
        b.bottom = std::max(b.bottom, p->Points[i].y);
    }
    return b;
}

// Names a segment by where it lies among all the segments of the digit:
// a small square is the point, a wide bar is a, g or d from the top (or
// the minus sign left of the digit), a tall bar is b, c, e or f by side and
// half.
std::string SegmentName(const SymbolPrimitive* p, const std::vector<const SymbolPrimitive*>& all)
{
    const Box b = BoxOf(p);
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w <= 5 && h <= 5) return "p";
    int top = 1 << 20, bottom = -(1 << 20), right = -(1 << 20);
    for (const SymbolPrimitive* q : all) {
        const Box o = BoxOf(q);
        if (o.right - o.left <= 5 && o.bottom - o.top <= 5) continue;
        top = std::min(top, o.top);
        bottom = std::max(bottom, o.bottom);
        right = std::max(right, o.right);
    }
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2, middle = (top + bottom) / 2;
    if (w > h) {
        if (b.top == top) return "a";
        if (b.bottom == bottom) return "d";
        // The minus sign of a half digit lies wholly left of its "1".
        bool leftOfAll = true;
        for (const SymbolPrimitive* q : all)
            if (q != p && BoxOf(q).left <= b.right) leftOfAll = false;
        return leftOfAll ? "-" : "g";
    }
    const bool rightSide = right - b.right < 3 || cx > (b.left + right) / 2;
    if (rightSide) return cy < middle ? "b" : "c";
    return cy < middle ? "f" : "e";
}

// The segments a symbol shows filled in its display colour, in a b c order.
std::string LitSegments(ObjLib* e, const ObjList* device)
{
    std::vector<const SymbolPrimitive*> segments;
    for (const Shape& s : WalkSymbol(e, nullptr, kDrawNormal))
        if (s.record->Kind == kPrimPolygon) segments.push_back(s.record);
    std::string lit;
    for (const Shape& s : WalkSymbol(e, device, kDrawNormal)) {
        if (s.record->Kind != kPrimPolygon || s.brush != kLitColour) continue;
        // The lit copy of a segment has the points of its unlit copy.
        const Box box = BoxOf(s.record);
        for (const SymbolPrimitive* seg : segments) {
            const Box o = BoxOf(seg);
            if (o.left == box.left && o.top == box.top && o.right == box.right && o.bottom == box.bottom)
                lit += SegmentName(seg, segments);
        }
    }
    std::sort(lit.begin(), lit.end());
    return lit;
}

std::string Sorted(std::string s)
{
    std::sort(s.begin(), s.end());
    return s;
}

TEST_F(DigitalIoLibrary, BareSymbolsShowEverySegmentUnlit)
{
    struct Case {
        const char* name;
        const char* segments;
    } const cases[] = {
        {"Hex Display", "abcdefg"}, {"CA 7-Seg", "abcdefgp"}, {"CC 7-Seg", "abcdefgp"}, {"Half Digit", "-bc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        std::vector<const SymbolPrimitive*> segments;
        for (const Shape& s : WalkSymbol(e, nullptr, kDrawNormal)) {
            if (s.record->Kind != kPrimPolygon) continue;
            EXPECT_NE(s.brush, kLitColour);
            segments.push_back(s.record);
        }
        std::string names;
        for (const SymbolPrimitive* p : segments) names += SegmentName(p, segments);
        EXPECT_EQ(Sorted(names), Sorted(c.segments));
    }
}

// The hex key's value, through the hex display's own decoding.
TEST_F(DigitalIoLibrary, HexKeyDrivesTheHexDisplayDigit)
{
    const struct {
        int value;
        const char* segments;
    } cases[] = {{0, "abcdef"}, {1, "bc"}, {6, "acdefg"}, {9, "abcdfg"}, {10, "abcefg"}, {11, "cdefg"},
                 {15, "aefg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FreshCircuit();
        ObjLib* keyEntry = Shipped("Hex Key");
        ObjLib* displayEntry = Shipped("Hex Display");
        ASSERT_TRUE(keyEntry && displayEntry);
        ObjList* key = AddFrom(keyEntry);
        ObjList* display = AddFrom(displayEntry);
        for (int pin = 1; pin <= 4; ++pin) Connect(key, pin, display, pin);
        key->State[10] = c.value;
        key->State[11] = "0123456789ABCDEF"[c.value];
        ResetSimulation();
        Run(3);
        EXPECT_EQ(LitSegments(displayEntry, display), c.segments);
        WriteDisplayContents(keyEntry, key);
        EXPECT_EQ(keyEntry->Pins[5].PinName[0], "0123456789ABCDEF"[c.value]);
    }
}

// The two digits and the half digit take their segments straight from their
// pins: the common-anode digit lights a driven-low segment, the common-
// cathode digit and the half digit a driven-high one.
TEST_F(DigitalIoLibrary, SegmentDisplaysLightTheDrivenSegments)
{
    const struct {
        const char* name;
        int activeLevel;
        const char* pins;      // segment per pin, in pin order
        const char* lit;       // the segments driven active
    } cases[] = {
        {"CA 7-Seg", 0, "abcdefgp", "abcdg"},    // 3
        {"CA 7-Seg", 0, "abcdefgp", "bcfg"},     // 4
        {"CA 7-Seg", 0, "abcdefgp", "abcp"},     // 7.
        {"CC 7-Seg", 1, "abcdefgp", "acdfg"},    // 5
        {"CC 7-Seg", 1, "abcdefgp", "abcdefg"},  // 8
        {"CC 7-Seg", 1, "abcdefgp", "p"},
        {"Half Digit", 1, "-bc", "-bc"},
        {"Half Digit", 1, "-bc", "-"},
        {"Half Digit", 1, "-bc", "bc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.lit);
        FreshCircuit();
        ObjLib* entry = Shipped(c.name);
        ASSERT_NE(entry, nullptr);
        ObjList* display = AddFrom(entry);
        const int segments = static_cast<int>(std::strlen(c.pins));
        for (int pin = 1; pin <= segments; ++pin) {
            const bool active = std::strchr(c.lit, c.pins[pin - 1]) != nullptr;
            Drive(display, pin, active ? c.activeLevel : 1 - c.activeLevel);
        }
        if (segments == 8) Drive(display, 9, 1 - c.activeLevel);  // the common pin
        ResetSimulation();
        Run(3);
        EXPECT_EQ(LitSegments(entry, display), Sorted(c.lit));
    }
}

// The LEDs light by the levels on their two pins, and the lit look fills
// their diodes with the display colour.
TEST_F(DigitalIoLibrary, LedsLightByTheirPinLevels)
{
    const struct {
        const char* name;
        int p1, p2;
        bool lit;
    } cases[] = {
        {"LED", 1, 0, true},         {"LED", 0, 1, false},        {"LED", 0, 0, false},
        {"LED", 1, 1, false},        {"Bicolor LED", 1, 0, true}, {"Bicolor LED", 0, 1, true},
        {"Bicolor LED", 1, 1, false}, {"Logic Display", 1, -1, true}, {"Logic Display", 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.p1 << c.p2);
        FreshCircuit();
        ObjLib* entry = Shipped(c.name);
        ASSERT_NE(entry, nullptr);
        ObjList* led = AddFrom(entry);
        Drive(led, 1, c.p1);
        if (c.p2 >= 0) Drive(led, 2, c.p2);
        ResetSimulation();
        Run(3);
        const int mode = LitTestMode(entry, led, kDrawNormal);
        EXPECT_EQ(mode, c.lit ? kDrawLit : kDrawUnlit);
        // The shapes that fill while lit take the display colour exactly then.
        int lamps = 0, filled = 0;
        for (const Shape& s : WalkSymbol(entry, led, mode)) {
            if (!(s.record->Color & kColorFilledWhenLit)) continue;
            ++lamps;
            if (s.brush == kLitColour) ++filled;
        }
        EXPECT_GT(lamps, 0);
        EXPECT_EQ(filled, c.lit ? lamps : 0);
    }
}

// The light-coupled switch passes its input while its LED is lit and leaves
// the output floating otherwise.
TEST_F(DigitalIoLibrary, OptoBufferPassesItsInputWhileLit)
{
    const struct {
        int anode, cathode, input;
        int output;
    } cases[] = {{1, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, kNodeFloating}, {1, 1, 0, kNodeFloating}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anode << c.cathode << c.input);
        FreshCircuit();
        ObjLib* entry = Shipped("Opto Buffer");
        ASSERT_NE(entry, nullptr);
        ObjList* opto = AddFrom(entry);
        Drive(opto, 1, c.anode);
        Drive(opto, 2, c.cathode);
        Drive(opto, 4, c.input);
        ObjList* lamp = AddFrom(Shipped("Logic Display"));
        Connect(opto, 3, lamp, 1);
        ResetSimulation();
        Run(4);
        EXPECT_EQ(Now(opto, 3), c.output);
    }
}

// Characters typed on the ASCII key show on the ASCII display: the key's
// bit 0 (pin 1) goes to the display's bit 0 (pin 7), its strobe to the
// display's strobe, and the screen's rows come out in pins 9 to 12.
TEST_F(DigitalIoLibrary, AsciiKeyTypesOntoTheAsciiDisplay)
{
    const struct {
        const char* typed;
        const char* row1;
        const char* row2;
    } cases[] = {
        {"HI", "HI", ""},
        {"Ab\rc", "Ab", "c"},
        {"XY\bZ", "XZ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FreshCircuit();
        ObjLib* keyEntry = Shipped("Ascii Key");
        ObjLib* displayEntry = Shipped("Ascii Display");
        ASSERT_TRUE(keyEntry && displayEntry);
        ObjList* key = AddFrom(keyEntry);
        ObjList* display = AddFrom(displayEntry);
        for (int bit = 0; bit < 7; ++bit) Connect(key, 1 + bit, display, 7 - bit);
        Connect(key, 8, display, 8);
        ResetSimulation();
        Run(2);
        // A form feed first: a new screen holds no characters at all.
        for (const char* t = "\f"; *t; ++t) {
            key->State[11] = *t;
            key->State[10] = 1;
            Run(4);
        }
        for (const char* t = c.typed; *t; ++t) {
            key->State[11] = static_cast<unsigned char>(*t);
            key->State[10] = 1;
            Run(4);
        }
        WriteDisplayContents(displayEntry, display);
        auto trimmed = [](const char* name) {
            std::string s = name ? name : "";
            while (!s.empty() && s.back() == ' ') s.pop_back();
            return s;
        };
        EXPECT_EQ(trimmed(displayEntry->Pins[9].PinName), c.row1);
        EXPECT_EQ(trimmed(displayEntry->Pins[10].PinName), c.row2);
        EXPECT_EQ(displayEntry->Pins[13].Direction, 'n');
        // The key shows the last character typed.
        WriteDisplayContents(keyEntry, key);
        const char last = c.typed[std::strlen(c.typed) - 1];
        if (last >= 32) {
            EXPECT_EQ(keyEntry->Pins[9].PinName[0], last);
        }
    }
}

// The LED's netlist line: a diode from anode to cathode with the LED model
// that DIODE.MOD holds.
TEST_F(DigitalIoLibrary, LedWritesADiodeLineWithTheLedModel)
{
    ObjLib* entry = Shipped("LED");
    ASSERT_NE(entry, nullptr);
    ObjList* led = AddFrom(entry);
    SetDeviceStrings(led, nullptr, "D3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    led->State[1] = 5;
    led->State[2] = 7;
    NetlistState state;
    state.groundNode = 7;
    EXPECT_EQ(ExpandDeviceTemplate(led, state), 0u);
    EXPECT_EQ(state.line, "D3 5 0 DLED\r\n");
    EXPECT_NE(std::strstr(state.usedModels, "DLED"), nullptr) << state.usedModels;
    std::ifstream models(FQ_TEST_DIST_DIR "/MODELS/DIODE.MOD");
    std::stringstream text;
    text << models.rdbuf();
    EXPECT_NE(text.str().find(".MODEL DLED "), std::string::npos);
}

}  // namespace
