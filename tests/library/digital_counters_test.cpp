// The counters and shift registers of the shipped library, checked against
// the parts they stand for: pins in the order the evaluator reads them,
// the DIP pin numbers of the datasheet, active-low pins drawn with their
// bubble, inputs on the left and outputs on the right, every pin ending on
// the grid, and each entry filed under its class in DEVICEDB.DAT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"
#include "model/model_state.h"
#include "tests/digital/sim_fixture.h"

namespace {

struct CounterEntry {
    const char* name;
    int kind;
    const char* minorClass;
    const char* package;
    int powerPin;   // VCC or VDD
    int groundPin;  // GND or VSS
    // The highest pin the kind's evaluator reads or writes, and its first
    // output: every pin from there on is an output.
    int highestPin;
    int firstOutput;
    std::vector<const char*> pinNames;  // evaluator order
    std::vector<int> packagePins;       // evaluator order
    std::vector<int> bubbles;           // pins drawn with an inversion bubble
};

const CounterEntry kEntries[] = {
    {"74LS160", 124, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "LOAD", "D", "C", "B", "A", "CLR", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 9, 6, 5, 4, 3, 1, 15, 11, 12, 13, 14},
     {4, 9}},
    {"74LS161", 96, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "D", "C", "B", "A", "LOAD", "CLR", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 6, 5, 4, 3, 9, 1, 15, 11, 12, 13, 14},
     {8, 9}},
    {"74LS162", 125, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "LOAD", "D", "C", "B", "A", "CLR", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 9, 6, 5, 4, 3, 1, 15, 11, 12, 13, 14},
     {4, 9}},
    {"74LS163", 126, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "LOAD", "D", "C", "B", "A", "CLR", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 9, 6, 5, 4, 3, 1, 15, 11, 12, 13, 14},
     {4, 9}},
    {"74LS168", 8, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "D", "C", "B", "A", "LOAD", "U/D", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 6, 5, 4, 3, 9, 1, 15, 11, 12, 13, 14},
     {1, 2, 8, 10}},
    {"74LS169", 9, "Counters", "DIP16", 16, 8, 14, 10,
     {"ENP", "ENT", "CLK", "D", "C", "B", "A", "LOAD", "U/D", "RCO", "QD", "QC", "QB", "QA"},
     {7, 10, 2, 6, 5, 4, 3, 9, 1, 15, 11, 12, 13, 14},
     {1, 2, 8, 10}},
    {"74LS190", 134, "Counters", "DIP16", 16, 8, 14, 9,
     {"CTEN", "CLK", "LOAD", "D/U", "D", "C", "B", "A", "RCO", "MAX/MIN", "QD", "QC", "QB", "QA"},
     {4, 14, 11, 5, 9, 10, 1, 15, 13, 12, 7, 6, 2, 3},
     {1, 3, 9}},
    {"74LS191", 135, "Counters", "DIP16", 16, 8, 14, 9,
     {"CTEN", "CLK", "LOAD", "D/U", "D", "C", "B", "A", "RCO", "MAX/MIN", "QD", "QC", "QB", "QA"},
     {4, 14, 11, 5, 9, 10, 1, 15, 13, 12, 7, 6, 2, 3},
     {1, 3, 9}},
    {"74LS192", 136, "Counters", "DIP16", 16, 8, 14, 9,
     {"UP", "DN", "LOAD", "CLR", "D", "C", "B", "A", "CO", "BO", "QD", "QC", "QB", "QA"},
     {5, 4, 11, 14, 9, 10, 1, 15, 12, 13, 7, 6, 2, 3},
     {3, 9, 10}},
    {"74LS193", 137, "Counters", "DIP16", 16, 8, 14, 9,
     {"UP", "DN", "LOAD", "CLR", "D", "C", "B", "A", "CO", "BO", "QD", "QC", "QB", "QA"},
     {5, 4, 11, 14, 9, 10, 1, 15, 12, 13, 7, 6, 2, 3},
     {3, 9, 10}},
    {"74ALS568", 161, "Counters", "DIP20", 20, 10, 18, 13,
     {"SCLR", "ENP", "ENT", "CLK", "U/D", "LOAD", "D", "C", "B", "A", "ACLR", "OE", "CCO", "RCO", "QD", "QC", "QB", "QA"},
     {9, 7, 12, 2, 1, 11, 6, 5, 4, 3, 8, 17, 18, 19, 13, 14, 15, 16},
     {1, 2, 3, 6, 11, 12, 13, 14}},
    {"74ALS569", 162, "Counters", "DIP20", 20, 10, 18, 13,
     {"SCLR", "ENP", "ENT", "CLK", "U/D", "LOAD", "D", "C", "B", "A", "ACLR", "OE", "CCO", "RCO", "QD", "QC", "QB", "QA"},
     {9, 7, 12, 2, 1, 11, 6, 5, 4, 3, 8, 17, 18, 19, 13, 14, 15, 16},
     {1, 2, 3, 6, 11, 12, 13, 14}},
    {"74LS90", 107, "Counters", "DIP14", 5, 10, 10, 7,
     {"R9(1)", "R9(2)", "R0(1)", "R0(2)", "CKA", "CKB", "QD", "QC", "QB", "QA"},
     {6, 7, 2, 3, 14, 1, 11, 8, 9, 12},
     {5, 6}},
    {"74LS290", 153, "Counters", "DIP14", 14, 7, 10, 7,
     {"R9(1)", "R9(2)", "R0(1)", "R0(2)", "CKA", "CKB", "QD", "QC", "QB", "QA"},
     {1, 3, 12, 13, 10, 11, 8, 4, 5, 9},
     {5, 6}},
    {"74LS92", 108, "Counters", "DIP14", 5, 10, 8, 5,
     {"R0(1)", "R0(2)", "CKA", "CKB", "QD", "QC", "QB", "QA"},
     {6, 7, 14, 1, 8, 9, 11, 12},
     {3, 4}},
    {"74LS93", 109, "Counters", "DIP14", 5, 10, 8, 5,
     {"R0(1)", "R0(2)", "CKA", "CKB", "QD", "QC", "QB", "QA"},
     {2, 3, 14, 1, 11, 8, 9, 12},
     {3, 4}},
    {"74LS293", 154, "Counters", "DIP14", 14, 7, 8, 5,
     {"R0(1)", "R0(2)", "CKA", "CKB", "QD", "QC", "QB", "QA"},
     {12, 13, 10, 11, 8, 4, 5, 9},
     {3, 4}},
    {"74LS197", 139, "Counters", "DIP14", 14, 7, 12, 9,
     {"CLR", "LOAD", "CK1", "CK2", "D", "C", "B", "A", "QD", "QC", "QB", "QA"},
     {13, 1, 8, 6, 11, 3, 10, 4, 12, 2, 9, 5},
     {1, 2, 3, 4}},
    {"4022", 75, "Counters", "DIP16", 16, 8, 12, 4,
     {"INH", "CLK", "RST", "CO", "Q7", "Q6", "Q5", "Q4", "Q3", "Q2", "Q1", "Q0"},
     {13, 14, 15, 12, 10, 5, 4, 11, 7, 3, 1, 2},
     {}},
    {"4520", 78, "Counters", "DIP16", 16, 8, 14, 7,
     {"CLKA", "ENA", "RSTA", "CLKB", "ENB", "RSTB", "Q4A", "Q3A", "Q2A", "Q1A", "Q4B", "Q3B", "Q2B", "Q1B"},
     {1, 2, 7, 9, 10, 15, 6, 5, 4, 3, 14, 13, 12, 11},
     {}},
    {"74LS194", 49, "Shift Registers", "DIP16", 16, 8, 14, 11,
     {"CLK", "S0", "S1", "SL", "SR", "CLR", "A", "B", "C", "D", "QA", "QB", "QC", "QD"},
     {11, 9, 10, 7, 2, 1, 3, 4, 5, 6, 15, 14, 13, 12},
     {6}},
    {"74LS95", 110, "Shift Registers", "DIP14", 14, 7, 12, 9,
     {"MODE", "CK1", "CK2", "D", "C", "B", "A", "SER", "QD", "QC", "QB", "QA"},
     {6, 9, 8, 5, 4, 3, 2, 1, 10, 11, 12, 13},
     {2, 3}},
    {"74LS96", 111, "Shift Registers", "DIP16", 5, 12, 14, 10,
     {"SER", "PE", "CLK", "A", "B", "C", "D", "E", "CLR", "QA", "QB", "QC", "QD", "QE"},
     {9, 8, 1, 2, 3, 4, 6, 7, 16, 15, 14, 13, 11, 10},
     {9}},
    {"74LS164", 127, "Shift Registers", "DIP14", 14, 7, 12, 5,
     {"A", "B", "CLK", "CLR", "QH", "QG", "QF", "QE", "QD", "QC", "QB", "QA"},
     {1, 2, 8, 9, 13, 12, 11, 10, 6, 5, 4, 3},
     {4}},
    {"74LS165", 97, "Shift Registers", "DIP16", 16, 8, 14, 13,
     {"H", "G", "F", "E", "D", "C", "B", "A", "SER", "SH/LD", "INH", "CLK", "QH", "QH"},
     {6, 5, 4, 3, 14, 13, 12, 11, 10, 1, 15, 2, 7, 9},
     {10, 13}},
    {"74LS166", 128, "Shift Registers", "DIP16", 16, 8, 14, 14,
     {"H", "G", "F", "E", "D", "C", "B", "A", "SER", "SH/LD", "CLK", "INH", "CLR", "QH"},
     {14, 12, 11, 10, 5, 4, 3, 2, 1, 15, 7, 6, 9, 13},
     {10, 13}},
    {"74LS195", 138, "Shift Registers", "DIP16", 16, 8, 14, 10,
     {"J", "K", "CLK", "SH/LD", "D", "C", "B", "A", "CLR", "QD", "QD", "QC", "QB", "QA"},
     {2, 3, 10, 9, 7, 6, 5, 4, 1, 11, 12, 13, 14, 15},
     {2, 4, 9, 10}},
    {"74LS199", 140, "Shift Registers", "DIP24", 24, 12, 22, 15,
     {"J", "K", "CLK", "INH", "H", "G", "F", "E", "D", "C", "B", "A", "SH/LD", "CLR", "QH", "QG", "QF", "QE", "QD", "QC", "QB", "QA"},
     {2, 1, 13, 11, 21, 19, 17, 15, 9, 7, 5, 3, 23, 22, 20, 18, 16, 14, 10, 8, 6, 4},
     {2, 13, 14}},
};

constexpr int kGrid = 10;

int PackageSize(const char* package)
{
    return std::strncmp(package, "DIP", 3) == 0 ? std::atoi(package + 3) : 0;
}

std::string EntryText(const ObjLib* e, int32_t offset)
{
    if (!e->Strings || offset <= 0 || offset >= e->StringsSize) return "";
    return std::string(e->Strings + offset, strnlen(e->Strings + offset, size_t(e->StringsSize - offset)));
}

// A clock pin's name is set in by blanks to clear the wedge drawn there.
std::string PinName(const PinRecord& pin)
{
    std::string name = pin.PinName ? pin.PinName : "";
    return name.substr(std::min(name.find_first_not_of(' '), name.size()));
}

int ConnectablePins(const ObjLib* e)
{
    int count = 0;
    for (int i = 1; i < e->PinCount && std::strchr("udlr", e->Pins[i].Direction) && e->Pins[i].Direction; ++i)
        ++count;
    return count;
}

// Where a wire connects: the record, then the pin line (and bubble) outward.
std::pair<int, int> PinEnd(const PinRecord& p)
{
    const int reach = PinLengthX + (p.PlusPin == '+' ? PinExtraX : 0);
    int x = p.X, y = p.Y;
    switch (p.Direction) {
    case 'l': x -= reach; break;
    case 'r': x += reach; break;
    case 'u': y -= reach; break;
    case 'd': y += reach; break;
    }
    return {x, y};
}

// DEVICEDB.DAT as "major/minor" for every device it lists.
std::set<std::string> ClassOfEachDevice()
{
    std::ifstream in(FQ_TEST_DIST_DIR "/DEVICEDB.DAT");
    EXPECT_TRUE(in.good()) << "no DEVICEDB.DAT";
    std::set<std::string> listed;
    std::string line, major, minor;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '1') major = line.substr(1);
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3') listed.insert(major + "/" + minor + "/" + line.substr(line.find('|') + 1));
    }
    return listed;
}

class CounterLibrary : public SimFixture {};

TEST_F(CounterLibrary, EveryEntryHasTheEvaluatorsPinsAndThePartsPackagePins)
{
    for (const CounterEntry& c : kEntries) {
        SCOPED_TRACE(c.name);
        ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, c.kind);
        EXPECT_NE(e->Flags & kFlagDigital, 0u);
        EXPECT_EQ(EntryText(e, e->PackageText), c.package);

        const int pins = static_cast<int>(c.pinNames.size());
        ASSERT_EQ(c.packagePins.size(), c.pinNames.size());
        EXPECT_EQ(ConnectablePins(e), pins);
        EXPECT_GE(pins, c.highestPin) << "the evaluator reads past the last pin";
        ASSERT_GE(e->PinCount, pins + 1);

        // One part: the row in use, then the same row again as part 1.
        ASSERT_EQ(e->PinTableCount, 1 + 2 * pins);
        EXPECT_EQ(e->PinTable[0], 0);
        std::set<int> used;
        const int size = PackageSize(c.package);
        for (int i = 1; i <= pins; ++i) {
            SCOPED_TRACE(c.pinNames[i - 1]);
            EXPECT_EQ(PinName(e->Pins[i]), c.pinNames[i - 1]) << "pin " << i;
            EXPECT_EQ(e->PinTable[i], c.packagePins[i - 1]) << "pin " << i;
            EXPECT_EQ(e->PinTable[pins + i], c.packagePins[i - 1]) << "pin " << i;
            const int number = c.packagePins[i - 1];
            EXPECT_TRUE(number >= 1 && number <= size) << number;
            EXPECT_NE(number, c.powerPin);
            EXPECT_NE(number, c.groundPin);
            EXPECT_TRUE(used.insert(number).second) << "package pin " << number << " twice";
        }
        // The power pins are named where a reader of the symbol finds them.
        const std::string description = EntryText(e, e->DescriptionText);
        EXPECT_NE(description.find("=" + std::to_string(c.powerPin) + " "), std::string::npos) << description;
        EXPECT_NE(description.find("=" + std::to_string(c.groundPin)), std::string::npos) << description;
    }
}

TEST_F(CounterLibrary, SymbolsTakeInputsLeftOutputsRightAndBubblesOnActiveLowPins)
{
    for (const CounterEntry& c : kEntries) {
        SCOPED_TRACE(c.name);
        ObjLib* e = Shipped(c.name);
        ASSERT_NE(e, nullptr);
        const int pins = static_cast<int>(c.pinNames.size());
        ASSERT_GE(e->PinCount, pins + 1);
        const std::set<int> bubbles(c.bubbles.begin(), c.bubbles.end());
        std::set<std::pair<int, int>> ends;
        for (int i = 1; i <= pins; ++i) {
            SCOPED_TRACE(c.pinNames[i - 1]);
            const PinRecord& p = e->Pins[i];
            EXPECT_EQ(p.Direction, i >= c.firstOutput ? 'r' : 'l') << "pin " << i;
            EXPECT_EQ(p.PlusPin == '+', bubbles.count(i) == 1) << "pin " << i;
            const std::pair<int, int> end = PinEnd(p);
            EXPECT_TRUE(end.first % kGrid == 0 && end.second % kGrid == 0)
                << "pin " << i << " ends at " << end.first << "," << end.second;
            EXPECT_TRUE(ends.insert(end).second) << "two pins end at one place, pin " << i;
        }
    }
}

TEST_F(CounterLibrary, EveryEntryIsFiledUnderItsClass)
{
    const std::set<std::string> listed = ClassOfEachDevice();
    for (const CounterEntry& c : kEntries)
        EXPECT_EQ(listed.count(std::string("Digital/") + c.minorClass + "/" + c.name), 1u) << c.name;
}

}  // namespace
