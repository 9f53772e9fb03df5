/*
 * Checks the text of the analysis and save lines that go into a netlist, and the rules that choose
 * a default transient run. The first fixture zeroes the global AnalysisSettings, so a test fills
 * in just the fields and devices it needs and compares the result with literal text and problem
 * bits. The second writes its lines through a real file, since WriteSaveLines takes an open handle
 * inside a NetlistState, and reads them back. Devices and wires stay in the circuit until they are
 * flagged deleted or the lists are set up again, so the order of steps within a test matters.
 */
#include "analog/analysis_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/file_layer.h"
#include "shell/shell_state.h"
#include "tests/analog/netlist_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

class AnalysisLines : public NetlistFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The global settings are copied before they are zeroed, so
        // TearDown can put them back and later tests don't inherit these values.
        NetlistFixture::SetUp();
        saved = AnalysisSettings;
        AnalysisSettings = AnalysisSettingsRecord{};
    }
    void TearDown() override
    {
        AnalysisSettings = saved;
        NetlistFixture::TearDown();
    }
    // Returns the formatted line as a string. An acCount of 0 stands for a circuit without an AC
    // source; problems may be null, which also changes the AC result.
    std::string Line(uint32_t bit, uint32_t* problems, int acCount = 1)
    {
        char buffer[512];
        FormatAnalysisLine(buffer, sizeof buffer, problems, bit, acCount);
        return buffer;
    }
    ObjList* Source(char letter, const char* designation)
    {
        DeviceTextsSpec t;
        t.label = "5";
        t.designation = designation;
        t.spice = "%D %1 %2 %V";
        return AddDevice(1, "Source", letter, t, {3, 0});
    }
    AnalysisSettingsRecord saved;
};

TEST_F(AnalysisLines, SweepKinds)
{
    // Kinds past 2 still get a name: 3 gives DEC like 1, and 4 gives LIN like 0.
    const struct {
        int kind;
        const char* name;
    } cases[] = {{0, "LIN"}, {1, "DEC"}, {2, "OCT"}, {3, "DEC"}, {4, "LIN"}};
    for (const auto& c : cases) EXPECT_STREQ(c.name, SweepTypeName(c.kind)) << c.kind;
}

TEST_F(AnalysisLines, EachAnalysisGivesItsLine)
{
    AnalysisSettingsRecord& a = AnalysisSettings;
    a.TranStep = 1e-6f, a.TranStop = 1e-3f, a.TranStart = 0, a.TranMaxStep = 2e-6f;
    a.AcSweepType = 1, a.AcPoints = 10, a.AcStart = 1, a.AcStop = 1e6f;
    const struct {
        // The mask holds the enabled analyses and bit is the one whose line is asked for. A bit
        // missing from the mask gives an empty line, and so do 0x2 and 0x800 even when they are
        // set. Flag 0x2 adds UIC to the transient line.
        int32_t mask, flags, meterMode;
        uint32_t bit;
        const char* line;
    } cases[] = {
        {0x1, 0, 0, 0x1, ".OP\r\n"},
        {0x11, 0, 0, 0x1, ".OP\r\n"},
        // The Value window then comes from the transient.
        {0x11, 0, 1, 0x1, ""},
        {0x1, 0, 1, 0x1, ".OP\r\n"},
        {0x10, 0, 0, 0x10, ".TRAN 1u 1m 0 2u\r\n"},
        {0x10, 0x2, 0, 0x10, ".TRAN 1u 1m 0 2u UIC\r\n"},
        {0x8, 0, 0, 0x8, ".AC DEC 10 1 1Meg\r\n"},
        {0x1, 0, 0, 0x10, ""},
        {0x802, 0, 0, 0x2, ""},
        {0x800, 0, 0, 0x800, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        a.Analyses = c.mask, a.Flags = c.flags, a.MeterMode = c.meterMode;
        uint32_t problems = 0;
        EXPECT_EQ(c.line, Line(c.bit, &problems));
        // An empty line is a normal outcome here and must not raise a problem bit.
        EXPECT_EQ(0u, problems);
    }
}

TEST_F(AnalysisLines, AcWithoutSourceIsCommentedOut)
{
    AnalysisSettings.Analyses = 0x8;
    AnalysisSettings.AcSweepType = 2, AnalysisSettings.AcPoints = 5;
    AnalysisSettings.AcStart = 10, AnalysisSettings.AcStop = 1e3f;
    uint32_t problems = 0;
    // Without a source the line is kept as a comment below its explanation, so the netlist still
    // shows what was asked for.
    EXPECT_EQ("* No source specified for the following AC analysis\r\n* .AC OCT 5 10 1k\r\n",
              Line(0x8, &problems, 0));
    EXPECT_EQ(kProblemAcSource, problems);
    // A null problems pointer turns the source check off: the same settings and a count of 0 give
    // the plain line.
    EXPECT_EQ(".AC OCT 5 10 1k\r\n", Line(0x8, nullptr, 0));
}

TEST_F(AnalysisLines, DcSourcesAreNamedWithTheirLetter)
{
    // The letter goes in front unless the designation already starts with it: V1 stays V1, IN
    // becomes VIN and B2 becomes IB2. The lower-case v is written as a capital.
    Source('V', "V1");
    Source('v', "IN");
    Source('I', "B2");
    AnalysisSettingsRecord& a = AnalysisSettings;
    a.Analyses = 0x4;
    a.Sweep1Start = 0, a.Sweep1Stop = 5, a.Sweep1Step = 0.1f;
    a.Sweep2Start = 1e-3f, a.Sweep2Stop = 2e-3f, a.Sweep2Step = 1e-3f;
    const struct {
        const char *first, *second, *line;
        uint32_t problems;
    } cases[] = {
        {"V1", "", ".DC V1 0 5 100m\r\n", 0},
        {"v1", "", ".DC v1 0 5 100m\r\n", 0},
        {"IN", "", ".DC VIN 0 5 100m\r\n", 0},
        {"IN", "B2", ".DC VIN 0 5 100m IB2 1m 2m 1m\r\n", 0},
        {"GONE", "", "* Invalid source specified for the following DC analysis\r\n"
                     "* .DC GONE 0 5 100m\r\n", kProblemDcSource},
        {"V1", "GONE", "* Invalid source specified for the following DC analysis\r\n"
                       "* .DC V1 0 5 100m GONE 1m 2m 1m\r\n", kProblemDcSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The lookup ignores case but the line keeps the spelling given here, as v1 shows. An
        // empty second name leaves out the second sweep, while an unknown one comments out the
        // whole line even though V1 exists.
        CopyString(a.Sweep1Source, c.first);
        CopyString(a.Sweep2Source, c.second);
        uint32_t problems = 0;
        EXPECT_EQ(c.line, Line(0x4, &problems));
        EXPECT_EQ(c.problems, problems);
    }
}

TEST_F(AnalysisLines, StaticCircuits)
{
    EXPECT_EQ(1, CircuitIsStatic());
    Source('R', "R1");
    Source('V', "V1");
    EXPECT_EQ(1, CircuitIsStatic());
    // A lower-case letter counts like its capital, so this one transistor ends the static state.
    ObjList* q = Source('q', "Q1");
    EXPECT_EQ(0, CircuitIsStatic());
    q->Flags |= kFlagDeleted;
    EXPECT_EQ(1, CircuitIsStatic());
    for (int kind : {170, 195, 207, 208}) {
        SCOPED_TRACE(kind);
        ObjList* d = AddDevice(kind, "Timed", 'A', DeviceTextsSpec{});
        EXPECT_EQ(0, CircuitIsStatic());
        // Flagging the device deleted leaves the next kind as the sole reason for a result of 0.
        d->Flags |= kFlagDeleted;
    }
}

TEST_F(AnalysisLines, DefaultTransientOfAStaticCircuitIsTheOperatingPoint)
{
    Source('R', "R1");
    AnalysisSettings.Analyses = 0x810;
    AnalysisSettings.TranStop = 7;
    DefaultTransient(AnalysisSettings, "");
    // Bit 0x10 is replaced by 0x1 while 0x800 stays: 0x810 becomes 0x801. The stop time is left as
    // it was.
    EXPECT_EQ(0x801, AnalysisSettings.Analyses);
    EXPECT_EQ(7.0f, AnalysisSettings.TranStop);
}

TEST_F(AnalysisLines, DefaultTransientFollowsTheSlowestSource)
{
    const std::string dir = MakeScratchDir();
    WriteBytes(ScratchPath(dir, "w.pwl"), "+ 0 0 4m 1\r\n");
    struct Gen {
        int waveform;
        float parameter1;
        const char* spice;
    };
    // For waveforms 1 and 2 the run covers five periods of the lowest frequency: 5 / 1000 is 5 ms,
    // and adding 250 Hz gives 5 / 250, or 20 ms. A frequency of 0 ends up at 5 us.
    const struct {
        std::vector<Gen> generators;
        float stop;
    } cases[] = {
        {{{1, 1000, ""}}, 5e-3f},
        {{{1, 1000, ""}, {2, 250, ""}}, 20e-3f},
        // Exponential and PWL waveforms give a duration.
        {{{4, 1e-3f, ""}}, 1e-3f},
        {{{5, 0, "%D %1 %2 PWL %=w.pwl{0 2e-3 1}"}}, 2e-3f},
        {{{5, 0, "%D %1 %2 PWL %=w.pwl"}}, 4e-3f},
        {{{1, 0, ""}}, 5e-6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        // Fresh lists remove the generators of the previous case, which could otherwise still be
        // the slowest source.
        ASSERT_TRUE(InitCircuitLists());
        for (const Gen& g : c.generators) {
            DeviceTextsSpec t;
            t.designation = "V1";
            t.spice = g.spice;
            ObjList* d = AddDevice(195, "Signal Gen", 'V', t, {3, 0});
            d->State[3] = g.waveform;
            SetFloatWord(d, 17, g.parameter1);
        }
        AnalysisSettings.Analyses = 0x800;
        AnalysisSettings.MeterMode = 0x12;
        DefaultTransient(AnalysisSettings, ScratchPath(dir, "").c_str());
        EXPECT_EQ(0x811, AnalysisSettings.Analyses);
        EXPECT_FLOAT_EQ(c.stop, AnalysisSettings.TranStop);
        // 250 steps over five periods make 50 points a period; a 5 ms run steps by 20 us.
        EXPECT_FLOAT_EQ(c.stop / 250, AnalysisSettings.TranStep);
        EXPECT_FLOAT_EQ(c.stop / 250, AnalysisSettings.TranMaxStep);
        EXPECT_EQ(0.0f, AnalysisSettings.TranStart);
        EXPECT_EQ(0x11, AnalysisSettings.MeterMode);
    }
}

TEST_F(AnalysisLines, DefaultTransientOfASequencerCoversAllRows)
{
    DeviceTextsSpec t;
    t.designation = "DS1";
    t.parameters = "{TW=10u}";
    ObjList* d = AddDevice(170, "Sequencer", 'A', t);
    d->State[12] = 1;
    d->State[13] = 20;
    DefaultTransient(AnalysisSettings, "");
    // 20 rows of 10 us: the run covers the 200 us of one pass, with 50
    // points for every row (more than the 250 of five cycles).
    EXPECT_FLOAT_EQ(200e-6f, AnalysisSettings.TranStop);
    // 20 rows times 50 points are 1000 steps of 0.2 us.
    EXPECT_FLOAT_EQ(200e-6f / 1000, AnalysisSettings.TranStep);
}

class SaveLines : public NetlistFixture {
protected:
    std::string Written()
    {
        const std::string dir = MakeScratchDir();
        const std::string path = ScratchPath(dir, "run.net");
        EXPECT_EQ(0, FileCreate(path.c_str()));
        EXPECT_EQ(0, FileOpen(path.c_str(), &state.file, kFileModeWrite));
        EXPECT_EQ(0, WriteSaveLines(state));
        // The file is closed before it is read back, and the handle is reset so that the state
        // doesn't keep a closed one.
        FileClose(state.file);
        state.file = -1;
        return ReadBytes(path);
    }
    NetlistState state;
};

TEST_F(SaveLines, NodeVoltagesRunFromTheLowestToTheHighestNode)
{
    RawSaveLevel = 1;
    ObjList* r = AddDevice(1, "Resistor", 'R', DeviceTextsSpec{});
    // The wires give just the ends of the range, 2 and 5; node 4 is listed though no wire has it.
    // Nodes 9 and 8 must not extend the range.
    AddNodeWire(5, r);
    AddNodeWire(3, r);
    AddNodeWire(2, r);
    AddNodeWire(9, nullptr);  // joined to no device
    WireList* gone = AddNodeWire(8, r);
    gone->Flags |= kWireDeleted;
    state.groundNode = 0;
    EXPECT_EQ(".SAVE V(2) V(3) V(4) V(5)\r\n", Written());
    state.groundNode = 2;
    EXPECT_EQ(".SAVE V(3) V(4) V(5)\r\n", Written());
}

TEST_F(SaveLines, NoWireGivesNodeZero)
{
    EXPECT_EQ(".SAVE V(0)\r\n", Written());
}

TEST_F(SaveLines, LongListsWrapAtEightyCharacters)
{
    ObjList* r = AddDevice(1, "Resistor", 'R', DeviceTextsSpec{});
    AddNodeWire(2, r);
    // Two wires are enough for a long list, because the gap is filled: 2 to 40 makes 39 names.
    AddNodeWire(40, r);
    const std::string text = Written();
    size_t start = 0, lines = 0, nodes = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        // A missing line end must stop the test here, as the arithmetic below relies on a real
        // position.
        ASSERT_NE(std::string::npos, end);
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 80u);
        EXPECT_EQ(0u, line.find(".SAVE V("));
        for (size_t at = line.find("V("); at != std::string::npos; at = line.find("V(", at + 1))
            ++nodes;
        ++lines;
        start = end + 2;
    }
    EXPECT_EQ(39u, nodes);
    EXPECT_GT(lines, 1u);
}

}  // namespace
