/*
 * Expands the Spice Data template of single devices into netlist text and compares the result with
 * what is expected. Each test describes a device by its texts and nodes, runs ExpandDeviceTemplate
 * with a NetlistState, then reads the finished line, the problem bits or the counters from it. The
 * included-file tests also keep a real netlist file open in the state, because text ahead of an
 * include goes straight to that file while the rest stays in the line. Data files for memories and
 * sequencers appear in the circuit folder as a side effect of the expansion.
 */
#include "analog/template_expansion.h"

#include <gtest/gtest.h>

#include <string>

#include "model/file_layer.h"
#include "tests/analog/netlist_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

class TemplateExpansion : public NetlistFixture {};

// One template and its outcome. A null label or designation means that the device has none,
// expected leaves out the CR LF that the test adds, and bits is the return value, with several
// problems combined by OR.
struct TemplateCase {
    const char* spice;
    char letter;
    const char* label;
    const char* designation;
    bool subcircuit;
    const char* expected;
    uint32_t bits;
};

// Nodes of the device: pin 1 on 3, pin 2 on 4; ground is node 2.
const TemplateCase kTemplateCases[] = {
    {"%D %1 %2 %V", 'R', "10k", "R1", false, "R1 3 4 10k", 0},
    {"%D %1 %2 %V", 'R', "R_LOAD", "R1", false, "R1 3 4 (INVALID", 0x4000},
    {"%V", 'V', "1.5 volts", "V1", false, "1.5", 0},
    {"%D", 'Q', "BC547", "U7", false, "QU7", 0},
    {"%D", 'Q', "BC547", "Q7", false, "Q7", 0},
    {"%D", 'q', "BC557", "q7", false, "q7", 0},
    {"%D", 'Q', "BC547", "Q7", true, "XQ7", 0},
    {"%D", 'R', "1k", nullptr, false, "R(NO DESIGNATION)", 0x8},
    {"%D", 'R', "1k", "7R", false, "R(INVALID DESIGNATION)", 0x8},
    {"%L", 'R', nullptr, "R1", false, "(NO LABEL FOR: Resistor)", 0x4},
    {"%V", 'R', nullptr, "R1", false, "(INVALID", 0x4000},
    {"%L", 'R', "R_LOAD", "R1", false, "R_LOAD", 0},
    {"%B %P %I", 'R', "1k", "R1", false, "(NO BUS DATA) (NO PACKAGE) (NO DESCRIPTION)",
     0x2 | 0x10 | 0x10000},
    {"%N", 'R', "1k", "R1", false, "Resistor", 0},
    {"%3", 'R', "1k", "R1", false, "(INVALID %[NODE INDEX] IN: %3)", 0x80},
    {"%3B", 'R', "1k", "R1", false, "0", 0},
    {"%Q", 'R', "1k", "R1", false, "(INVALID % COMMAND IN: %Q)", 0x20},
    {"%0x", 'R', "1k", "R1", false, "(INVALID % COMMAND IN: %0x)x", 0x20},
    {"%1 %", 'R', "1k", "R1", false, "3 (INVALID % COMMAND IN: %1 %)", 0x20},
    {"%%", 'R', "1k", "R1", false, "(INVALID % COMMAND IN: %%)", 0x20},
    {"%[OUT]", 'R', "1k", "R1", false, "(INVALID %[probe name] IN: %[OUT])", 0x20},
    {"%[OUT", 'R', "1k", "R1", false, "(INVALID %[probe name] IN: %[OUT)", 0x20},
    {"%M", 'Q', "BC547", "Q1", false, "QBC547", 0},
    {"%S", 'Q', "BC547", "Q1", true, "XBC547", 0},
    {"%M", 'Q', nullptr, "Q1", false, "Q(NO LABEL FOR: Resistor)", 0x4},
    {"%D %1 %2 %XOPAMP %1", 'X', "1k", "U1", false, "XU1 3 4 XOPAMP 3", 0},
    {"%XAMP:MYLIB %2", 'X', "1k", "U1", false, "XAMP 4", 0},
    {"%1i %2V", 'R', "1k", "R1", false, "3 4", 0},
    {"100%", 'R', "1k", "R1", false, "100(INVALID % COMMAND IN: 100%)", 0x20},
};

// The prefix letter goes in front of a designation unless it is there already in the same case:
// 'Q' with "U7" gives QU7, with "Q7" just Q7. A device chosen as a subcircuit gets an X before
// that, XQ7. A bad command leaves its marker in the line and the expansion goes on, as in "%0x",
// where the x still follows the marker.
TEST_F(TemplateExpansion, CommandsGiveTheirTextsAndProblemBits)
{
    for (const TemplateCase& c : kTemplateCases) {
        SCOPED_TRACE(c.spice);
        DeviceTextsSpec t;
        t.label = c.label;
        t.designation = c.designation;
        t.spice = c.spice;
        // The '~' at the end of the name must not reach the output: %N and the missing-label text
        // both give plain "Resistor". Two nodes mean two pins, so %3 is out of range.
        ObjList* d = AddDevice(1, "Resistor~", c.letter, t, {3, 4});
        if (c.subcircuit) d->Status |= kStatusChosenWithX;
        NetlistState state;
        // Ground is a node that neither pin uses, so 3 and 4 come out as their own numbers.
        state.groundNode = 2;
        const uint32_t bits = ExpandDeviceTemplate(d, state);
        EXPECT_EQ(std::string(c.expected) + "\r\n", state.line);
        EXPECT_EQ(c.bits, bits);
    }
}

TEST_F(TemplateExpansion, GroundIsWrittenAsZeroAndBridgedPinsTakeTheirRow)
{
    DeviceTextsSpec t;
    t.label = "1k";
    t.designation = "R1";
    t.spice = "%D %1 %2O %2I %2";
    ObjList* d = AddDevice(1, "Resistor", 'R', t, {2, 4});
    // Four rows of 6 nodes: node 4 is written as 9 for 'O' pins, 8 for 'I'.
    uint16_t flags[4 * 6] = {};
    // A cell lies at row x nodeCount + node: 2 x 6 + 4 = 16 holds the 'O' value and 1 x 6 + 4 = 10
    // the 'I' value. A plain %2 does not look here and gives 4.
    flags[2 * 6 + 4] = 9;
    flags[1 * 6 + 4] = 8;
    NetlistState state;
    state.groundNode = 2;
    state.nodeFlags = flags;
    // This is the row length of the table above; with another value the same pin would be looked
    // up in a different cell.
    state.nodeCount = 6;
    ExpandDeviceTemplate(d, state);
    EXPECT_EQ("R1 0 9 8 4\r\n", state.line);
}

TEST_F(TemplateExpansion, ModelEntriesCarryTheParameterText)
{
    DeviceTextsSpec t;
    t.label = "BC547";
    t.designation = "Q1";
    t.spice = "%D %1 %2 %M";
    // Neither "junk" nor the text in braces shows in the device line. Their presence there is seen
    // only in the "#0" after the model name, which is the letter Q and the label.
    t.parameters = "junk {BF=%D}";
    ObjList* d = AddDevice(1, "NPN", 'Q', t, {3, 4});
    NetlistState state;
    ExpandDeviceTemplate(d, state);
    // A parameter text makes a numbered model of its own.
    EXPECT_EQ("Q1 3 4 QBC547#0\r\n", state.line);
}

TEST_F(TemplateExpansion, InvalidPrefixLetterGivesACommentLine)
{
    DeviceTextsSpec t;
    t.label = "1k";
    t.designation = "R1";
    t.spice = "%D %1 %2 %V";
    // '1' is not a letter and cannot start a SPICE element. The whole line is then replaced by a
    // comment with the designation and label, and no problem bit is returned.
    ObjList* d = AddDevice(1, "Resistor", '1', t, {3, 4});
    NetlistState state;
    EXPECT_EQ(0u, ExpandDeviceTemplate(d, state));
    EXPECT_EQ("*(INVALID SPICE PREFIX FOR: R1 1k)\r\n", state.line);
}

TEST_F(TemplateExpansion, AcPartsOfSourcesAreCounted)
{
    // AC counts in either case, but only as a word of its own, so "AC1" and "DCAC" do not, and
    // only for the source letters V and I.
    const struct {
        char letter;
        const char* spice;
        int count;
    } cases[] = {
        {'V', "%D %1 %2 DC 0 AC 1", 1},
        {'I', "%D %1 %2 ac 1 0", 1},
        {'R', "%D %1 %2 AC 1", 0},
        {'V', "%D %1 %2 DC 0 AC1", 0},
        {'V', "%D %1 %2 DCAC 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spice);
        DeviceTextsSpec t;
        t.label = "1";
        t.designation = "S1";
        t.spice = c.spice;
        ObjList* d = AddDevice(1, "Source", c.letter, t, {3, 0});
        // A new state for each row starts the count again at 0; a shared one would add up over the
        // rows.
        NetlistState state;
        ExpandDeviceTemplate(d, state);
        EXPECT_EQ(c.count, state.acSourceCount);
    }
}

TEST_F(TemplateExpansion, LongTemplatesAreCutAtTheLineCap)
{
    std::string spice;
    // The template is 120 characters. Each marker is 23 characters of text, the template and a
    // bracket, 144 in all, so 60 of them would need 8640 characters if nothing were cut.
    for (int i = 0; i < 60; ++i) spice += "%Q";
    DeviceTextsSpec t;
    t.label = "1k";
    t.designation = "R1";
    t.spice = spice.c_str();
    ObjList* d = AddDevice(1, "Resistor", 'R', t, {3, 4});
    NetlistState state;
    EXPECT_EQ(0x20u, ExpandDeviceTemplate(d, state));
    // The Spice Data is cut to 255 characters; every marker repeats it.
    EXPECT_GT(state.line.size(), 512u);
    EXPECT_LE(state.line.size(), kNetlistLineCap);
    // The cut has to leave room for the line end, or the next netlist line would run on from this
    // one.
    EXPECT_EQ("\r\n", state.line.substr(state.line.size() - 2));
}

// ---- Included files ----------------------------------------------------

class IncludedFiles : public NetlistFixture {
protected:
    // The base class sets up first, as the devices and the seam come from it. The netlist must be
    // open for writing before an expansion, because text ahead of an included file is written to
    // it at once. File names without a path are looked up in circuitFolder.
    void SetUp() override
    {
        NetlistFixture::SetUp();
        dir = MakeScratchDir();
        netlist = ScratchPath(dir, "run.net");
        ASSERT_EQ(0, FileCreate(netlist.c_str()));
        ASSERT_EQ(0, FileOpen(netlist.c_str(), &state.file, kFileModeWrite));
        state.circuitFolder = ScratchPath(dir, "");
    }
    // Closes the file before reading it back, so a test calls this once, after its last expansion.
    std::string Netlist()
    {
        FileClose(state.file);
        state.file = -1;
        return ReadBytes(netlist);
    }
    ObjList* Generator(const char* spice)
    {
        DeviceTextsSpec t;
        t.label = "PWL";
        t.designation = "V1";
        t.spice = spice;
        ObjList* d = AddDevice(195, "Signal Gen", 'V', t, {3, 0});
        d->State[3] = 5;
        return d;
    }
    std::string dir, netlist;
    NetlistState state;
};

// The text before %= becomes a netlist line of its own. The text after the name cannot follow
// .INCLUDE on its line, so it becomes a continuation line with '+', and its AC is still counted.
TEST_F(IncludedFiles, FileInTheCircuitFolderBecomesAnInclude)
{
    WriteBytes(ScratchPath(dir, "wave.pwl"), "+ 0 0 1u 1\r\n");
    ObjList* d = Generator("%D %1 %2 PWL %=wave.pwl AC 1");
    EXPECT_EQ(0u, ExpandDeviceTemplate(d, state));
    EXPECT_EQ(".INCLUDE \"" + ScratchPath(dir, "wave.pwl") + "\"\r\n+ AC 1\r\n", state.line);
    EXPECT_EQ("V1 3 0 PWL \r\n", Netlist());
    EXPECT_EQ(1, state.acSourceCount);
}

TEST_F(IncludedFiles, QuotedNameIsTakenAsItStands)
{
    const std::string path = ScratchPath(dir, "my wave.pwl");
    WriteBytes(path, "+ 0 0\r\n");
    // The quotes let the name hold a blank and a full path. With nothing before the command the
    // netlist stays empty, and with nothing after it an empty line follows the .INCLUDE.
    ObjList* d = Generator(("%=\"" + path + "\"").c_str());
    ExpandDeviceTemplate(d, state);
    EXPECT_EQ(".INCLUDE \"" + path + "\"\r\n\r\n", state.line);
    EXPECT_EQ("", Netlist());
}

// A name that is not found, no name and an empty quoted name are all treated alike: one message
// box and one problem bit.
TEST_F(IncludedFiles, MissingFileIsReportedAndCommentsTheLine)
{
    const char* cases[] = {"%D %1 %2 %=absent.pwl", "%D %1 %2 %=", "%D %1 %2 %=\"\""};
    for (const char* spice : cases) {
        SCOPED_TRACE(spice);
        // The calls and the mask are cleared in each round, so that the box and the bit counted
        // below come from this template and not from the one before.
        seam->calls.clear();
        state.problemMask = 0;
        ObjList* d = Generator(spice);
        ExpandDeviceTemplate(d, state);
        EXPECT_EQ(kProblemIncludeFile, state.problemMask);
        const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].text.find("Unable to open PWL/INCLUDE file"));
    }
    // All three rounds write to the same file, and each leaves one '*', which makes a comment of
    // the line it starts.
    EXPECT_EQ("***", Netlist());
}

TEST_F(IncludedFiles, PwlScalingStretchesTimesAndMapsAmplitudes)
{
    WriteBytes(ScratchPath(dir, "w.pwl"), "* a comment\r\n+ 0 0 0.5u 1\r\n+ 1u 0 1u 5\r\n");
    // The last time, 1u, becomes 1e-3, a factor of 1000 that also turns 0.5u into 0.0005. The
    // amplitudes 0 and 1 become 0 and 4.
    ObjList* d = Generator("%D %1 %2 PWL %=w.pwl{2 1e-3 4}");
    // Six numbers are three pairs of time and amplitude; the comment line and the pair with the
    // repeated time do not count.
    float last = 0, lo = 0, hi = 0;
    // The repeated time ends the scan: the amplitude 5 is never taken.
    EXPECT_EQ(6, ScanPwlFile(ScratchPath(dir, "w.pwl").c_str(), &last, &lo, &hi));
    EXPECT_FLOAT_EQ(1e-6f, last);
    EXPECT_FLOAT_EQ(0, lo);
    EXPECT_FLOAT_EQ(1, hi);
    ExpandDeviceTemplate(d, state);
    // Scaled values cannot be included from the original file. They are written into the netlist
    // itself, and only a line end is left over.
    EXPECT_EQ("\r\n", state.line);
    EXPECT_EQ("V1 3 0 PWL \r\n+ 0 0 0.0005 4\r\n+ 0.001 0\r\n", Netlist());
}

TEST_F(IncludedFiles, PwlWithoutNumbersGivesTheDefaultWave)
{
    // A time without an amplitude makes no pair, so there is nothing to scale. The fixed wave
    // lands in state.line, not in the netlist file, and its times stay in microseconds whatever
    // the braces say.
    WriteBytes(ScratchPath(dir, "w.pwl"), "+ 1u\r\n");
    ObjList* d = Generator("%=w.pwl{0 1 1}");
    ExpandDeviceTemplate(d, state);
    EXPECT_EQ("0.0 0.0 1e-6 0.0 2e-6 1.0 3e-6 2.0\r\n4e-6 -0.5 5e-6 0.5 6e-6 0.0 7e-6 0.0f\r\n",
              state.line);
}

// ---- Data files ----------------------------------------------------------

TEST_F(IncludedFiles, RamOfZerosStillWritesTwoAddresses)
{
    DeviceTextsSpec t;
    t.label = "RAM";
    // The '/' cannot be part of a file name and is dropped for U1.tmp, while the device line keeps
    // the designation in full as AU/1.
    t.designation = "U/1";
    t.spice = "%D %1 %M";
    ObjList* d = AddDevice(79, "RAM", 'A', t, {3, 4});
    ExpandDeviceTemplate(d, state);
    const std::string file = ScratchPath(dir, "U1.tmp");
    EXPECT_EQ("0\tadr 0\r\n0\tadr 1\r\n", ReadBytes(file));
    EXPECT_EQ("AU/1 3 ARAM#0\r\n", state.line);
}

// The rows written are those of DataBytes[1] and DataBytes[2], matching the 1 and 2 put in
// State[12] and State[13]. Columns run from bit 8 down to bit 1: 0x81 gives 1 0 0 0 0 0 0 1 and
// 0x02 sets just column 2. The first row is at time 0 and the second one TW later, 2E-6.
TEST_F(IncludedFiles, SequencerRowsAreWrittenWithTheirTimes)
{
    DeviceTextsSpec t;
    t.label = "SEQ";
    t.designation = "DS1";
    t.spice = "%D %1 %M";
    t.parameters = "{TW=2u}";
    ObjList* d = AddDevice(170, "Sequencer", 'A', t, {3, 4});
    d->State[12] = 1;
    d->State[13] = 2;
    d->DataBytes[1] = 0x81;
    d->DataBytes[2] = 0x02;
    ExpandDeviceTemplate(d, state);
    EXPECT_EQ("//time\t8\t7\t6\t5\t4\t3\t2\t1\r\n"
              "0\t1\t0\t0\t0\t0\t0\t0\t1\r\n"
              "2E-6\t0\t0\t0\t0\t0\t0\t1\t0\r\n",
              ReadBytes(ScratchPath(dir, "DS1.tmp")));
}

}  // namespace
