// The gates, buffers, transceivers and parity generator of the shipped
// library: what each entry is (kind, pins in the order the evaluator reads
// them, package pin numbers, parts, class), and that those pins mean what
// the evaluator reads, proved by circuits built from the entries
// themselves: logic switches on the inputs, logic displays on the outputs,
// stepped from a reset as the Step command does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/digital/sim_fixture.h"

namespace {

// Spacing, in symbol units, that the outer end of a pin has to fall on; the pin test adds the
// pin's length to its position and checks both coordinates for a multiple of this.
constexpr int kGrid = 10;

// One expected row. The number of words in pinNames sets the expected pin count, and every group
// in pinNumbers must hold that many numbers. The name finds the entry in the library and in
// DEVICEDB.DAT; the label is compared separately and may differ, as "Inverter" is labelled 74LS04.
struct EntryCase {
    const char* name;
    int kind;
    const char* minorClass;
    const char* package;
    const char* label;
    const char* pinNames;    // the connectable pins in order, blank-separated
    const char* pinNumbers;  // one group per part, parts separated by ','
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// Numbers follow the order of the pin names, not the package: with "A B Y", the third group "9 10
// 8" puts A on 9, B on 10 and Y on 8.
const char* const kQuad00 = "1 2 3, 4 5 6, 9 10 8, 12 13 11";
// Here the output has the lowest number of parts 1 and 2 but is still listed last, since Y is the
// last pin name.
const char* const kQuad02 = "2 3 1, 5 6 4, 8 9 10, 11 12 13";
// Differs from kQuad00 in the middle two parts: their outputs are on 4 and 10 instead of 6 and 8.
const char* const kQuad4000 = "1 2 3, 5 6 4, 8 9 10, 12 13 11";
const char* const kHex04 = "1 2, 3 4, 5 6, 9 8, 11 10, 13 12";
const char* const kHex4049 = "3 2, 5 4, 7 6, 9 10, 11 12, 14 15";
// Part 1 is not a run of neighbouring numbers: its inputs are 1, 2 and 13 and its output is 12.
const char* const kTriple10 = "1 2 13 12, 3 4 5 6, 9 10 11 8";
const char* const kTriple4023 = "1 2 8 9, 3 4 5 6, 11 12 13 10";
const char* const kDual20 = "1 2 4 5 6, 9 10 12 13 8";
const char* const kDual4012 = "2 3 4 5 1, 9 10 11 12 13";
// Matches kOctalPins word for word: 1A1 is package pin 2, 1Y1 is 18, 1G is 1 and 2G is 19. Inputs
// come first, then outputs, then the two enables, and the drive texts of the octal buffers further
// down rely on that order.
const char* const kOctalNames = "1A1 1A2 1A3 1A4 2A1 2A2 2A3 2A4 1Y1 1Y2 1Y3 1Y4 2Y1 2Y2 2Y3 2Y4 1G 2G";
// There is no comma, so this is a single part with 18 pins.
const char* const kOctalPins = "2 4 6 8 11 13 15 17 18 16 14 12 9 7 5 3 1 19";

// A kind can appear in several rows: "2-In NAND" and "4011" are both kind 2 and differ in label
// and package pins, so a row is identified by its name.
const EntryCase kEntries[] = {
    {"Inverter", 13, "Gates", "DIP14", "74LS04", "A Y", kHex04},
    {"2-In AND", 0, "Gates", "DIP14", "74LS08", "A B Y", kQuad00},
    {"2-In OR", 1, "Gates", "DIP14", "74LS32", "A B Y", kQuad00},
    {"2-In NAND", 2, "Gates", "DIP14", "74LS00", "A B Y", kQuad00},
    {"2-In NOR", 3, "Gates", "DIP14", "74LS02", "A B Y", kQuad02},
    {"2-In XOR", 16, "Gates", "DIP14", "74LS86", "A B Y", kQuad00},
    {"74LS10", 14, "Gates", "DIP14", "74LS10", "A B C Y", kTriple10},
    {"74LS11", 15, "Gates", "DIP14", "74LS11", "A B C Y", kTriple10},
    {"74LS27", 82, "Gates", "DIP14", "74LS27", "A B C Y", kTriple10},
    {"74LS20", 50, "Gates", "DIP14", "74LS20", "A B C D Y", kDual20},
    {"74LS21", 54, "Gates", "DIP14", "74LS21", "A B C D Y", kDual20},
    {"74LS133", 117, "Gates", "DIP16", "74LS133", "A B C D E F G H I J K L M Y",
     "1 2 3 4 5 6 7 10 11 12 13 14 15 9"},
    {"74LS07", 58, "Buffers", "DIP14", "74LS07", "A Y", kHex04},
    {"4001", 3, "Gates", "DIP14", "4001", "A B Y", kQuad4000},
    {"4011", 2, "Gates", "DIP14", "4011", "A B Y", kQuad4000},
    {"4070", 16, "Gates", "DIP14", "4070", "A B Y", kQuad4000},
    {"4071", 1, "Gates", "DIP14", "4071", "A B Y", kQuad4000},
    {"4081", 0, "Gates", "DIP14", "4081", "A B Y", kQuad4000},
    {"4023", 14, "Gates", "DIP14", "4023", "A B C Y", kTriple4023},
    {"4025", 82, "Gates", "DIP14", "4025", "A B C Y", kTriple4023},
    {"4073", 15, "Gates", "DIP14", "4073", "A B C Y", kTriple4023},
    {"4075", 86, "Gates", "DIP14", "4075", "A B C Y", kTriple4023},
    {"4002", 67, "Gates", "DIP14", "4002", "A B C D Y", kDual4012},
    {"4012", 50, "Gates", "DIP14", "4012", "A B C D Y", kDual4012},
    {"4072", 71, "Gates", "DIP14", "4072", "A B C D Y", kDual4012},
    {"4082", 54, "Gates", "DIP14", "4082", "A B C D Y", kDual4012},
    {"4069", 13, "Gates", "DIP14", "4069", "A Y", kHex04},
    {"4049", 13, "Gates", "DIP16", "4049", "A Y", kHex4049},
    {"4050", 58, "Buffers", "DIP16", "4050", "A Y", kHex4049},
    {"74LS125", 115, "Buffers", "DIP14", "74LS125", "1G 1A 2G 2A 3G 3A 4G 4A 1Y 2Y 3Y 4Y",
     "1 2 4 5 10 9 13 12 3 6 8 11"},
    {"74LS126", 116, "Buffers", "DIP14", "74LS126", "1G 1A 2G 2A 3G 3A 4G 4A 1Y 2Y 3Y 4Y",
     "1 2 4 5 10 9 13 12 3 6 8 11"},
    {"74LS367", 48, "Buffers", "DIP16", "74LS367", "1A1 1A2 1A3 1A4 1Y1 1Y2 1Y3 1Y4 1G",
     "2 4 6 10 3 5 7 9 1"},
    {"74LS240", 62, "Buffers", "DIP20", "74LS240", kOctalNames, kOctalPins},
    {"74LS241", 63, "Buffers", "DIP20", "74LS241", kOctalNames, kOctalPins},
    {"74LS244", 143, "Buffers", "DIP20", "74LS244", kOctalNames, kOctalPins},
    {"74LS245", 64, "Buffers", "DIP20", "74LS245", "A1 A2 A3 A4 A5 A6 A7 A8 B1 B2 B3 B4 B5 B6 B7 B8 G DIR",
     "2 3 4 5 6 7 8 9 18 17 16 15 14 13 12 11 19 1"},
    {"74LS242", 141, "Buffers", "DIP14", "74LS242", "GAB A1 A2 A3 A4 GBA B1 B2 B3 B4",
     "1 3 4 5 6 13 11 10 9 8"},
    {"74LS243", 142, "Buffers", "DIP14", "74LS243", "GAB A1 A2 A3 A4 GBA B1 B2 B3 B4",
     "1 3 4 5 6 13 11 10 9 8"},
    {"74LS280", 151, "Gates", "DIP14", "74LS280", "A B C D E F G H I EVEN ODD",
     "8 9 10 11 12 13 1 2 4 5 6"},
};

std::vector<std::string> Words(const std::string& text)
{
    // Stream extraction skips any run of blanks, so doubled blanks or an empty text give no empty
    // words that would upset the pin count.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// "1 2 3, 4 5 6": one vector of numbers per part.
std::vector<std::vector<int>> PartGroups(const std::string& text)
{
    // Starts with one open group, so the first number has somewhere to go.
    std::vector<std::vector<int>> groups(1);
    std::string number;
    // The added comma closes the last number and the last group inside the loop. "1 2, 3 4"
    // becomes {1,2}, {3,4} and an empty group.
    for (const char c : text + ",") {
        if (c >= '0' && c <= '9') {
            number += c;
            continue;
        }
        // In ", " the blank arrives with no digits pending, and std::stoi throws on an empty
        // string, hence the guard.
        if (!number.empty()) groups.back().push_back(std::stoi(number));
        number.clear();
        if (c == ',') groups.emplace_back();
    }
    // Drops the empty group that the added comma opened. An empty text still gives one group, with
    // no numbers in it.
    groups.pop_back();
    return groups;
}

// Reads one of an entry's texts, which are kept as offsets into a single block. Offset 0, a
// negative offset or one past the block gives an empty string, which callers treat as "no such
// text".
std::string EntryText(const ObjLib* e, int32_t offset)
{
    if (!e->Strings || offset <= 0 || offset >= e->StringsSize) return "";
    // The length is capped by what remains of the block, so a last string without a terminator is
    // not read past the end.
    return std::string(e->Strings + offset, strnlen(e->Strings + offset, size_t(e->StringsSize - offset)));
}

// The same four letters have a case in the pin-end switch, so a record accepted here also gets its
// end computed there.
bool Connectable(char direction)
{
    return direction == 'u' || direction == 'd' || direction == 'l' || direction == 'r';
}

// Each entry of DEVICEDB.DAT with its major and minor class.
std::map<std::string, std::pair<std::string, std::string>> ShippedClasses()
{
    std::map<std::string, std::pair<std::string, std::string>> classes;
    // If the file cannot be opened the map stays empty, and the lookup then fails with "not in
    // DEVICEDB.DAT". Binary mode keeps a carriage return on all platforms, and the loop strips it.
    std::ifstream in(FQ_TEST_DIST_DIR "/DEVICEDB.DAT", std::ios::binary);
    std::string major, minor;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The first character gives the level. A '1' or '2' line sets a class that stays in force
        // until the next such line, so the order of lines matters. A '3' line files the name after
        // its '|' under both current classes, and a repeated name takes the later ones.
        if (line[0] == '1') major = line.substr(1);
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3') classes[line.substr(line.find('|') + 1)] = {major, minor};
    }
    return classes;
}

class GateEntryTest : public SimFixture, public ::testing::WithParamInterface<EntryCase> {};

// The ASSERT checks come before the indexing that depends on them: entry found, pin count, table
// size, group length. Moving one below its loop could turn a failed check into a read out of
// bounds.
TEST_P(GateEntryTest, HasItsPinsPackageAndClass)
{
    const EntryCase& c = GetParam();
    const ObjLib* e = Shipped(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, c.kind);
    EXPECT_EQ(e->Source, kSourceDevice);
    // Masked, so that other flags on the entry do not affect the comparison.
    EXPECT_EQ(e->Flags & kFlagDigital, kFlagDigital);
    // A part the analog run takes has its code-model template and SimCode
    // letter; the others stay digital only.
    const bool analog = !EntryText(e, e->SpiceDataText).empty();
    // Compared both ways: a template without the flag fails, and so does the flag without a
    // template.
    EXPECT_EQ((e->Flags & kFlagAnalog) != 0, analog);
    if (analog) {
        EXPECT_EQ(e->SpiceLetter, 'A');
        EXPECT_NE(FindWord("digital", EntryText(e, e->ParametersText).c_str()), -1);
    }
    EXPECT_EQ(EntryText(e, e->PackageText), c.package);
    EXPECT_EQ(EntryText(e, e->LabelText), c.label);
    EXPECT_FALSE(EntryText(e, e->DescriptionText).empty()) << "names the power pins";

    // The connectable pins, in the evaluator's order, and nothing after.
    const std::vector<std::string> names = Words(c.pinNames);
    const int pins = static_cast<int>(names.size());
    // Record 0 is counted but is not a pin, so "A B Y" needs a count of 4 and uses records 1 to 3.
    ASSERT_EQ(e->PinCount, pins + 1);
    for (int i = 1; i <= pins; ++i) {
        SCOPED_TRACE(testing::Message() << "pin " << i);
        const PinRecord& p = e->Pins[i];
        ASSERT_TRUE(Connectable(p.Direction));
        EXPECT_STREQ(p.PinName, names[size_t(i - 1)].c_str());
        // The record's position is the end of the pin at the symbol. The far end lies PinLengthX
        // away, plus PinExtraX for a '+' pin, and the same length serves horizontal and vertical
        // pins.
        const int reach = PinLengthX + (p.PlusPin == '+' ? PinExtraX : 0);
        int x = p.X, y = p.Y;
        // Y grows downwards, so an upward pin subtracts its reach.
        switch (p.Direction) {
        case 'l': x -= reach; break;
        case 'r': x += reach; break;
        case 'u': y -= reach; break;
        case 'd': y += reach; break;
        }
        // The remainder of a negative multiple is also 0 in C++, so ends left of or above the
        // origin need no adjustment.
        EXPECT_TRUE(x % kGrid == 0 && y % kGrid == 0) << "ends at " << x << "," << y;
    }

    // Row 0 is part 1's, then one group of package pins per part.
    const std::vector<std::vector<int>> parts = PartGroups(c.pinNumbers);
    const int partCount = static_cast<int>(parts.size());
    // Values below 2 count as one part, so an entry may store 0 or 1 for a single-part package.
    EXPECT_EQ(e->PartsPerPackage < 2 ? 1 : e->PartsPerPackage, partCount);
    // One unused slot at index 0, the row in use, then a row for each part. For "2-In AND" that is
    // 1 + 3 + 4 * 3 = 16.
    ASSERT_EQ(e->PinTableCount, 1 + pins + partCount * pins);
    EXPECT_EQ(e->PinTable[0], 0);
    for (int i = 1; i <= pins; ++i) EXPECT_EQ(e->PinTable[i], parts[0][size_t(i - 1)]) << "row 0 pin " << i;
    for (int part = 0; part < partCount; ++part) {
        // Checks the expected data itself, since a group that is too short would be indexed past
        // its end below.
        ASSERT_EQ(static_cast<int>(parts[size_t(part)].size()), pins) << "test table, part " << part + 1;
        // Rows are offset by one because row 0 comes first. For "2-In AND", part index 2 and pin 1
        // read slot (2 + 1) * 3 + 1 = 10, which should hold 9.
        for (int i = 1; i <= pins; ++i)
            EXPECT_EQ(e->PinTable[(part + 1) * pins + i], parts[size_t(part)][size_t(i - 1)])
                << "part " << part + 1 << " pin " << i;
    }

    // Static, so the file is parsed once per test process and not again for each parameter.
    static const auto classes = ShippedClasses();
    const auto found = classes.find(c.name);
    ASSERT_NE(found, classes.end()) << "not in DEVICEDB.DAT";
    EXPECT_EQ(found->second.first, "Digital");
    EXPECT_EQ(found->second.second, c.minorClass);
}

INSTANTIATE_TEST_SUITE_P(Shipped, GateEntryTest, ::testing::ValuesIn(kEntries));

// ---- circuits of shipped entries ------------------------------------------

char CharOf(int value)
{
    // Any other level becomes '#', which matches no expected character, so an odd value shows up
    // in the failure message.
    switch (value) {
    case kNodeLow: return '0';
    case kNodeHigh: return '1';
    case kNodeFloating: return 'Z';
    default: return '#';
    }
}

// Keeps no data of its own. SettleAll starts from a fresh circuit, so one test may call it
// repeatedly with different entries.
class GateCircuitTest : public SimFixture {
protected:
    // Places one device of the entry per drive text, each with a logic
    // switch on every pin the text gives a level ('0', '1', 'Z' for a
    // switch left floating) and a logic display on every pin marked '.',
    // steps four ticks from a reset, and answers each device's pins as
    // '0', '1' or 'Z'.
    std::vector<std::string> SettleAll(const char* name, const std::vector<std::string>& drives)
    {
        FreshCircuit();
        ObjLib* entry = Shipped(name);
        // An unknown entry gives an empty result instead of a crash; the callers compare sizes to
        // turn that into a failure.
        if (!entry) return {};
        std::vector<ObjList*> devices;
        for (const std::string& drive : drives) {
            ObjList* device = AddFrom(entry);
            devices.push_back(device);
            for (size_t i = 0; i < drive.size(); ++i) {
                // The first character drives pin 1, because record 0 is not a pin.
                const int pin = static_cast<int>(i) + 1;
                if (drive[i] == '.') {
                    Connect(device, pin, AddFrom(Shipped("Logic Display")), 1);
                } else {
                    ObjList* source = AddFrom(Shipped("Logic Switch"));
                    // Slot 10 of the switch's state is the level it puts out. Apart from 'Z', the
                    // character is converted by subtracting '0', so a drive text may hold just
                    // '0', '1', 'Z' and '.'.
                    source->State[10] = drive[i] == 'Z' ? kNodeFloating : drive[i] - '0';
                    Connect(source, 1, device, pin);
                }
            }
        }
        StopSimulation();
        // Set before the start, as the length of the step in ticks. The loop that follows runs
        // until the simulation has stopped and no steps remain, so the pins are read after the
        // whole step.
        SimStepSize = 4;
        StartStepSimulation();
        while (SimRunning || SimStepsLeft > 0) SimulationTick();
        std::vector<std::string> settled;
        // Driven pins are read back too, which keeps position i of the answer in line with
        // position i of the drive text.
        for (size_t d = 0; d < drives.size(); ++d) {
            std::string got;
            for (size_t i = 0; i < drives[d].size(); ++i)
                got += CharOf(Now(devices[d], static_cast<int>(i) + 1));
            settled.push_back(got);
        }
        return settled;
    }
    std::string Settle(const char* name, const std::string& drive)
    {
        const std::vector<std::string> settled = SettleAll(name, {drive});
        // An empty string stands for an entry that was not found; it fails the length check in
        // PinVectorTest.
        return settled.empty() ? "" : settled[0];
    }
};

// Every gate through all its input combinations: the outputs are listed
// for the inputs counted up in binary with pin 1 as the highest bit.
TEST_F(GateCircuitTest, GatesFollowTheirTruthTables)
{
    struct Case {
        const char* name;
        const char* outputs;
    } const cases[] = {
        {"Inverter", "10"}, {"4069", "10"}, {"4049", "10"},
        {"74LS07", "01"}, {"4050", "01"},
        {"2-In AND", "0001"}, {"4081", "0001"},
        {"2-In OR", "0111"}, {"4071", "0111"},
        {"2-In NAND", "1110"}, {"4011", "1110"},
        {"2-In NOR", "1000"}, {"4001", "1000"},
        {"2-In XOR", "0110"}, {"4070", "0110"},
        {"74LS10", "11111110"}, {"4023", "11111110"},
        {"74LS11", "00000001"}, {"4073", "00000001"},
        {"74LS27", "10000000"}, {"4025", "10000000"},
        {"4075", "01111111"},
        {"74LS20", "1111111111111110"}, {"4012", "1111111111111110"},
        {"74LS21", "0000000000000001"}, {"4082", "0000000000000001"},
        {"4002", "1000000000000000"},
        {"4072", "0111111111111111"},
    };
    for (const Case& c : cases) {
        // The length of the output list fixes the number of inputs, so it has to be a power of
        // two: 8 characters mean 3 inputs, 16 mean 4.
        const int rows = static_cast<int>(std::strlen(c.outputs));
        int inputs = 0;
        while ((1 << inputs) < rows) ++inputs;
        // One device per row, all in one circuit.
        std::vector<std::string> drives;
        for (int row = 0; row < rows; ++row) {
            std::string drive;
            // Pin 1 takes the highest bit. For row 5 with 3 inputs the shifts are 2, 1 and 0,
            // giving "101".
            for (int pin = 1; pin <= inputs; ++pin) drive += static_cast<char>('0' + ((row >> (inputs - pin)) & 1));
            // The output pin directly follows the inputs in these entries, so one '.' completes
            // the text, as in "101.".
            drives.push_back(drive + ".");
        }
        const std::vector<std::string> settled = SettleAll(c.name, drives);
        // Guards the indexing below. A failure here ends the whole test, so gates later in the
        // table are not tried.
        ASSERT_EQ(settled.size(), drives.size()) << c.name;
        for (int row = 0; row < rows; ++row) {
            SCOPED_TRACE(testing::Message() << c.name << " inputs " << drives[size_t(row)]);
            // The last character is the output pin. For 74LS27, row 0 drives "000." and expects
            // '1', and the other seven rows expect '0'.
            EXPECT_EQ(settled[size_t(row)].back(), c.outputs[row]);
        }
    }
}

// Vectors over every pin of a device: what drives it ('0', '1', 'Z', or '.'
// for a pin only watched) and what each watched pin settles to ('-' for a
// driven pin).
struct PinVector {
    const char* name;
    const char* drive;
    const char* expect;
};
// Prints the drive as well, because many vectors share the same device name.
void PrintTo(const PinVector& v, std::ostream* os) { *os << v.name << " " << v.drive; }

// Takes Settle from GateCircuitTest and adds the parameter, so each vector runs as a test of its
// own.
class PinVectorTest : public GateCircuitTest, public ::testing::WithParamInterface<PinVector> {};

TEST_P(PinVectorTest, SettlesToTheExpectedLevels)
{
    const PinVector& v = GetParam();
    // The two texts are indexed together below, so a vector with unequal lengths is rejected
    // before anything is simulated.
    ASSERT_EQ(std::strlen(v.drive), std::strlen(v.expect));
    const std::string got = Settle(v.name, v.drive);
    ASSERT_EQ(got.size(), std::strlen(v.drive));
    std::string masked;
    // Driven pins hold whatever their switches put there, so they are blanked with '-' before
    // comparing. For "2-In AND" with "1Z." and "--1", just the third character decides the result.
    for (size_t i = 0; i < got.size(); ++i) masked += v.expect[i] == '-' ? '-' : got[i];
    EXPECT_EQ(masked, v.expect);
}

// A floating gate input reads high; the thirteen-input NAND and the parity
// generator read every one of their inputs.
INSTANTIATE_TEST_SUITE_P(FloatingAndWideInputs, PinVectorTest, ::testing::Values(
    PinVector{"2-In AND", "1Z.", "--1"},
    PinVector{"2-In NOR", "0Z.", "--0"},
    PinVector{"Inverter", "Z.", "-0"},
    PinVector{"74LS07", "Z.", "-1"},
    PinVector{"74LS133", "1111111111111.", "-------------0"},
    PinVector{"74LS133", "0111111111111.", "-------------1"},
    PinVector{"74LS133", "1111110111111.", "-------------1"},
    PinVector{"74LS133", "1111111111110.", "-------------1"},
    PinVector{"74LS133", "111Z111111111.", "-------------0"},
    PinVector{"74LS280", "000000000..", "---------10"},
    PinVector{"74LS280", "100000000..", "---------01"},
    PinVector{"74LS280", "000000001..", "---------01"},
    PinVector{"74LS280", "110000000..", "---------10"},
    PinVector{"74LS280", "101010101..", "---------01"},
    PinVector{"74LS280", "111111110..", "---------10"},
    PinVector{"74LS280", "111111111..", "---------01"},
    PinVector{"74LS280", "0000Z0000..", "---------01"}));

// Tri-state drivers: an enabled section copies its input, floating
// included; a disabled or floating enable leaves the output floating.
INSTANTIATE_TEST_SUITE_P(TristateBuffers, PinVectorTest, ::testing::Values(
    PinVector{"74LS125", "0111Z000....", "--------1ZZ0"},
    PinVector{"74LS125", "0Z011000....", "--------Z1Z0"},
    PinVector{"74LS126", "1101Z010....", "--------1ZZ0"},
    PinVector{"74LS126", "1Z100111....", "--------Z0Z1"},
    PinVector{"74LS367", "10Z1....0", "----10Z1-"},
    PinVector{"74LS367", "1011....1", "----ZZZZ-"},
    PinVector{"74LS367", "1011....Z", "----ZZZZ-"},
    PinVector{"74LS240", "10100Z11........00", "--------01011Z00--"},
    PinVector{"74LS240", "10100Z11........10", "--------ZZZZ1Z00--"},
    PinVector{"74LS240", "10100Z11........0Z", "--------0101ZZZZ--"},
    PinVector{"74LS241", "10100Z11........01", "--------10100Z11--"},
    PinVector{"74LS241", "10100Z11........10", "--------ZZZZZZZZ--"},
    PinVector{"74LS241", "10100Z11........ZZ", "--------ZZZZZZZZ--"},
    PinVector{"74LS244", "10100Z11........00", "--------10100Z11--"},
    PinVector{"74LS244", "10100Z11........01", "--------1010ZZZZ--"},
    PinVector{"74LS244", "10100Z11........Z0", "--------ZZZZ0Z11--"}));

// Transceivers: the enable and the direction pick the side that drives.
INSTANTIATE_TEST_SUITE_P(Transceivers, PinVectorTest, ::testing::Values(
    PinVector{"74LS245", "1010Z011........01", "--------1010Z011--"},
    PinVector{"74LS245", "........0110011000", "01100110----------"},
    PinVector{"74LS245", "1010Z011........0Z", "--------1010Z011--"},
    PinVector{"74LS245", "1010Z011........11", "--------ZZZZZZZZ--"},
    PinVector{"74LS245", "........01100110Z0", "ZZZZZZZZ----------"},
    PinVector{"74LS242", "010Z10....", "------0100"},
    PinVector{"74LS242", "1....110Z1", "-0100-----"},
    PinVector{"74LS242", "11010.....", "------ZZZZ"},
    PinVector{"74LS242", "Z10100....", "------ZZZZ"},
    PinVector{"74LS243", "010Z10....", "------1011"},
    PinVector{"74LS243", "1....10Z10", "-0110-----"},
    PinVector{"74LS243", "1....Z1001", "-ZZZZ-----"}));

}  // namespace
