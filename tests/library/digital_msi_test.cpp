// The shipped decoders, multiplexers, arithmetic parts, seven-segment
// decoders, memories and data sequencer: each entry's pins against its data
// sheet, and the behaviour the simulator gives each one when its pins are
// driven by name, so a pin listed out of the evaluator's order shows up as
// a wrong output.
#include <gtest/gtest.h>

#include <cstdint>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "digital/stateful_sources.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

constexpr int kGrid = 10;
constexpr unsigned char kUntouched = 7;
constexpr int kFirstNode = 100;

std::vector<std::string> Names(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

int ConnectablePins(const ObjLib* e)
{
    int count = 0;
    for (int p = 1; p < e->PinCount && Connectable(e->Pins[p].Direction); ++p) ++count;
    return count;
}

// The major and minor class of every device DEVICEDB.DAT lists: lines
// "1Major", "2Minor", "3menu name|library name".
std::map<std::string, std::pair<std::string, std::string>> ReadClasses()
{
    std::map<std::string, std::pair<std::string, std::string>> classes;
    std::ifstream in(FQ_TEST_DIST_DIR "/DEVICEDB.DAT", std::ios::binary);
    std::string line, major, minor;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 2) continue;
        const std::string rest = line.substr(1);
        if (line[0] == '1') major = rest;
        if (line[0] == '2') minor = rest;
        if (line[0] == '3') {
            const size_t bar = rest.find('|');
            const std::string name = bar == std::string::npos ? rest : rest.substr(bar + 1);
            classes[name.empty() ? rest.substr(0, bar) : name] = {major, minor};
        }
    }
    return classes;
}

// A number's low bits as inputs: Bits("A", 5, 3) is " A0=1 A1=0 A2=1";
// first names the least significant bit.
std::string Bits(const char* letter, int value, int bits, int first = 0)
{
    std::string text;
    for (int bit = 0; bit < bits; ++bit)
        text += std::string(" ") + letter + std::to_string(bit + first) + "=" + char('0' + ((value >> bit) & 1));
    return text;
}

// The select inputs named (bit 0 first) set to a value.
std::string Select(const std::vector<std::string>& pins, int value)
{
    std::string text;
    for (size_t bit = 0; bit < pins.size(); ++bit) text += " " + pins[bit] + "=" + char('0' + ((value >> bit) & 1));
    return text;
}

struct EntryRow {
    const char* name;
    int kind;
    const char* minor;
    const char* pins;     // names in the evaluator's order
    const char* numbers;  // the package pins of those, in the same order
};

// Package pin numbers from the data sheets; the power pins are in each
// entry's description, the simulator has none.
const EntryRow kEntries[] = {
    {"74LS138", 19, "Decoders", "C B A G1 G2B G2A Y7 Y6 Y5 Y4 Y3 Y2 Y1 Y0",
     "3 2 1 6 5 4 7 9 10 11 12 13 14 15"},
    {"74LS154", 95, "Decoders",
     "G1 G2 D C B A Y15 Y14 Y13 Y12 Y11 Y10 Y9 Y8 Y7 Y6 Y5 Y4 Y3 Y2 Y1 Y0",
     "18 19 20 21 22 23 17 16 15 14 13 11 10 9 8 7 6 5 4 3 2 1"},
    {"74LS42", 101, "Decoders", "D C B A 9 8 7 6 5 4 3 2 1 0", "12 13 14 15 11 10 9 7 6 5 4 3 2 1"},
    {"74LS139", 118, "Decoders", "1B 1A 1G 2B 2A 2G 1Y3 1Y2 1Y1 1Y0 2Y3 2Y2 2Y1 2Y0",
     "3 2 1 13 14 15 7 6 5 4 9 10 11 12"},
    {"74LS155", 120, "Decoders", "1C 1G B A 2C 2G 1Y3 1Y2 1Y1 1Y0 2Y3 2Y2 2Y1 2Y0",
     "1 2 3 13 15 14 4 5 6 7 12 11 10 9"},
    {"7447", 187, "Decoders", "D C B A LT RBI g f e d c b a BI/RBO", "6 2 1 7 3 5 14 15 9 10 11 12 13 4"},
    {"7448", 188, "Decoders", "D C B A LT RBI g f e d c b a BI/RBO", "6 2 1 7 3 5 14 15 9 10 11 12 13 4"},
    {"74LS247", 189, "Decoders", "D C B A LT RBI g f e d c b a BI/RBO", "6 2 1 7 3 5 14 15 9 10 11 12 13 4"},
    {"74LS248", 190, "Decoders", "D C B A LT RBI g f e d c b a BI/RBO", "6 2 1 7 3 5 14 15 9 10 11 12 13 4"},
    {"74LS151", 20, "Multiplexers", "D7 D6 D5 D4 D3 D2 D1 D0 G C B A Y W",
     "12 13 14 15 1 2 3 4 7 9 10 11 5 6"},
    {"74LS251", 144, "Multiplexers", "D7 D6 D5 D4 D3 D2 D1 D0 C B A G W Y",
     "12 13 14 15 1 2 3 4 9 10 11 7 6 5"},
    {"8-1 Mux 3-St", 77, "Multiplexers", "D7 D6 D5 D4 D3 D2 D1 D0 C B A OE ST Y",
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
    {"74LS153", 119, "Multiplexers", "1C3 1C2 1C1 1C0 B A 2C3 2C2 2C1 2C0 1G 2G 1Y 2Y",
     "3 4 5 6 2 14 13 12 11 10 1 15 7 9"},
    {"74LS253", 145, "Multiplexers", "1C3 1C2 1C1 1C0 B A 2C3 2C2 2C1 2C0 1G 2G 1Y 2Y",
     "3 4 5 6 2 14 13 12 11 10 1 15 7 9"},
    {"74LS352", 156, "Multiplexers", "1C3 1C2 1C1 1C0 B A 2C3 2C2 2C1 2C0 1G 2G 1Y 2Y",
     "3 4 5 6 2 14 13 12 11 10 1 15 7 9"},
    {"74LS353", 157, "Multiplexers", "1C3 1C2 1C1 1C0 B A 2C3 2C2 2C1 2C0 1G 2G 1Y 2Y",
     "3 4 5 6 2 14 13 12 11 10 1 15 7 9"},
    {"74LS157", 122, "Multiplexers", "S 1B 1A 2B 2A 3B 3A 4B 4A G 1Y 2Y 3Y 4Y",
     "1 3 2 6 5 10 11 13 14 15 4 7 9 12"},
    {"74LS158", 123, "Multiplexers", "S 1B 1A 2B 2A 3B 3A 4B 4A G 1Y 2Y 3Y 4Y",
     "1 3 2 6 5 10 11 13 14 15 4 7 9 12"},
    {"74LS257", 147, "Multiplexers", "S 1B 1A 2B 2A 3B 3A 4B 4A G 1Y 2Y 3Y 4Y",
     "1 3 2 6 5 10 11 13 14 15 4 7 9 12"},
    {"74LS258", 148, "Multiplexers", "S 1B 1A 2B 2A 3B 3A 4B 4A G 1Y 2Y 3Y 4Y",
     "1 3 2 6 5 10 11 13 14 15 4 7 9 12"},
    {"74LS83", 105, "Arithmetic", "A4 A3 A2 A1 B4 B3 B2 B1 C0 S4 S3 S2 S1 C4",
     "1 3 8 10 16 4 7 11 13 15 2 6 9 14"},
    {"74LS283", 152, "Arithmetic", "A4 A3 A2 A1 B4 B3 B2 B1 C0 S4 S3 S2 S1 C4",
     "12 14 3 5 11 15 2 6 7 10 13 1 4 9"},
    {"74LS85", 106, "Arithmetic", "A3 A2 A1 A0 B3 B2 B1 B0 A<B A=B A>B A<B A=B A>B",
     "15 13 12 10 1 14 11 9 2 3 4 7 6 5"},
    {"74LS181", 132, "Arithmetic",
     "S3 S2 S1 S0 A3 A2 A1 A0 B3 B2 B1 B0 Cn M Cn+4 A=B G P F3 F2 F1 F0",
     "3 4 5 6 19 21 23 2 18 20 22 1 7 8 16 14 17 15 13 11 10 9"},
    {"74182", 133, "Arithmetic", "P3 G3 P2 G2 P1 G1 P0 G0 Cn P G Cn+z Cn+y Cn+x",
     "6 5 15 14 2 1 4 3 13 7 10 9 11 12"},
    {"RAM 1Kx8", 79, "Memory", "A9 A8 A7 A6 A5 A4 A3 A2 A1 A0 D7 D6 D5 D4 D3 D2 D1 D0 CS WE",
     "22 23 1 2 3 4 5 6 7 8 17 16 15 14 13 11 10 9 18 21"},
    {"74S288", 80, "Memory", "CE A4 A3 A2 A1 A0 O8 O7 O6 O5 O4 O3 O2 O1", "15 14 13 12 11 10 9 7 6 5 4 3 2 1"},
    {"Data Seq", 170, "Sources", "D7 D6 D5 D4 D3 D2 D1 D0 CK CK", "1 2 3 4 5 6 7 8 9 10"},
};

class MsiLibrary : public SimFixture {
protected:
    // The pin of that name; "NAME#2" is the second pin so named.
    static int PinOf(const ObjLib* e, const std::string& label)
    {
        std::string name = label;
        int occurrence = 1;
        const size_t hash = label.find('#');
        if (hash != std::string::npos) {
            name = label.substr(0, hash);
            occurrence = std::stoi(label.substr(hash + 1));
        }
        for (int p = 1; p < e->PinCount && Connectable(e->Pins[p].Direction); ++p)
            if (e->Pins[p].PinName && name == e->Pins[p].PinName && --occurrence == 0) return p;
        ADD_FAILURE() << e->Name << " has no pin " << label;
        return 0;
    }

    // A device of the shipped entry with a node of its own on every pin.
    ObjList* Place(const char* name)
    {
        FreshCircuit();
        ObjLib* e = Shipped(name);
        if (!e) return nullptr;
        ObjList* d = AddFrom(e);
        if (!d) return nullptr;
        for (int p = 1; p <= ConnectablePins(e); ++p) d->State[p] = kFirstNode + p;
        return d;
    }

    // One tick of the device alone: every pin starts floating, the inputs
    // take the values given ("A=1 G2A=0"; the last value of a pin counts),
    // the floating preset runs, then the evaluator. Returns the outputs
    // named as '0', '1', 'Z' (floating) or '-' (not written).
    std::string Tick(ObjList* d, const std::string& inputs, const std::vector<std::string>& outputs)
    {
        const ObjLib* e = d->Lib;
        const int pins = ConnectablePins(e);
        CurrentSlot = 5;
        const int now = SlotMap[CurrentSlot - 1];
        const int written = RetiredRow();
        for (int p = 1; p <= pins; ++p) {
            NodeStates[now][kFirstNode + p] = kNodeFloating;
            NodeStates[written][kFirstNode + p] = kUntouched;
        }
        for (const std::string& w : Names(inputs)) {
            const size_t eq = w.rfind('=');
            const int pin = PinOf(e, w.substr(0, eq));
            if (pin) NodeStates[now][kFirstNode + pin] = w[eq + 1] == '1' ? kNodeHigh : kNodeLow;
        }
        PresetFloatingOutputs();
        EXPECT_EQ(WriteRow, written);
        NowRow = now;
        BeforeRow = SlotMap[CurrentSlot - 2];
        PrevWriteRow = now;
        EvaluateDevice(d);
        std::string got;
        for (const std::string& o : outputs) {
            const int pin = PinOf(e, o);
            const unsigned char v = pin ? NodeStates[written][kFirstNode + pin] : kUntouched;
            got += v == kNodeLow ? '0' : v == kNodeHigh ? '1' : v == kNodeFloating ? 'Z' : '-';
        }
        return got;
    }
};

TEST_F(MsiLibrary, EntriesMatchTheirDataSheets)
{
    const auto classes = ReadClasses();
    for (const EntryRow& row : kEntries) {
        SCOPED_TRACE(row.name);
        FreshCircuit();
        const ObjLib* e = Shipped(row.name);
        if (!e) continue;
        EXPECT_EQ(e->Kind, row.kind);
        const std::vector<std::string> names = Names(row.pins), numbers = Names(row.numbers);
        ASSERT_EQ(names.size(), numbers.size());
        const int pins = ConnectablePins(e);
        ASSERT_EQ(pins, int(names.size()));
        std::string got;
        for (int p = 1; p <= pins; ++p)
            got += std::string(p > 1 ? " " : "") + (e->Pins[p].PinName ? e->Pins[p].PinName : "");
        EXPECT_EQ(got, row.pins);
        // Row 0 is the part in use, then the package's one part again.
        ASSERT_EQ(e->PinTableCount, 1 + 2 * pins);
        EXPECT_EQ(e->PinTable[0], 0);
        for (int p = 1; p <= pins; ++p) {
            EXPECT_EQ(e->PinTable[p], std::stoi(numbers[p - 1])) << names[p - 1];
            EXPECT_EQ(e->PinTable[pins + p], std::stoi(numbers[p - 1])) << names[p - 1];
        }
        EXPECT_LT(e->PartsPerPackage, 2);
        for (int p = 1; p <= pins; ++p) {
            const PinRecord& pin = e->Pins[p];
            const int reach = PinLengthX + (pin.PlusPin == '+' ? PinExtraX : 0);
            const int x = pin.X + (pin.Direction == 'r' ? reach : pin.Direction == 'l' ? -reach : 0);
            const int y = pin.Y + (pin.Direction == 'd' ? reach : pin.Direction == 'u' ? -reach : 0);
            EXPECT_TRUE(x % kGrid == 0 && y % kGrid == 0) << names[p - 1] << " ends at " << x << "," << y;
        }
        const auto found = classes.find(row.name);
        ASSERT_NE(found, classes.end());
        EXPECT_EQ(found->second.first, "Digital");
        EXPECT_EQ(found->second.second, row.minor);
    }
}

// Every address of every decoder: the selected output alone goes low; a
// disabling input holds all of them high.
TEST_F(MsiLibrary, DecodersSelectOneOutputPerAddress)
{
    struct Case {
        const char* entry;
        const char* select;  // bit 0 first
        const char* enable;
        const char* disable;  // null: the part has no enable
        const char* outputs;  // for address 0, 1, ...
        int addresses;
    } const cases[] = {
        {"74LS138", "A B C", "G1=1 G2A=0 G2B=0", "G1=0 G2A=0 G2B=0", "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7", 8},
        {"74LS138", "A B C", "G1=1 G2A=0 G2B=0", "G1=1 G2A=1 G2B=0", "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7", 8},
        {"74LS138", "A B C", "G1=1 G2A=0 G2B=0", "G1=1 G2A=0 G2B=1", "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7", 8},
        {"74LS154", "A B C D", "G1=0 G2=0", "G1=0 G2=1",
         "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9 Y10 Y11 Y12 Y13 Y14 Y15", 16},
        {"74LS154", "A B C D", "G1=0 G2=0", "G1=1 G2=0",
         "Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9 Y10 Y11 Y12 Y13 Y14 Y15", 16},
        // Codes 10 to 15 select nothing.
        {"74LS42", "A B C D", "", nullptr, "0 1 2 3 4 5 6 7 8 9", 16},
        {"74LS139", "1A 1B", "1G=0 2G=1", "1G=1 2G=1", "1Y0 1Y1 1Y2 1Y3 2Y0 2Y1 2Y2 2Y3", 4},
        {"74LS139", "2A 2B", "1G=1 2G=0", "1G=1 2G=1", "2Y0 2Y1 2Y2 2Y3 1Y0 1Y1 1Y2 1Y3", 4},
        {"74LS155", "A B", "1C=1 1G=0 2C=1 2G=1", "1C=0 1G=0 2C=1 2G=1", "1Y0 1Y1 1Y2 1Y3 2Y0 2Y1 2Y2 2Y3", 4},
        {"74LS155", "A B", "1C=1 1G=0 2C=1 2G=1", "1C=1 1G=1 2C=1 2G=1", "1Y0 1Y1 1Y2 1Y3 2Y0 2Y1 2Y2 2Y3", 4},
        {"74LS155", "A B", "1C=0 1G=1 2C=0 2G=0", "1C=0 1G=1 2C=1 2G=0", "2Y0 2Y1 2Y2 2Y3 1Y0 1Y1 1Y2 1Y3", 4},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> select = Names(c.select), outputs = Names(c.outputs);
        ObjList* d = Place(c.entry);
        ASSERT_NE(d, nullptr);
        for (int a = 0; a < c.addresses; ++a) {
            SCOPED_TRACE(testing::Message() << c.entry << " " << c.enable << " address " << a);
            std::string expected(outputs.size(), '1');
            if (a < int(outputs.size())) expected[a] = '0';
            EXPECT_EQ(Tick(d, c.enable + Select(select, a), outputs), expected);
            if (c.disable) {
                EXPECT_EQ(Tick(d, c.disable + Select(select, a), outputs), std::string(outputs.size(), '1'))
                    << c.disable;
            }
        }
    }
}

// Each section of each multiplexer passes the selected input and only it:
// that input is set against all the others, both ways round.
TEST_F(MsiLibrary, MultiplexersPassTheSelectedInput)
{
    struct Case {
        const char* entry;
        const char* select;  // bit 0 first
        const char* data;    // for select value 0, 1, ...
        const char* enable;
        const char* output;
        bool inverted;
        const char* disable;
        char disabled;  // the output while disabled
    } const cases[] = {
        {"74LS151", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "G=0", "Y", false, "G=1", '0'},
        {"74LS151", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "G=0", "W", true, "G=1", '1'},
        {"74LS251", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "G=0", "Y", false, "G=1", 'Z'},
        {"74LS251", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "G=0", "W", true, "G=1", 'Z'},
        {"8-1 Mux 3-St", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "OE=0 ST=0", "Y", false, "OE=1 ST=0", 'Z'},
        {"8-1 Mux 3-St", "A B C", "D0 D1 D2 D3 D4 D5 D6 D7", "OE=0 ST=0", "Y", false, "OE=0 ST=1", '0'},
        {"74LS153", "A B", "1C0 1C1 1C2 1C3", "1G=0 2G=0", "1Y", false, "1G=1 2G=0", '0'},
        {"74LS153", "A B", "2C0 2C1 2C2 2C3", "1G=0 2G=0", "2Y", false, "1G=0 2G=1", '0'},
        {"74LS253", "A B", "1C0 1C1 1C2 1C3", "1G=0 2G=0", "1Y", false, "1G=1 2G=0", 'Z'},
        {"74LS253", "A B", "2C0 2C1 2C2 2C3", "1G=0 2G=0", "2Y", false, "1G=0 2G=1", 'Z'},
        {"74LS352", "A B", "1C0 1C1 1C2 1C3", "1G=0 2G=0", "1Y", true, "1G=1 2G=0", '1'},
        {"74LS352", "A B", "2C0 2C1 2C2 2C3", "1G=0 2G=0", "2Y", true, "1G=0 2G=1", '1'},
        {"74LS353", "A B", "1C0 1C1 1C2 1C3", "1G=0 2G=0", "1Y", true, "1G=1 2G=0", 'Z'},
        {"74LS353", "A B", "2C0 2C1 2C2 2C3", "1G=0 2G=0", "2Y", true, "1G=0 2G=1", 'Z'},
        {"74LS157", "S", "1A 1B", "G=0", "1Y", false, "G=1", '0'},
        {"74LS157", "S", "2A 2B", "G=0", "2Y", false, "G=1", '0'},
        {"74LS157", "S", "3A 3B", "G=0", "3Y", false, "G=1", '0'},
        {"74LS157", "S", "4A 4B", "G=0", "4Y", false, "G=1", '0'},
        {"74LS158", "S", "1A 1B", "G=0", "1Y", true, "G=1", '1'},
        {"74LS158", "S", "4A 4B", "G=0", "4Y", true, "G=1", '1'},
        {"74LS257", "S", "2A 2B", "G=0", "2Y", false, "G=1", 'Z'},
        {"74LS257", "S", "3A 3B", "G=0", "3Y", false, "G=1", 'Z'},
        {"74LS258", "S", "1A 1B", "G=0", "1Y", true, "G=1", 'Z'},
        {"74LS258", "S", "3A 3B", "G=0", "3Y", true, "G=1", 'Z'},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> select = Names(c.select), data = Names(c.data);
        ObjList* d = Place(c.entry);
        ASSERT_NE(d, nullptr);
        for (size_t s = 0; s < data.size(); ++s)
            for (int level = 0; level < 2; ++level) {
                SCOPED_TRACE(testing::Message() << c.entry << " " << c.output << " select " << s << " at " << level);
                std::string in = Select(select, int(s));
                for (size_t k = 0; k < data.size(); ++k)
                    in += " " + data[k] + "=" + ((k == s) == (level == 1) ? "1" : "0");
                const char expected = (level == 1) != c.inverted ? '1' : '0';
                EXPECT_EQ(Tick(d, c.enable + in, {c.output}), std::string(1, expected));
                EXPECT_EQ(Tick(d, c.disable + in, {c.output}), std::string(1, c.disabled));
            }
    }
}

// Both adders over every pair of operands, with and without a carry in.
TEST_F(MsiLibrary, AddersSumWithCarry)
{
    for (const char* entry : {"74LS83", "74LS283"}) {
        ObjList* d = Place(entry);
        ASSERT_NE(d, nullptr);
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b)
                for (int carry = 0; carry < 2; ++carry) {
                    const std::string in = std::string("C0=") + char('0' + carry) + Bits("A", a, 4, 1) + Bits("B", b, 4, 1);
                    const int sum = a + b + carry;
                    std::string expected;
                    for (int bit = 0; bit < 5; ++bit) expected += char('0' + ((sum >> bit) & 1));
                    EXPECT_EQ(Tick(d, in, Names("S1 S2 S3 S4 C4")), expected) << entry << in;
                }
    }
}

TEST_F(MsiLibrary, ComparatorOrdersOperandsAndCascades)
{
    ObjList* d = Place("74LS85");
    ASSERT_NE(d, nullptr);
    const std::vector<std::string> outputs = Names("A<B#2 A=B#2 A>B#2");
    // A single comparator: cascade A=B high, the other two low.
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            const std::string in = "A<B=0 A=B=1 A>B=0" + Bits("A", a, 4) + Bits("B", b, 4);
            EXPECT_EQ(Tick(d, in, outputs), a < b ? "100" : a == b ? "010" : "001") << in;
        }
    // Equal operands leave the decision to the cascade inputs.
    struct Case {
        const char* cascade;
        const char* expected;
    } const cases[] = {
        {"A<B=1 A=B=0 A>B=0", "100"}, {"A<B=0 A=B=0 A>B=1", "001"}, {"A<B=0 A=B=0 A>B=0", "101"},
        {"A<B=1 A=B=0 A>B=1", "000"}, {"A<B=1 A=B=1 A>B=1", "010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tick(d, c.cascade + Bits("A", 9, 4) + Bits("B", 9, 4), outputs), c.expected) << c.cascade;
    // Unequal operands ignore them.
    EXPECT_EQ(Tick(d, "A<B=1 A=B=0 A>B=0" + Bits("A", 10, 4) + Bits("B", 9, 4), outputs), "001");
}

// A few functions of the ALU read active high: logic with M high,
// arithmetic with M low, where Cn high means no carry in and Cn+4 low a
// carry out.
TEST_F(MsiLibrary, AluComputesSelectedFunctions)
{
    ObjList* d = Place("74LS181");
    ASSERT_NE(d, nullptr);
    struct Case {
        int s, m, cn;
        int (*f)(int a, int b);
        const char* what;
    } const cases[] = {
        {0x0, 1, 1, [](int a, int) { return ~a; }, "NOT A"},
        {0x6, 1, 1, [](int a, int b) { return a ^ b; }, "A XOR B"},
        {0x9, 1, 1, [](int a, int b) { return ~(a ^ b); }, "A XNOR B"},
        {0xB, 1, 1, [](int a, int b) { return a & b; }, "A AND B"},
        {0xE, 1, 1, [](int a, int b) { return a | b; }, "A OR B"},
        {0xF, 1, 0, [](int a, int) { return a; }, "A"},
        {0x9, 0, 1, [](int a, int b) { return a + b; }, "A PLUS B"},
        {0x9, 0, 0, [](int a, int b) { return a + b + 1; }, "A PLUS B PLUS 1"},
        {0x6, 0, 0, [](int a, int b) { return a - b; }, "A MINUS B"},
        {0x6, 0, 1, [](int a, int b) { return a - b - 1; }, "A MINUS B MINUS 1"},
        {0xC, 0, 1, [](int a, int) { return a + a; }, "A PLUS A"},
    };
    const int operands[][2] = {{0, 0}, {3, 4}, {9, 7}, {15, 1}, {5, 5}, {12, 10}};
    for (const Case& c : cases)
        for (const auto& ab : operands) {
            const int a = ab[0], b = ab[1];
            SCOPED_TRACE(testing::Message() << c.what << " " << a << "," << b);
            const std::string in = std::string("M=") + char('0' + c.m) + " Cn=" + char('0' + c.cn) +
                                   Bits("S", c.s, 4) + Bits("A", a, 4) + Bits("B", b, 4);
            const int f = c.f(a, b) & 15;
            std::string expected;
            for (int bit = 0; bit < 4; ++bit) expected += char('0' + ((f >> bit) & 1));
            EXPECT_EQ(Tick(d, in, Names("F0 F1 F2 F3")), expected);
            if (c.m == 0 && c.s == 0x9) {
                EXPECT_EQ(Tick(d, in, {"Cn+4"}), a + b + (c.cn ? 0 : 1) > 15 ? "0" : "1");
            }
            if (c.m == 0 && c.s == 0x6 && c.cn == 1) {
                EXPECT_EQ(Tick(d, in, {"A=B"}), a == b ? "1" : "0");
            }
        }
}

// The look-ahead carry generator over four stages, generate and propagate
// active low: Cn+x, Cn+y and Cn+z are the carries into stages 1 to 3, G low
// when the block makes a carry of its own.
TEST_F(MsiLibrary, LookAheadCarryFollowsGenerateAndPropagate)
{
    ObjList* d = Place("74182");
    ASSERT_NE(d, nullptr);
    // Every stage kills (0), propagates (1) or generates (2) a carry.
    for (int code = 0; code < 81; ++code) {
        int stage[4], rest = code;
        std::string in;
        for (int k = 0; k < 4; ++k, rest /= 3) {
            stage[k] = rest % 3;
            in += " G" + std::to_string(k) + "=" + (stage[k] == 2 ? "0" : "1");
            in += " P" + std::to_string(k) + "=" + (stage[k] == 0 ? "1" : "0");
        }
        int generated = 0;
        for (int k = 0; k < 4; ++k) generated = stage[k] == 2 ? 1 : stage[k] == 1 ? generated : 0;
        for (int cn = 0; cn < 2; ++cn) {
            std::string expected;
            for (int k = 0, carry = cn; k < 3; ++k) {
                carry = stage[k] == 2 ? 1 : stage[k] == 1 ? carry : 0;
                expected += char('0' + carry);
            }
            expected += generated ? '0' : '1';
            const std::string all = std::string("Cn=") + char('0' + cn) + in;
            EXPECT_EQ(Tick(d, all, Names("Cn+x Cn+y Cn+z G")), expected) << all;
        }
    }
    // P low only when all four stages propagate (all four P inputs low):
    // every one of the 16 rows, whatever the generate inputs say.
    for (int bits = 0; bits < 16; ++bits)
        for (const char* generate : {"G0=1 G1=1 G2=1 G3=1", "G0=0 G1=1 G2=0 G3=1"}) {
            const std::string in = std::string("Cn=0 ") + generate + Bits("P", bits, 4);
            EXPECT_EQ(Tick(d, in, {"P"}), bits == 0 ? "0" : "1") << in;
        }
}

// A 64-bit adder of sixteen ALUs and five look-ahead carry generators in
// two levels, as the data sheets draw it: active-low data (the operands go
// in inverted and the sum comes out inverted), active-high carries. Random
// operands and carry-in must add as 64-bit arithmetic does.
TEST_F(MsiLibrary, SixtyFourBitAdderWithTwoLookAheadLevels)
{
    FreshCircuit();
    ObjLib* alu = Shipped("74LS181");
    ObjLib* lookAhead = Shipped("74182");
    ObjLib* logicSwitch = Shipped("Logic Switch");
    ASSERT_TRUE(alu && lookAhead && logicSwitch);
    auto source = [&](int level) {
        ObjList* s = AddFrom(logicSwitch);
        s->State[10] = level;
        return s;
    };
    ObjList* high = source(1);
    ObjList* low = source(0);
    ObjList* carryIn = source(0);
    ObjList* alus[16];
    ObjList* a[64];
    ObjList* b[64];
    for (int k = 0; k < 16; ++k) {
        ObjList* d = alus[k] = AddFrom(alu);
        for (const char* pin : {"S3", "S0"}) Connect(high, 1, d, PinOf(alu, pin));
        for (const char* pin : {"S2", "S1", "M"}) Connect(low, 1, d, PinOf(alu, pin));
        for (int bit = 0; bit < 4; ++bit) {
            Connect(a[4 * k + bit] = source(1), 1, d, PinOf(alu, "A" + std::to_string(bit)));
            Connect(b[4 * k + bit] = source(1), 1, d, PinOf(alu, "B" + std::to_string(bit)));
        }
    }
    // The first level looks ahead over four ALUs each, the second over the
    // four blocks; the second gives the carries into blocks 1 to 3.
    ObjList* blocks[4];
    for (int k = 0; k < 4; ++k) {
        ObjList* g = blocks[k] = AddFrom(lookAhead);
        for (int i = 0; i < 4; ++i) {
            ObjList* d = alus[4 * k + i];
            Connect(d, PinOf(alu, "G"), g, PinOf(lookAhead, "G" + std::to_string(i)));
            Connect(d, PinOf(alu, "P"), g, PinOf(lookAhead, "P" + std::to_string(i)));
        }
        Connect(g, PinOf(lookAhead, "Cn"), alus[4 * k], PinOf(alu, "Cn"));
        const char* outs[] = {"Cn+x", "Cn+y", "Cn+z"};
        for (int i = 0; i < 3; ++i) Connect(g, PinOf(lookAhead, outs[i]), alus[4 * k + i + 1], PinOf(alu, "Cn"));
    }
    ObjList* top = AddFrom(lookAhead);
    for (int k = 0; k < 4; ++k) {
        Connect(blocks[k], PinOf(lookAhead, "G"), top, PinOf(lookAhead, "G" + std::to_string(k)));
        Connect(blocks[k], PinOf(lookAhead, "P"), top, PinOf(lookAhead, "P" + std::to_string(k)));
    }
    Connect(carryIn, 1, top, PinOf(lookAhead, "Cn"));
    Connect(carryIn, 1, blocks[0], PinOf(lookAhead, "Cn"));
    const char* outs[] = {"Cn+x", "Cn+y", "Cn+z"};
    for (int k = 0; k < 3; ++k) Connect(top, PinOf(lookAhead, outs[k]), blocks[k + 1], PinOf(lookAhead, "Cn"));
    ResetSimulation();

    uint64_t seed = 0x9e3779b97f4a7c15ull;
    auto random = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return seed;
    };
    const uint64_t fixed[][2] = {{0, 0}, {~0ull, 1}, {0x00000000ffffffffull, 1}, {0x8000000000000000ull, ~0ull}};
    for (int round = 0; round < 40; ++round) {
        const uint64_t x = round < 4 ? fixed[round][0] : random();
        const uint64_t y = round < 4 ? fixed[round][1] : random();
        const int cin = round < 4 ? round & 1 : static_cast<int>(random() & 1);
        for (int bit = 0; bit < 64; ++bit) {
            a[bit]->State[10] = static_cast<int>(~x >> bit & 1);
            b[bit]->State[10] = static_cast<int>(~y >> bit & 1);
        }
        carryIn->State[10] = cin;
        for (int t = 0; t < 12; ++t) SimulationStep();
        uint64_t sum = 0;
        for (int bit = 0; bit < 64; ++bit) {
            const char* f[] = {"F0", "F1", "F2", "F3"};
            const int v = Now(alus[bit / 4], PinOf(alu, f[bit % 4]));
            ASSERT_TRUE(v == 0 || v == 1) << "bit " << bit << " reads " << v;
            sum |= static_cast<uint64_t>(v == 0) << bit;
        }
        EXPECT_EQ(sum, x + y + static_cast<uint64_t>(cin)) << std::hex << x << " + " << y << " + " << cin;
    }
}

// Seven-segment patterns of a few digits, the 247/248 tails on 6 and 9,
// lamp test, blanking and ripple blanking.
TEST_F(MsiLibrary, SevenSegmentDecodersLightTheDigits)
{
    // Floating inputs read high: every case starts from the digit 0.
    const std::string kDigitZero = "A=0 B=0 C=0 D=0 ";
    struct Variant {
        const char* entry;
        char lit, dark;
        bool tails;
    } const variants[] = {
        {"7447", '0', 'Z', false},
        {"7448", '1', '0', false},
        {"74LS247", '0', 'Z', true},
        {"74LS248", '1', '0', true},
    };
    struct Case {
        const char* inputs;
        const char* segments;  // a to g: 'x' lit, '*' lit only with tails, '.' dark
    } const cases[] = {
        {"LT=1 RBI=1 BI/RBO=1", "xxxxxx."},                  // 0
        {"LT=1 RBI=1 BI/RBO=1 A=1", ".xx...."},              // 1
        {"LT=1 RBI=1 BI/RBO=1 B=1", "xx.xx.x"},              // 2
        {"LT=1 RBI=1 BI/RBO=1 C=1 A=1", "x.xx.xx"},          // 5
        {"LT=1 RBI=1 BI/RBO=1 C=1 B=1", "*.xxxxx"},          // 6
        {"LT=1 RBI=1 BI/RBO=1 C=1 B=1 A=1", "xxx...."},      // 7
        {"LT=1 RBI=1 BI/RBO=1 D=1", "xxxxxxx"},              // 8
        {"LT=1 RBI=1 BI/RBO=1 D=1 A=1", "xxx*.xx"},          // 9
        {"LT=1 RBI=1 BI/RBO=1 D=1 C=1 B=1 A=1", "......."},  // 15
        {"LT=0 RBI=1 BI/RBO=1 D=1 C=1 B=1 A=1", "xxxxxxx"},  // lamp test
        {"LT=0 RBI=1 BI/RBO=0", "......."},                  // blanked
        {"LT=1 RBI=0 BI/RBO=1 A=1", ".xx...."},              // only a zero ripples out
    };
    for (const Variant& v : variants) {
        ObjList* d = Place(v.entry);
        ASSERT_NE(d, nullptr);
        for (const Case& c : cases) {
            std::string expected;
            for (const char* s = c.segments; *s; ++s) expected += *s == 'x' || (*s == '*' && v.tails) ? v.lit : v.dark;
            EXPECT_EQ(Tick(d, kDigitZero + c.inputs, Names("a b c d e f g")), expected) << v.entry << " " << c.inputs;
        }
        // A leading zero with RBI low is blanked and says so on BI/RBO.
        EXPECT_EQ(Tick(d, kDigitZero + "LT=1 RBI=0 BI/RBO=1", Names("a b c d e f g BI/RBO")), std::string(7, v.dark) + "0")
            << v.entry;
    }
}

// The sequencer plays its pattern bytes with bit 7 on D7 and bit 0 on D0.
TEST_F(MsiLibrary, DataSequencerPlaysBytesMostSignificantOnD7)
{
    FreshCircuit();
    ObjLib* e = Shipped("Data Seq");
    ASSERT_NE(e, nullptr);
    ObjList* seq = AddFrom(e);
    ASSERT_NE(seq, nullptr);
    ASSERT_NE(seq->DataBytes, nullptr);
    const int patterns[] = {0x01, 0x80, 0xA5, 0x3C};
    for (int a = 0; a < 4; ++a) seq->DataBytes[a + 1] = static_cast<unsigned char>(patterns[a]);
    seq->State[kSequencerStartWord] = 1;
    seq->State[kSequencerStopWord] = 4;
    seq->State[kSequencerStepTimeWord] = 1;
    ResetSimulation();
    std::vector<int> shown, expected;
    for (int tick = 0; tick < 6; ++tick) {
        const int a = seq->State[kSequencerAddressWord];
        ASSERT_TRUE(a >= 1 && a <= 4) << a;
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) value |= Now(seq, PinOf(e, "D" + std::to_string(bit))) << bit;
        shown.push_back(value);
        expected.push_back(patterns[a - 1]);
        SimulationStep();
    }
    EXPECT_EQ(shown, expected);
}

}  // namespace
