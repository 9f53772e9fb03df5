// The fault circuitry in the netlist: stuck pins, open and shorted pins,
// their comments, the bounds of the pin lists and the circuit's own
// numbering after the netlist; and the pin items of the fault dialog.
#include "analog/analog_notices.h"
#include "analog/fault_lines.h"
#include "analog/netlist_state.h"
#include "analog/netlist_writer.h"
#include "model/circuit_settings.h"
#include "tests/analog/shipped_circuit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the global fault values that appear in the expected lines: 5 and 0 volts, 1g for an open
// and 1m for a short. The password starts out empty because a set one suppresses the fault
// comments.
class FaultLines : public ShippedCircuit {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the values below are the ones in force when a test
        // starts.
        ShippedCircuit::SetUp();
        InstallAnalogNotices();
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        FaultHighValue = 5.0f;
        FaultLowValue = 0.0f;
        FaultOpenValue = 1e9f;
        FaultShortValue = 0.001f;
    }
    void TearDown() override
    {
        AnalogMode = 0;
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        ShippedCircuit::TearDown();
    }
    // The fault lines of the device with the counters at resistor 3,
    // source 1 and node 40.
    std::string Lines(ObjList* d, std::vector<int> nodes)
    {
        // Pins count from 1, so the node of the first pin goes into State[1].
        for (size_t i = 0; i < nodes.size(); ++i) d->State[i + 1] = nodes[i];
        NetlistState state;
        // Whatever sits on node 1 is written as node 0 in the lines.
        state.groundNode = 1;
        const std::string path = ScratchPath(dir, "faults.NET");
        EXPECT_EQ(kFileOk, FileCreate(path.c_str()));
        EXPECT_EQ(kFileOk, FileOpen(path.c_str(), &state.file, kFileModeWrite));
        // The counters hold the last number used, and the writer raises them before use: the first
        // new parts are R4 and V2 on node 41.
        int node = 40, resistor = 3, source = 1;
        WriteFaultLines(state, d, &node, &resistor, &source);
        FileClose(state.file);
        counters = {node, resistor, source};
        return ReadBytes(path);
    }
    std::vector<int> counters;
};

// One fault text with the lines it must give. The last two members hold the node, resistor and
// source counters and the pin nodes afterwards, which tell whether a fault used new numbers or
// moved a pin.
struct FaultCase {
    const char* what;
    const char* faults;
    const char* password;
    std::vector<int> nodes;  // of pins 1 to 3; ground is node 1
    const char* lines;
    std::vector<int> counters;
    std::vector<int> nodesAfter;
};

TEST_F(FaultLines, EachKindWritesItsCircuitry)
{
    // Entries 5 to 8 are stuck high, stuck low, open and short, each with a pin list; 1 and 2
    // replace the high and low value. An open on pin 2 puts 1g between node 7 and new node 41 and
    // moves the pin to 41. A short joins neighbours in the list, so three pins take two resistors.
    // A high fault on a grounded pin writes just its comment.
    const FaultCase cases[] = {
        {"stuck high", "5=|2=B,|", "", {5, 7, 9}, "*HIGH FAULT: 2=B,\r\nR4 7 41 1m\r\nV2 41 0 DC 5\r\n", {41, 4, 2},
         {5, 7, 9}},
        {"password hides the comment", "5=|2=B,|", "secret", {5, 7, 9}, "R4 7 41 1m\r\nV2 41 0 DC 5\r\n",
         {41, 4, 2}, {5, 7, 9}},
        {"stuck low, own value", "6=|1,3,|2=|-1.25|", "", {5, 7, 9},
         "*LOW FAULT: 1,3,\r\nR4 5 41 1m\r\nV2 41 0 DC -1.25\r\nR5 9 42 1m\r\nV3 42 0 DC -1.25\r\n", {42, 5, 3},
         {5, 7, 9}},
        {"value keeps its digits", "5=|1,|1=|4.567|", "", {5, 7, 9}, "*HIGH FAULT: 1,\r\nR4 5 41 1m\r\nV2 41 0 DC 4.567\r\n",
         {41, 4, 2}, {5, 7, 9}},
        {"high on ground", "5=|1,|", "", {1, 7, 9}, "*HIGH FAULT: 1,\r\n", {40, 3, 1}, {1, 7, 9}},
        {"open", "7=|2,|", "", {5, 7, 9}, "*OPEN FAULT: 2,\r\nR4 7 41 1g\r\n", {41, 4, 1}, {5, 41, 9}},
        {"open on ground", "7=|1,|", "", {1, 7, 9}, "*OPEN FAULT: 1,\r\nR4 0 41 1g\r\n", {41, 4, 1}, {41, 7, 9}},
        {"short chain", "8=|1,2,3,|", "", {5, 1, 9}, "*SHORT FAULT: 1,2,3,\r\nR4 5 0 1m\r\nR5 0 9 1m\r\n",
         {40, 5, 1}, {5, 1, 9}},
        {"pins out of range", "7=|99,|8=|0,-1,4,|", "", {5, 7, 9}, "*OPEN FAULT: 99,\r\n*SHORT FAULT: 0,-1,4,\r\n",
         {40, 3, 1}, {5, 7, 9}},
        {"empty pin list", "7=||", "", {5, 7, 9}, "*OPEN FAULT: \r\n", {40, 3, 1}, {5, 7, 9}},
    };
    for (const FaultCase& c : cases) {
        // A new device for each case keeps the fault text and moved pins of the previous one out.
        ObjList* d = Place("Var Resistor", "10k");
        ASSERT_NE(nullptr, d);
        MakeFaulty(d, c.faults);
        CopyString(FaultPassword, c.password);
        EXPECT_EQ(c.lines, Lines(d, c.nodes)) << c.what;
        EXPECT_EQ(c.counters, counters) << c.what;
        EXPECT_EQ(c.nodesAfter, std::vector<int>(d->State + 1, d->State + 4)) << c.what;
    }
}

TEST_F(FaultLines, DeviceWithoutTheFaultFlagWritesNothing)
{
    ObjList* d = Place("Var Resistor", "10k");
    MakeFaulty(d, "5=|1,|");
    // The fault text stays in place; clearing the flag alone must silence it.
    d->Status &= ~kStatusTrainingFaults;
    EXPECT_EQ("", Lines(d, {5, 7, 9}));
}

TEST_F(FaultLines, MalformedPinListStaysInsideTheStateWords)
{
    ObjList* d = Place("Resistor", "1k");
    MakeFaulty(d, "7=|99,|");
    EXPECT_EQ("*OPEN FAULT: 99,\r\n", Lines(d, {5, 7}));
    // 2147483648 is one more than a 32-bit int can hold, and pin 3 doesn't exist on a two-pin
    // part. Both are repeated in the comment but must not reach the state words.
    MakeFaulty(d, "7=|2147483648,3,|");
    EXPECT_EQ("*OPEN FAULT: 2147483648,3,\r\n", Lines(d, {5, 7}));
}

TEST_F(FaultLines, OpenPinInTheNetlistLeavesTheCircuitNumbering)
{
    BuildRcLowPass();
    MakeFaulty(resistor, "7=|1,|");
    AnalogMode = 1;
    ASSERT_EQ(1, WriteSpiceNetlist(&frame, 0, nullptr)) << ReadBytes(NetlistPath());
    const std::vector<std::string> lines = ShippedCircuit::Lines(ReadBytes(NetlistPath()));
    // Copied after the writer has returned, to show what it leaves behind in the device.
    const std::vector<int32_t> after(resistor->State, resistor->State + 3);
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("*OPEN FAULT: 1,"));
    // The new node lies past the circuit's nodes 3 and 4 and the three
    // supply nodes 5 to 7 the writer keeps.
    EXPECT_TRUE(has("R2 3 9 1g")) << ReadBytes(NetlistPath());
    // The resistor itself now starts at node 9, so the 1g part lies in series between node 3 and
    // its pin.
    EXPECT_TRUE(has("R1 9 4 1k")) << ReadBytes(NetlistPath());
    // The pin is back on node 3, so the renumbering lasts just for the netlist.
    EXPECT_EQ(3, after[1]);
    EXPECT_EQ(4, after[2]);
}

TEST_F(FaultLines, PinItemsUseNamesThenPackagePinsThenSequence)
{
    ObjList* d = Place("Var Resistor", "10k");
    std::vector<bool> marked(4, false);
    // Index 0 is unused. Pin 2 is marked and therefore left out of the items.
    marked[2] = true;
    EXPECT_EQ((std::vector<std::string>{"1=pin1", "3=pin3"}), FaultPinItems(d, marked));
    // A single zero in the package table switches the whole list to sequence numbers, pin 1
    // included.
    d->PinTable[3] = 0;
    EXPECT_EQ((std::vector<std::string>{"1=seq1", "3=seq3"}), FaultPinItems(d, marked));
    // Pin names take precedence, even with the zero still in the table.
    for (int i = 1; i <= 3; ++i) SetPinName(&d->Lib->Pins[i], i == 1 ? "A" : i == 2 ? "B" : "W");
    EXPECT_EQ((std::vector<std::string>{"1=A", "3=W"}), FaultPinItems(d, marked));
}

TEST_F(FaultLines, PinNumberListMarksOnlyPinsInRange)
{
    std::vector<bool> flags(5, false);
    // Text after the equals sign is skipped, so 1=A marks pin 1 and 4=D marks pin 4. The x is no
    // number and 99 is above the limit of 4; neither stops the parsing.
    ParsePinNumberList("1=A,3,x,99,4=D,", flags, ",", 4);
    EXPECT_EQ((std::vector<bool>{false, true, false, true, true}), flags);
}

}  // namespace
