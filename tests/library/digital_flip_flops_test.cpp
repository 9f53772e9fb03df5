// The flip-flops, latches and registers of the shipped DEVICE.LIB: each entry
// has its kind, its pins in the order the kind's evaluator reads them with
// the datasheet's package pin numbers, bubbles on exactly the active-low
// pins, enough pins for the highest one its evaluator reads, pin ends on the
// grid and apart, and its place in the device class tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

const std::string kDist = FQ_TEST_DIST_DIR;
constexpr int kGrid = 10;

struct EntryCase {
    const char* name;
    int kind;
    const char* minorClass;
    const char* package;   // "" for the generic devices
    int highestPin;        // the highest pin the kind's evaluator reads
    // The pins in evaluator order as NAME:PACKAGE-PIN; a leading '~' marks a
    // pin drawn with an inversion bubble.
    const char* pins;
};

// Package pin numbers from the parts' datasheets.
const EntryCase kEntries[] = {
    {"7474", 17, "Flip-Flops", "DIP14", 12,
     "CLK:3 D:2 ~PRE:4 ~CLR:1 CLK:11 D:12 ~PRE:10 ~CLR:13 Q:5 ~/Q:6 Q:9 ~/Q:8"},
    {"D Flip-Flop", 17, "Flip-Flops", "", 12,
     "CLK:1 D:2 ~PRE:3 ~CLR:4 CLK:5 D:6 ~PRE:7 ~CLR:8 Q:9 ~/Q:10 Q:11 ~/Q:12"},
    {"74LS109", 18, "Flip-Flops", "DIP16", 14,
     "CLK:4 ~PRE:5 ~CLR:1 J:2 ~K:3 Q:6 ~/Q:7 CLK:12 ~PRE:11 ~CLR:15 J:14 ~K:13 Q:10 ~/Q:9"},
    {"74LS73", 102, "Flip-Flops", "DIP14", 12,
     "J:14 K:3 ~CLK:1 ~CLR:2 J:7 K:10 ~CLK:5 ~CLR:6 Q:12 ~/Q:13 Q:9 ~/Q:8"},
    {"SR Flip-Flop", 102, "Flip-Flops", "", 12,
     "S:1 R:2 ~CLK:3 ~CLR:4 S:5 R:6 ~CLK:7 ~CLR:8 Q:9 ~/Q:10 Q:11 ~/Q:12"},
    {"74LS107", 112, "Flip-Flops", "DIP14", 12,
     "J:1 K:4 ~CLK:12 ~CLR:13 J:8 K:11 ~CLK:9 ~CLR:10 Q:3 ~/Q:2 Q:5 ~/Q:6"},
    {"74LS113", 114, "Flip-Flops", "DIP14", 12,
     "J:3 K:2 ~CLK:1 ~PRE:4 J:11 K:12 ~CLK:13 ~PRE:10 Q:5 ~/Q:6 Q:9 ~/Q:8"},
    {"74LS114", 219, "Flip-Flops", "DIP14", 12,
     "J:3 K:2 ~PRE:4 J:11 K:12 ~PRE:10 ~CLK:13 ~CLR:1 Q:5 ~/Q:6 Q:9 ~/Q:8"},
    {"74LS76", 104, "Flip-Flops", "DIP16", 14,
     "J:4 K:16 ~CLK:1 ~PRE:2 ~CLR:3 J:9 K:12 ~CLK:6 ~PRE:7 ~CLR:8 Q:15 ~/Q:14 Q:11 ~/Q:10"},
    {"74112", 113, "Flip-Flops", "DIP16", 14,
     "J:3 K:2 ~CLK:1 ~PRE:4 ~CLR:15 J:11 K:12 ~CLK:13 ~PRE:10 ~CLR:14 Q:5 ~/Q:6 Q:9 ~/Q:7"},
    // The CMOS part: rising clock, set and reset active high.
    {"4027", 219, "Flip-Flops", "DIP16", 14,
     "J:10 K:11 CLK:13 S:9 R:12 J:6 K:5 CLK:3 S:7 R:4 Q:15 ~/Q:14 Q:1 ~/Q:2"},
    {"74LS373", 65, "Latches", "DIP20", 18,
     "D1:3 D2:4 D3:7 D4:8 D5:13 D6:14 D7:17 D8:18 Q1:2 Q2:5 Q3:6 Q4:9 Q5:12 Q6:15 Q7:16 Q8:19 "
     "~OE:1 LE:11"},
    {"74LS75", 103, "Latches", "DIP16", 14,
     "D1:2 D2:3 EN12:13 D3:6 D4:7 EN34:4 Q1:16 ~/Q1:1 Q2:15 ~/Q2:14 Q3:10 ~/Q3:11 Q4:9 ~/Q4:8"},
    {"74LS375", 158, "Latches", "DIP16", 14,
     "D1:1 D2:7 EN12:4 D3:9 D4:15 EN34:12 Q1:3 ~/Q1:2 Q2:5 ~/Q2:6 Q3:11 ~/Q3:10 Q4:13 ~/Q4:14"},
    {"74LS256", 146, "Latches", "DIP16", 14,
     "~CLR:15 ~E:14 A0:1 A1:2 1D:3 2D:13 1Q3:7 1Q2:6 1Q1:5 1Q0:4 2Q3:12 2Q2:11 2Q1:10 2Q0:9"},
    {"74LS259", 149, "Latches", "DIP16", 14,
     "~CLR:15 ~E:14 A0:1 A1:2 A2:3 D:13 Q7:12 Q6:11 Q5:10 Q4:9 Q3:7 Q2:6 Q1:5 Q0:4"},
    {"74LS379", 47, "Registers", "DIP16", 9, "D1:4 D2:5 D3:12 D4:13 Q1:2 Q2:7 Q3:10 Q4:15 CLK:9"},
    {"74LS374", 66, "Registers", "DIP20", 18,
     "D1:3 D2:4 D3:7 D4:8 D5:13 D6:14 D7:17 D8:18 Q1:2 Q2:5 Q3:6 Q4:9 Q5:12 Q6:15 Q7:16 Q8:19 "
     "~OE:1 CLK:11"},
    {"74LS173", 129, "Registers", "DIP16", 14,
     "CLR:15 ~G1:9 ~G2:10 CLK:7 D1:14 D2:13 D3:12 D4:11 ~M:1 ~N:2 Q1:3 Q2:4 Q3:5 Q4:6"},
    {"74LS174", 130, "Registers", "DIP16", 14,
     "CLK:9 D1:3 D2:4 D3:6 D4:11 D5:13 D6:14 ~CLR:1 Q1:2 Q2:5 Q3:7 Q4:10 Q5:12 Q6:15"},
    {"74LS175", 131, "Registers", "DIP16", 14,
     "~CLR:1 CLK:9 D1:4 D2:5 D3:12 D4:13 Q1:2 ~/Q1:3 Q2:7 ~/Q2:6 Q3:10 ~/Q3:11 Q4:15 ~/Q4:14"},
    {"74LS273", 150, "Registers", "DIP20", 18,
     "~CLR:1 CLK:11 D1:3 D2:4 D3:7 D4:8 D5:13 D6:14 D7:17 D8:18 Q1:2 Q2:5 Q3:6 Q4:9 Q5:12 Q6:15 Q7:16 "
     "Q8:19"},
    {"74LS298", 155, "Registers", "DIP16", 14,
     "A1:3 B1:4 C1:5 D1:6 A2:2 B2:1 C2:9 D2:7 WS:10 ~CLK:11 QA:15 QB:14 QC:13 QD:12"},
    {"74LS377", 159, "Registers", "DIP20", 18,
     "~G:1 CLK:11 D1:3 D2:4 D3:7 D4:8 D5:13 D6:14 D7:17 D8:18 Q1:2 Q2:5 Q3:6 Q4:9 Q5:12 Q6:15 Q7:16 "
     "Q8:19"},
    {"74LS378", 160, "Registers", "DIP16", 14,
     "CLK:9 D1:3 D2:4 D3:6 D4:11 D5:13 D6:14 ~G:1 Q1:2 Q2:5 Q3:7 Q4:10 Q5:12 Q6:15"},
};

struct PinCase {
    std::string name;
    int number;
    bool bubble;
};

std::vector<PinCase> ParsePins(const char* text)
{
    std::vector<PinCase> pins;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        PinCase p{};
        p.bubble = word[0] == '~';
        const size_t colon = word.find(':');
        p.name = word.substr(p.bubble ? 1 : 0, colon - (p.bubble ? 1 : 0));
        p.number = std::stoi(word.substr(colon + 1));
        pins.push_back(p);
    }
    return pins;
}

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

// The name as drawn, without the blanks that keep it clear of stubs and
// clock wedges.
std::string Trimmed(const char* name)
{
    std::string s = name ? name : "";
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string EntryText(const ObjLib* e, int32_t offset)
{
    if (!e->Strings || offset <= 0 || offset >= e->StringsSize) return "";
    return std::string(e->Strings + offset, strnlen(e->Strings + offset, size_t(e->StringsSize - offset)));
}

// Where a wire meets the pin: the record plus the pin's length (and the
// bubble's) along its direction.
std::pair<int, int> PinEnd(const PinRecord& p)
{
    const int reach = PinLengthX + (p.PlusPin == '+' ? PinExtraX : 0);
    switch (p.Direction) {
    case 'l': return {p.X - reach, p.Y};
    case 'r': return {p.X + reach, p.Y};
    case 'u': return {p.X, p.Y - reach};
    default: return {p.X, p.Y + reach};
    }
}

// DEVICEDB.DAT as "major/minor" per library name: '1' opens a major class,
// '2' a minor one, '3' lists a device as menu name '|' library name.
std::map<std::string, std::string> ReadClassTree(const std::string& path)
{
    std::map<std::string, std::string> classes;
    std::ifstream in(path, std::ios::binary);
    std::string line, major, minor;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '1') major = line.substr(1), minor.clear();
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3' && line.find('|') != std::string::npos)
            classes[line.substr(line.find('|') + 1)] = major + "/" + minor;
    }
    return classes;
}

class FlipFlopEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        MainWindowUi = &frame;
        CopyString(deviceLib.path, (kDist + "/DEVICE.LIB").c_str());
        CopyString(userLib.path, (kDist + "/USER.LIB").c_str());
        ASSERT_EQ(ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead), nullptr);
    }
    void TearDown() override
    {
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
        MainWindowUi = nullptr;
    }
    const ObjLib* Find(const char* name) const
    {
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (std::strcmp(e->Name, name) == 0) return e;
        return nullptr;
    }

    int frame = 0;
    ScriptedSeam* seam = nullptr;
    FileRecord deviceLib{};
    FileRecord userLib{};
};

TEST_F(FlipFlopEntries, PinsFollowTheEvaluatorWithTheDatasheetNumbers)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Find(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, c.kind);
        EXPECT_EQ(e->Source, kSourceDevice);
        EXPECT_TRUE(e->Flags & kFlagDigital);
        EXPECT_EQ(EntryText(e, e->PackageText), c.package);
        const std::vector<PinCase> pins = ParsePins(c.pins);
        const int count = ConnectablePins(e);
        ASSERT_EQ(count, int(pins.size()));
        EXPECT_GE(count, c.highestPin);
        // One part per package: the row in use and part 1's group alike.
        EXPECT_LT(e->PartsPerPackage, 2);
        ASSERT_EQ(e->PinTableCount, 1 + 2 * count);
        for (int i = 1; i <= count; ++i) {
            SCOPED_TRACE("pin " + std::to_string(i));
            const PinCase& want = pins[size_t(i - 1)];
            EXPECT_EQ(Trimmed(e->Pins[i].PinName), want.name);
            EXPECT_EQ(e->Pins[i].PlusPin == '+', want.bubble);
            EXPECT_EQ(e->PinTable[i], want.number);
            EXPECT_EQ(e->PinTable[count + i], want.number);
        }
    }
}

TEST_F(FlipFlopEntries, PinsEndOnTheGridAndApartOutsideTheBody)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Find(c.name);
        ASSERT_NE(e, nullptr);
        std::set<std::pair<int, int>> ends;
        for (int i = 1; i <= ConnectablePins(e); ++i) {
            const std::pair<int, int> end = PinEnd(e->Pins[i]);
            EXPECT_TRUE(end.first % kGrid == 0 && end.second % kGrid == 0)
                << "pin " << i << " ends at " << end.first << "," << end.second;
            EXPECT_TRUE(ends.insert(end).second) << "pin " << i << " ends where another pin does";
        }
        // Inputs leave the body to the left and outputs to the right, so no
        // pin of one side lies among those of the other.
        int leftmostRight = 1 << 30, rightmostLeft = -(1 << 30);
        for (int i = 1; i <= ConnectablePins(e); ++i) {
            const PinRecord& p = e->Pins[i];
            if (p.Direction == 'l') rightmostLeft = std::max(rightmostLeft, p.X);
            if (p.Direction == 'r') leftmostRight = std::min(leftmostRight, p.X);
        }
        EXPECT_LT(rightmostLeft, leftmostRight);
    }
}

TEST_F(FlipFlopEntries, EveryEntryHasItsClassInTheTree)
{
    const std::map<std::string, std::string> classes = ReadClassTree(kDist + "/DEVICEDB.DAT");
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const auto it = classes.find(c.name);
        ASSERT_NE(it, classes.end()) << "not in DEVICEDB.DAT";
        EXPECT_EQ(it->second, std::string("Digital/") + c.minorClass);
    }
}

}  // namespace
