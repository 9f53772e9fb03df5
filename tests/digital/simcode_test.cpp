// The SimCode interpreter on programs written with the assembler: its
// instructions, its two passes, the guards that stop a damaged program with
// one message, and the shipped parts that carry a program.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "digital/simcode_interpreter.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "model/records.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"
#include "tests/digital/tick_script.h"
#include "tests/support/circuit_builder.h"
#include "tools/simcode_assembler.h"

namespace {

constexpr int kResultWord = 30;
constexpr int kFirstNode = 100;

int Draws = 0;
std::vector<int> DrawModes;
void CountDraw(ObjList*, int mode)
{
    ++Draws;
    DrawModes.push_back(mode);
}

class SimCode : public TickScript {
protected:
    void SetUp() override
    {
        TickScript::SetUp();
        Draws = 0;
        DrawModes.clear();
        SimHost.DrawObject = CountDraw;
    }

    // A SimCode entry of that many pins with the program, and a device of it.
    ObjList* Program(const std::string& text, int pins = 4, const char* name = "PROG")
    {
        std::vector<int32_t> words;
        std::string error;
        EXPECT_TRUE(AssembleSimCode(text, &words, &error)) << error;
        ObjLib* e = AddTestLibEntry(219, name, pins);
        e->SimCode = AllocInts(static_cast<long long>(words.size()));
        e->SimCodeCount = static_cast<int32_t>(words.size());
        for (size_t i = 0; i < words.size(); ++i) e->SimCode[i] = words[i];
        ObjList* d = AddFrom(e);
        EXPECT_GE(HeldStateWords(d), kMinStateWords + 1) << "a SimCode device holds its words";
        for (int p = 1; p <= pins; ++p) d->State[p] = kFirstNode + p;
        return d;
    }

    // One evaluation pass of the device alone, the rows as in a tick.
    void Evaluate(ObjList* d)
    {
        CurrentSlot = 5;
        NowRow = SlotMap[CurrentSlot - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        WriteRow = SlotMap[CurrentSlot];
        PrevWriteRow = SlotMap[CurrentSlot - 1];
        EvaluateDevice(d);
        ReportSimCodeStops();
    }

    std::vector<SeamCall> Messages() const { return seam->CallsOf(SeamCall::kMessageBox); }
};

// The word left in the result word by a program that ends.
struct Computed {
    const char* program;
    int32_t result;
};

TEST_F(SimCode, InstructionsComputeInTwosComplement)
{
    const Computed cases[] = {
        {"ld 5\n flip\n stword 30\n end", 5},  // neither 0 nor 1: unchanged
        {"ld 0\n flip\n stword 30\n end", 1},
        {"ld 1\n flip\n stword 30\n end", 0},
        {"ld 10\n ld 3\n sub\n stword 30\n end", 7},  // B - A
        {"ld 3\n ld 10\n div\n stword 30\n end", 0},  // B / A
        {"ld -7\n ld 2\n div\n stword 30\n end", -3},  // toward zero
        {"ld -2147483648\n ld -1\n div\n stword 30\n end", INT_MIN},
        {"ld 2147483647\n ld 1\n add\n stword 30\n end", INT_MIN},
        {"ld 65536\n ld 65536\n mul\n stword 30\n end", 0},
        {"ld -2147483648\n neg\n stword 30\n end", INT_MIN},
        {"ld -2147483648\n abs\n stword 30\n end", INT_MIN},
        {"ld -9\n abs\n stword 30\n end", 9},
        {"ld 12\n ld 10\n and\n stword 30\n end", 8},
        {"ld 12\n ld 3\n or\n stword 30\n end", 15},
        {"ld 8\n shr 33\n stword 30\n end", 4},  // by 33 mod 32
        {"ld -1\n shr 28\n stword 30\n end", 15},  // logical
        {"ld 1\n shl 31\n stword 30\n end", INT_MIN},
        {"ld 1\n ror 1\n stword 30\n end", INT_MIN},
        {"ld 1\n rol 33\n stword 30\n end", 2},
        {"ld 6\n ror 0\n stword 30\n end", 6},
        {"ld 1\n ld 2\n fromb\n stword 30\n end", 1},
        {"ld 1\n ld 2\n fromb2\n stword 30\n end", 1},
        {"ld 4\n tob\n inc\n add\n stword 30\n end", 9},
        {"ld 4\n push1\n add\n stword 30\n end", 5},
        {"ld 4\n push2\n sub\n stword 30\n end", 2},
        {"ld 4\n push0\n add\n stword 30\n end", 4},
        {"ld 4\n clr\n dec\n stword 30\n end", -1},
        {"ld 5\n stlocal 63\n ld 2\n addlocal 63\n sublocal 63\n inclocal 63\n declocal 63\n inclocal 63\n ldlocal 63\n stword 30\n end", 6},
        {"call sub\n stword 30\n end\nsub: ld 42\n ret", 42},
        {"ld 3\n jmp skip\n ld 4\nskip: stword 30\n end", 3},
        {"nop\n ld 17\n stword 64\n ldword 64\n stword 30\n end", 17},
        // The case table: 0 goes on after it, n jumps to the n-th target.
        {"ld 0\n case a b c\n ld 100\n stword 30\n end\na: ld 1\n stword 30\n end\nb: ld 2\n stword 30\n end\nc: ld 3\n stword 30\n end", 100},
        {"ld 2\n case a b c\n ld 100\n stword 30\n end\na: ld 1\n stword 30\n end\nb: ld 2\n stword 30\n end\nc: ld 3\n stword 30\n end", 2},
        // Past the table, or below it, the run ends quietly.
        {"ld 77\n stword 30\n ld 4\n case a b c\n ld 100\n stword 30\n end\na: b: c: ld 1\n stword 30\n end", 77},
        {"ld 77\n stword 30\n ld -1\n case a b c\n ld 100\n stword 30\n end\na: b: c: ld 1\n stword 30\n end", 77},
    };
    for (const Computed& c : cases) {
        SCOPED_TRACE(c.program);
        FreshCircuit();
        ObjList* d = Program(c.program);
        Evaluate(d);
        EXPECT_EQ(d->State[kResultWord], c.result);
    }
    EXPECT_TRUE(Messages().empty());
}

// Every conditional jump on the same A and B: 1 where it jumps.
TEST_F(SimCode, ConditionalJumpsCompareSigned)
{
    const char* jumps[] = {"jz", "jnz", "jneg", "jpos", "jnpos", "jnneg", "jeq", "jne", "jlt",
                           "jgt", "jle", "jge", "jfalse", "jtrue", "j1", "jn1", "j2", "jn2"};
    struct Pair {
        int b, a;
        const char* expected;  // one digit per jump above
    } const pairs[] = {
        {0, 0, "100011100011100101"},  {5, -1, "011010011010010101"}, {-3, 1, "010101010101011001"},
        {2, 2, "010101100011010110"},  {1, 0, "100011011010100101"},
    };
    for (const Pair& p : pairs) {
        std::string got;
        for (const char* jump : jumps) {
            FreshCircuit();
            ObjList* d = Program("ld " + std::to_string(p.b) + "\n ld " + std::to_string(p.a) + "\n " + jump +
                                 " yes\n ld 0\n stword 30\n end\nyes: ld 1\n stword 30\n end");
            Evaluate(d);
            got += char('0' + d->State[kResultWord]);
        }
        EXPECT_EQ(got, p.expected) << "B " << p.b << " A " << p.a;
    }
}

// The loads see the rows of the tick: raw, NOT and pass-through bytes of
// NowRow and WriteRow, BeforeRow and PrevWriteRow, the logical readings,
// the edges and a bus; the stores write WriteRow.
TEST_F(SimCode, PinsReadAndWriteTheRowsOfTheTick)
{
    ObjList* d = Program(
        "ldnow 1\n stword 20\n ldbefore 1\n stword 21\n ldnotnow 1\n stword 22\n ldpassnow 2\n stword 23\n"
        "ldwrite 1\n stword 24\n ldprev 1\n stword 25\n ldnotwrite 1\n stword 26\n ldpasswrite 1\n stword 27\n"
        "pinnow 2\n stword 28\n pinbefore 2\n stword 29\n pinbeforeraw 2\n stword 30\n rising 1\n stword 31\n"
        "falling 3\n stword 32\n readbus 3 1\n stword 33\n"
        "ld 6\n writebus 4 2\n ld 1\n store 1\n end",
        4);
    CurrentSlot = 5;
    const int now = SlotMap[4], before = SlotMap[3], write = SlotMap[5];
    const unsigned char nowValues[4] = {1, 2, 0, 0}, beforeValues[4] = {0, 2, 1, 1};
    for (int p = 1; p <= 4; ++p) {
        NodeStates[now][kFirstNode + p] = nowValues[p - 1];
        NodeStates[before][kFirstNode + p] = beforeValues[p - 1];
        NodeStates[write][kFirstNode + p] = kNodeFloating;
    }
    Evaluate(d);
    const int expected[14] = {1, 0, 0, 2, 2, 1, 2, 2, 1, 1, 2, 1, 1, 1};
    for (int w = 0; w < 14; ++w) EXPECT_EQ(d->State[20 + w], expected[w]) << "word " << 20 + w;
    // 6 onto pins 4 (bit 0) .. 2, then 1 onto pin 1.
    EXPECT_EQ(NodeStates[write][kFirstNode + 4], 0);
    EXPECT_EQ(NodeStates[write][kFirstNode + 3], 1);
    EXPECT_EQ(NodeStates[write][kFirstNode + 2], 1);
    EXPECT_EQ(NodeStates[write][kFirstNode + 1], 1);
}

// A program that starts with the pass instruction runs twice a tick: the
// code before its jump in the preset pass, the rest in the evaluation.
TEST_F(SimCode, PresetPassRunsOnlyForMarkedPrograms)
{
    ObjList* marked = Program("pass\n jz eval\n ldword 20\n inc\n stword 20\n end\neval: ldword 21\n inc\n stword 21\n end");
    ObjList* plain = Program("ldword 21\n inc\n stword 21\n pass\n stword 22\n tick\n stword 23\n end", 4, "PLAIN");
    ResetSimulation();
    for (int t = 0; t < 3; ++t) SimulationStep();
    EXPECT_EQ(marked->State[20], 3);
    EXPECT_EQ(marked->State[21], 3);
    EXPECT_EQ(plain->State[21], 3);
    EXPECT_EQ(plain->State[22], 0);
    EXPECT_EQ(plain->State[23], 3);
}

TEST_F(SimCode, HotSpotFieldIsReadAndCleared)
{
    ObjList* d = Program("gethotspot\n stword 30\n clr\n sethotspot\n end");
    d->SimVar = 3;
    Evaluate(d);
    EXPECT_EQ(d->State[kResultWord], 3);
    EXPECT_EQ(d->SimVar, 0);
}

// Drawing instructions draw (mode 0) and erase (mode 22) a placed device;
// one inside an expanded macro draws nothing and goes on.
TEST_F(SimCode, DrawsOnlyDevicesThatAreShown)
{
    ObjList* d = Program("draw\n erase\n ld 1\n stword 30\n end");
    Evaluate(d);
    EXPECT_EQ(DrawModes, (std::vector<int>{0, 22}));
    d->Level = -1;
    d->State[kResultWord] = 0;
    Evaluate(d);
    EXPECT_EQ(Draws, 2);
    EXPECT_EQ(d->State[kResultWord], 1);
}

struct Damaged {
    const char* program;
    int pins;
    int reason;  // its string id
    int word;    // where it stopped
};

// A damaged program stops with one message naming the entry, the word and
// the reason, and never runs again; its words stay as they were, and the
// rest of the circuit simulates on.
TEST_F(SimCode, DamagedProgramsStopWithOneMessage)
{
    const Damaged cases[] = {
        {"ld 1\n jmp 100", 4, IDS_SIMCODE_BAD_TARGET, 2},
        {"top: jmp top", 4, IDS_SIMCODE_TOO_LONG, 0},
        {"top: call top", 4, IDS_SIMCODE_DEEP_CALLS, 0},
        {"ret", 4, IDS_SIMCODE_EMPTY_RETURN, 0},
        {"ld 1\n stlocal 64\n end", 4, IDS_SIMCODE_BAD_LOCAL, 2},
        {"ldlocal -1\n end", 4, IDS_SIMCODE_BAD_LOCAL, 0},
        {"ld 1\n stword 65\n end", 4, IDS_SIMCODE_BAD_WORD, 2},
        {"ldword -1\n end", 4, IDS_SIMCODE_BAD_WORD, 0},
        {"pinnow 0\n end", 4, IDS_SIMCODE_BAD_PIN, 0},
        {"pinnow 5\n end", 4, IDS_SIMCODE_BAD_PIN, 0},
        {"ld 1\n setpins 1 9\n end", 4, IDS_SIMCODE_BAD_PIN, 2},
        {"readbus 33 1\n end", 40, IDS_SIMCODE_WIDE_BUS, 0},
        {"ld 1\n ld 0\n div\n end", 4, IDS_SIMCODE_ZERO_DIVISOR, 4},
        {"ld 1", 4, IDS_SIMCODE_PAST_END, 2},
        {"word 9402", 4, IDS_SIMCODE_PAST_END, 0},
        {"ld 1\n word 9413 5 0", 4, IDS_SIMCODE_BAD_CASE, 2},
        {"ld 1\n word 1234", 4, IDS_SIMCODE_ILLEGAL, 2},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.program);
        FreshCircuit();
        seam->calls.clear();
        ObjList* damaged = Program(c.program, c.pins, "BROKEN");
        ObjList* healthy = Program("ldword 21\n inc\n stword 21\n end", 4, "HEALTHY");
        const std::vector<int32_t> words(damaged->Lib->SimCode, damaged->Lib->SimCode + damaged->Lib->SimCodeCount);
        ResetSimulation();
        for (int t = 0; t < 5; ++t) SimulationStep();
        EXPECT_EQ(healthy->State[21], 5);
        EXPECT_EQ(damaged->Lib->SimCodeStopped, 1);
        EXPECT_EQ(std::vector<int32_t>(damaged->Lib->SimCode, damaged->Lib->SimCode + damaged->Lib->SimCodeCount), words);
        const std::vector<SeamCall> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "ERROR");
        if (c.reason == IDS_SIMCODE_ILLEGAL) {
            EXPECT_EQ(messages[0].text, "Illegal instruction in SimCode.");
            continue;
        }
        char reason[256];
        LoadStringText(c.reason, reason, sizeof reason);
        EXPECT_EQ(messages[0].text, "SimCode of BROKEN stopped at word " + std::to_string(c.word) + ":\r" + reason);
    }
}

// A second device of a stopped entry neither runs nor reports again, and a
// stopped program that had a preset pass loses it too.
TEST_F(SimCode, StoppedEntryStaysSilentForAllItsDevices)
{
    ObjList* first = Program("pass\n jz eval\n ldword 20\n inc\n stword 20\n end\neval: word 1234", 4, "BROKEN");
    ObjList* second = AddFrom(first->Lib);
    ResetSimulation();
    for (int t = 0; t < 4; ++t) SimulationStep();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(first->State[20], 1);
    EXPECT_EQ(second->State[20], 1) << "both ran their preset pass in the first tick only";
}

// The two shipped SimCode parts through their truth tables.
TEST_F(SimCode, Shipped74LS152SelectsAndInverts)
{
    ASSERT_NE(Place("74LS152"), nullptr);
    Switches("D0 D1 D2 D3 D4 D5 D6 D7 A B C");
    std::string script;
    for (int s = 0; s < 8; ++s)
        for (int level = 0; level < 2; ++level) {
            script += "A,B,C=" + std::to_string(s & 1) + std::to_string((s >> 1) & 1) + std::to_string(s >> 2) +
                      " D0,D1,D2,D3,D4,D5,D6,D7=";
            for (int k = 0; k < 8; ++k) script += (k == s) == (level == 1) ? '1' : '0';
            script += " +2 W?" + std::string(1, level ? '0' : '1') + " ";
        }
    EXPECT_EQ(Run(script + "A,B,C=ZZZ D7=0 +2 W?1"), "");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimCode, Shipped74LS114ClocksBothFlipFlopsTogether)
{
    ASSERT_NE(Place("74LS114"), nullptr);
    Switches("J K PRE J#2 K#2 PRE#2 CLK CLR");
    // J K: 0 0 holds, 0 1 clears, 1 0 sets, 1 1 toggles, on a falling clock
    // only (not from floating, not rising); a floating J changes nothing.
    EXPECT_EQ(Run("CLK=1 PRE,PRE#2,CLR=111 J,K,J#2,K#2=1010 +2 vCLK Q,Q#2?11 J,K,J#2,K#2=0001 +1 vCLK Q,Q#2?10 "
                  "J,K,J#2,K#2=0110 +1 vCLK Q,Q#2?01 J,K,J#2,K#2=1111 +1 vCLK Q,Q#2?10 /Q,/Q#2?01 vCLK Q,Q#2?01 "
                  "CLK=Z +1 CLK=0 +2 Q,Q#2?01 CLK=1 +2 Q,Q#2?01 J=Z +1 vCLK Q?0 PRE#2=0 +2 Q#2?1 CLR=0 +2 Q,Q#2?01 /Q#2?1"),
              "");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
