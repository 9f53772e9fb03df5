// The netlist writer on circuits of the shipped library's parts: the whole
// netlist line by line, the refusals before anything is written, the
// problem report, subcircuit mode, digital bridges and supplies, and the
// file it writes through.
#include "analog/netlist_nodes.h"
#include "analog/netlist_writer.h"
#include "analog/test_point_lines.h"
#include "editor/selection.h"
#include "model/file_layer.h"
#include "resources/resource_ids.h"
#include "tests/analog/shipped_circuit.h"
#include "tests/support/circuit_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for the writer tests. Write returns the writer's result, 1 or 0, and the tests then read
// the file back and compare it as text. Netlist reads the default path, so a test that passes its
// own name has to read that file itself.
class NetlistWriter : public ShippedCircuit {
protected:
    // Writes the netlist to its default name; returns the writer's result.
    int Write(char* name = nullptr) { return WriteSpiceNetlist(&frame, 0, name); }
    std::string Netlist() const { return ReadBytes(NetlistPath()); }
    // Opens for reading, which does not create a missing file, so the check leaves the folder as
    // it found it.
    static bool FileExists(const std::string& path)
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
};

// Compares the whole list of lines at once, so an extra, missing or reordered line fails as much
// as a wrong one. Ground is node 0 here, and the two other nets come out as 3 and 4, numbers that
// later tests on this circuit rely on.
TEST_F(NetlistWriter, RcLowPassGivesEveryLineInOrder)
{
    BuildRcLowPass();
    AnalysisSettings.Analyses = kAnalysisOp | kAnalysisTran;
    // An ASSERT, so that a failed write ends the test here instead of comparing a file that may
    // not exist.
    ASSERT_EQ(1, Write());
    const std::vector<std::string> expected = {
        "*Spice netlist for Circuit: rc filter.CKT",
        "C1 4 0 1u",
        "V1 3 0 DC 1 AC 1",
        "R1 3 4 1k",
        ".SAVE V(3) V(4)",
        "*MONO",
        "*BINARY RAW FILE",
        "",
        "* Selected Circuit Analyses :",
        ".OP",
        ".TRAN 10u 5m 0 10u",
        ".END",
    };
    EXPECT_EQ(expected, Lines(Netlist()));
    EXPECT_TRUE(Messages().empty());
    // Nothing is left beside the netlist.
    EXPECT_FALSE(FileExists(ScratchPath(dir, "rc filter.$NT")));
}

// What happens before a file is written: the ground check, the question
// about missing analyses and the answers to it.
struct BeforeWritingCase {
    const char* what;
    bool withGround;
    int rshunt;
    int analyses;
    // Queued for the message boxes in this order. Empty when the case expects no question, or just
    // a message with nothing to choose.
    std::vector<int> answers;
    int result;
    const char* firstMessage;  // title of the first message, or "" for none
    bool written;
    bool hasAnalyses;
};

// Each row fails or passes one gate: the ground check, then the question about missing analyses.
// The rows about ground set a transient analysis so that the second question cannot interfere, and
// the rows about analyses have a ground for the same reason.
TEST_F(NetlistWriter, GroundAndAnalysisQuestionsDecideWhetherAnythingIsWritten)
{
    // The order matters at the end: the checks after the loop look at the state the last row
    // leaves, so the "yes" row has to stay last.
    const BeforeWritingCase cases[] = {
        {"no ground", false, 0, kAnalysisTran, {}, 0, "ERROR", false, false},
        {"no ground with RSHUNT", false, 1, kAnalysisTran, {}, 1, "", true, true},
        {"no analysis, cancel", true, 0, 0, {kUiIdCancel}, 0, "WARNING", false, false},
        {"no analysis, no", true, 0, 0, {kUiIdNo}, 1, "WARNING", true, false},
        {"no analysis, yes", true, 0, 0, {kUiIdYes}, 1, "WARNING", true, true},
    };
    for (const BeforeWritingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture inside the test, because devices, settings and queued answers of
        // one row would otherwise reach the next. The framework's own TearDown matches the last
        // SetUp.
        TearDown();
        SetUp();
        // A file from an earlier row would make the existence check below pass for the wrong
        // reason.
        FileDelete(NetlistPath().c_str());
        if (c.withGround) {
            BuildRcLowPass();
        } else {
            // A closed loop of source and resistor with both pins of each wired, so the ground is
            // what this circuit lacks. RSHUNT set to 1 lets the same circuit through.
            ObjList* v = Place("V Source", "1");
            ObjList* r = Place("Resistor", "1k");
            Wire(v, 1, r, 1);
            Wire(v, 2, r, 2);
        }
        RshuntOptionSet = c.rshunt;
        AnalysisSettings.Analyses = c.analyses;
        for (int answer : c.answers) seam->messageAnswers.push_back(answer);
        EXPECT_EQ(c.result, Write());
        const std::vector<SeamCall> messages = Messages();
        EXPECT_EQ(std::string(c.firstMessage), messages.empty() ? "" : messages[0].title);
        EXPECT_EQ(c.written, FileExists(NetlistPath()));
        // Without a file the text stays empty, so the search finds nothing and agrees with
        // hasAnalyses being false in those rows.
        const std::string netlist = c.written ? Netlist() : "";
        EXPECT_EQ(c.hasAnalyses, netlist.find("* Selected Circuit Analyses") != std::string::npos);
    }
    // Yes chose the default analyses for good: a static circuit gets ".OP".
    EXPECT_EQ(static_cast<int>(kAnalysisDefaults | kAnalysisOp), AnalysisSettings.Analyses);
    // The line directly before .END has to be .OP, which shows that no further analysis line
    // follows it. Netlist lines end in CR LF.
    EXPECT_NE(std::string::npos, Netlist().find(".OP\r\n.END"));
}

TEST_F(NetlistWriter, MissingGroundMessageNamesTheProblem)
{
    Place("Resistor", "1k");
    EXPECT_EQ(0, Write());
    ASSERT_EQ(1u, Messages().size());
    // Position 0 means the message starts with this text; the rest of its wording is left open.
    EXPECT_EQ(0u, Messages()[0].text.find("A GROUND node (PullDown device) must"));
}

// The same two faults are reported twice with different headings: as "missing" in a question
// before writing, and as "contain invalid" after an incomplete netlist was written. Both runs
// return 0, so the result alone does not tell whether a file exists.
TEST_F(NetlistWriter, DeviceProblemsAreReportedAndTheirLinesCommentedOut)
{
    BuildRcLowPass();
    // No value for the resistor, and a pin the capacitor does not have.
    SetDeviceStrings(resistor, const_cast<char*>(""), nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    // The parameter is a writable char*, hence a string with its own buffer. The capacitor has
    // pins 1 and 2, so %5 has no node, while %D, %1 and %V still expand to C1, 4 and 1u. The null
    // arguments leave the other texts alone, which is why the value 1u survives.
    std::string spice = "%D %1 %5 %V";
    SetDeviceStrings(capacitor, nullptr, nullptr, nullptr, nullptr, &spice[0], nullptr, nullptr,
                     nullptr);
    // First the report before writing, answered No: nothing is written.
    seam->messageAnswers.push_back(kUiIdNo);
    EXPECT_EQ(0, Write());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("\nThe selected device(s) are missing:\n\t- SPICE %[index number]"
              "\n\t- Device Value\n\nSave incomplete spice netlist?",
              Messages()[0].text);
    EXPECT_EQ(kUiYesNo | kUiIconExclamation, Messages()[0].style);
    EXPECT_FALSE(FileExists(NetlistPath()));
    // The report speaks of "the selected device(s)", so the selection has to be exactly the faulty
    // ones: resistor and capacitor, but not the source.
    EXPECT_TRUE(resistor->Flags & kFlagSelected);
    EXPECT_TRUE(capacitor->Flags & kFlagSelected);
    EXPECT_FALSE(source->Flags & kFlagSelected);

    // Yes: the lines become comments, the report follows, the result is 0.
    ClearSeamCalls();
    // The earlier calls were cleared just before, so in this second run message 0 is the question
    // and message 1 the closing report.
    seam->messageAnswers.push_back(kUiIdYes);
    EXPECT_EQ(0, Write());
    const std::vector<std::string> lines = Lines(Netlist());
    EXPECT_EQ("*C1 4 (INVALID %[NODE INDEX] IN: %D %1 %5 %V) 1u", lines[1]);
    EXPECT_EQ("V1 3 0 DC 1 AC 1", lines[2]);
    // The value is the first word of the text that stands in for it.
    EXPECT_EQ("*R1 3 4 (INVALID", lines[3]);
    ASSERT_EQ(2u, Messages().size());
    EXPECT_EQ("\nThe selected device(s) contain invalid:\n\t- SPICE %[index number]"
              "\n\t- Device Value",
              Messages()[1].text);
    EXPECT_EQ(kUiOk | kUiIconExclamation, Messages()[1].style);
    EXPECT_TRUE(resistor->Flags & kFlagSelected);
}

struct ReportCase {
    uint32_t mask;
    int trailer;
    const char* text;
};

// Calls the formatter directly, without a circuit. Bits such as 0x1000 and 0x2000 give lines that
// stand before the heading, while device bits give tabbed items below it. With mask 0 the text
// stays empty even when a trailer is asked for.
TEST_F(NetlistWriter, ProblemReportPutsGlobalLinesFirstAndDeviceLinesUnderTheHeading)
{
    const ReportCase cases[] = {
        {0, IDS_SAVE_INCOMPLETE_NETLIST, ""},
        {0x1000 | 0x400, 0, "\nUnable to open model/subcircuit file.\nNo source specified for AC analysis."},
        {0x2000 | 0x8, 0,
         "\nInvalid source specified for DC analysis.\nThe selected device(s) contain invalid:"
         "\n\t- Designation"},
        {0x1 | 0x2 | 0x10 | 0x20 | 0x40, 0,
         "\nThe selected device(s) contain invalid:\n\t- Spice Data\n\t- Bus Data"
         "\n\t- Package Type\n\t- Pin Number(s)\n\t- Visible Name and Label"},
        {0x100 | 0x200 | 0x10000, IDS_SAVE_INCOMPLETE_NETLIST,
         "\nThe selected device(s) contain invalid:\n\t- Device Model(s)\n\t- Subcircuit(s)"
         "\n\t- Description\n\nSave incomplete spice netlist?"},
        // Bits without a line still bring the heading.
        {0x20000, 0, "\nThe selected device(s) contain invalid:"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.mask);
        char report[512];
        FormatNetlistProblems(report, sizeof report, c.mask, IDS_PROBLEMS_INVALID, c.trailer);
        EXPECT_STREQ(c.text, report);
    }
    // Twelve bytes hold 11 characters and the terminator: the line feed plus "The select". A
    // report that does not fit is cut there and still ends in a null.
    char tiny[12];
    FormatNetlistProblems(tiny, sizeof tiny, 0x1, IDS_PROBLEMS_INVALID, 0);
    EXPECT_STREQ("\nThe select", tiny);
}

// The number in a probe's label sets its place in the port list: IN1, 2 and OUT3 become ports 1, 2
// and 3 although OUT3 is placed first. The labels 0, 33 and X give no port.
TEST_F(NetlistWriter, SubcircuitModeWrapsTheCircuitBetweenItsProbes)
{
    ObjLib* probe = AddTestLibEntry(12, "Probe", 1);
    ObjList* r1 = Place("Resistor", "1k");
    ObjList* r2 = Place("Resistor", "2k");
    const char* labels[] = {"OUT3", "IN1", "2", "0", "33", "X"};
    std::vector<ObjList*> probes;
    for (const char* label : labels) probes.push_back(PlaceEntry(probe, label, "%1"));
    Wire(probes[1], 1, r1, 1);  // IN1
    Wire(r1, 2, r2, 1);
    Wire(probes[2], 1, r1, 2);  // 2
    Wire(probes[0], 1, r2, 2);  // OUT3
    Wire(probes[3], 1, r2, 2);
    // The probes 33 and X share the net of IN1, and 0 shares that of OUT3, so a label wrongly
    // accepted as a port would show up as a repeated node number in the .SUBCKT line.
    Wire(probes[4], 1, r1, 1);
    Wire(probes[5], 1, r1, 1);
    // The tab separates the file name from the subcircuit name, and its presence selects
    // subcircuit mode. The writer cuts the buffer at the tab, so it must be a writable array and
    // holds just the file name afterwards.
    char name[256] = "amp.SUB\tAMP";
    EXPECT_EQ(1, Write(name));
    EXPECT_STREQ("amp.SUB", name);
    const std::vector<std::string> lines = Lines(ReadBytes("amp.SUB"));
    // Title, .SUBCKT, the two resistors and .ENDS make five, which leaves no room for save lines,
    // analyses or .END.
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("*Spice subcircuit for Circuit: rc filter.CKT", lines[0]);
    // State[pin], counted from 1, holds the node number of that pin once the writer has run, so it
    // has to be read after Write.
    const int in = r1->State[1], middle = r1->State[2], out = r2->State[2];
    EXPECT_EQ(".SUBCKT AMP " + std::to_string(in) + " " + std::to_string(middle) + " " +
                  std::to_string(out),
              lines[1]);
    EXPECT_EQ(".ENDS AMP", lines[4]);
    // No ground was needed, and no probe got a line of its own.
    EXPECT_TRUE(Messages().empty());
}

// The name buffer is both input and output: "?" or an empty string goes in and the path actually
// used comes back, so the arrays are large enough for a full path.
TEST_F(NetlistWriter, NameFormsChooseTheFileAndGiveItBack)
{
    BuildRcLowPass();
    // "?": the dialog, starting from the default name; its answer is used.
    seam->fileAnswers.push_back(ScratchPath(dir, "chosen.NET"));
    char ask[256] = "?";
    EXPECT_EQ(1, Write(ask));
    EXPECT_EQ(ScratchPath(dir, "chosen.NET"), ask);
    ASSERT_EQ(1u, seam->CallsOf(SeamCall::kFileDialog).size());
    EXPECT_EQ("Save SPICE Netlist", seam->CallsOf(SeamCall::kFileDialog)[0].text);
    EXPECT_TRUE(FileExists(ScratchPath(dir, "chosen.NET")));
    // A cancelled dialog writes nothing.
    ClearSeamCalls();
    // An empty answer stands for a dialog closed without a choice.
    seam->fileAnswers.push_back("");
    char cancel[256] = "?other.NET";
    EXPECT_EQ(0, Write(cancel));
    EXPECT_FALSE(FileExists("other.NET"));
    // An empty name is the default name, without a dialog.
    ClearSeamCalls();
    char empty[256] = "";
    EXPECT_EQ(1, Write(empty));
    EXPECT_STREQ("rc filter.NET", empty);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kFileDialog).empty());
}

TEST_F(NetlistWriter, UnwritableFileIsReportedOnceAndGivesZero)
{
    BuildRcLowPass();
    // The folder does not exist, so opening the output file fails. The circuit itself is sound,
    // which leaves the file error as the one message.
    char name[256] = "no such folder/x.NET";
    EXPECT_EQ(0, Write(name));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("Unable to save data in the\rspecified output file.", Messages()[0].text);
}

// Digital pins on analog nets: the bridge devices between them.
class NetlistBridges : public NetlistWriter {
protected:
    // A device of its own with the template and pins given.
    ObjList* Part(const char* spice, int pins, const char* bus = nullptr)
    {
        ObjLib* e = AddTestLibEntry(219, "Part", pins);
        e->SpiceLetter = 'U';
        return PlaceEntry(e, "1k", spice, bus);
    }
};

// With nothing analog on the net, the bridge uses dav_mod. If the net is 3, N is 3 + 1 + 3 = 7:
// the bridge reads "A1 [7] [3] dav_mod" and the gate's own line changes from node 3 to 7.
TEST_F(NetlistBridges, DigitalOutputAloneOnANetIsDrivenFromANewNode)
{
    ObjList* gate = Part("U%1O", 1);
    ObjList* r = Place("Resistor", "1k");
    ObjList* g = Place("Ground");
    Wire(gate, 1, nullptr, 0);
    // Both ends of the resistor go to ground. That passes the ground check without adding a net,
    // so the gate's net stays the highest node and net + 1 is the first unused one.
    Wire(r, 1, g, 1);
    Wire(r, 2, g, 1);
    ASSERT_EQ(1, Write());
    const std::vector<std::string> lines = Lines(Netlist());
    const int net = gate->State[1];
    // N is the first unused node plus 3; the bridge's node is N.
    const int n = net + 1 + 3;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ("* BEGIN Adding ADC and/or DAC", lines[1]);
    EXPECT_EQ("A1 [" + std::to_string(n) + "] [" + std::to_string(net) + "] dav_mod", lines[2]);
    EXPECT_EQ(".model dav_mod xdav", lines[3]);
    EXPECT_EQ("* END adding ADC and/or DAC", lines[4]);
    EXPECT_EQ("", lines[5]);
    EXPECT_EQ("U" + std::to_string(n), lines[6]);
}

// The device line follows the opening marker directly, so no bridge or model line comes between
// them, and the gate keeps its real net number instead of a new node.
TEST_F(NetlistBridges, SubcircuitModeKeepsADigitalOutputNetAsItIs)
{
    ObjList* gate = Part("U%1O", 1);
    Wire(gate, 1, nullptr, 0);
    char name[256] = "part.SUB\tP";
    ASSERT_EQ(1, Write(name));
    const std::vector<std::string> lines = Lines(ReadBytes("part.SUB"));
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("* BEGIN Adding ADC and/or DAC", lines[2]);
    EXPECT_EQ("U" + std::to_string(gate->State[1]), lines[3]);
}

// The resistor makes the net analog, so the output needs a DAC and the input an ADC, each with a
// new node. With net 3, N is 7: "A1 [7] [3] dac_mod", "A2 [3] [8] adc_mod", and the gate's line
// becomes "U8 7", input first as in its template.
TEST_F(NetlistBridges, AnalogPinWithDigitalInputAndOutputGetsBothBridges)
{
    ObjList* r = Place("Resistor", "1k");
    ObjList* g = Place("Ground");
    ObjList* gate = Part("U%1I %2O", 2);
    Wire(r, 1, gate, 1);
    Wire(r, 1, gate, 2);
    Wire(r, 2, g, 1);
    ASSERT_EQ(1, Write());
    const std::string net = std::to_string(r->State[1]);
    const int n = r->State[1] + 1 + 3;
    const std::string c = std::to_string(n), a = std::to_string(n + 1);
    const std::vector<std::string> lines = Lines(Netlist());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ("A1 [" + c + "] [" + net + "] dac_mod", lines[2]);
    EXPECT_EQ("A2 [" + net + "] [" + a + "] adc_mod", lines[3]);
    EXPECT_EQ(".model dac_mod xdac", lines[4]);
    EXPECT_EQ(".model adc_mod xadc", lines[5]);
    // The input pin reads the ADC's output, the output pin drives the DAC.
    EXPECT_NE(std::string::npos, Netlist().find("U" + a + " " + c + "\r\n"));
}

// Fourteen outputs on separate nets need more nodes than one bridge line takes. The test fixes the
// count of two lines and their numbers A1 and A2, but not where the list is split.
TEST_F(NetlistBridges, LongNodeListsSplitIntoNumberedLines)
{
    ObjList* g = Place("Ground");
    std::vector<ObjList*> gates;
    for (int i = 0; i < 14; ++i) {
        gates.push_back(Part("U%1O", 1));
        Wire(gates.back(), 1, nullptr, 0);
    }
    ObjList* r = Place("Resistor", "1k");
    Wire(r, 1, g, 1);
    Wire(r, 2, g, 1);
    ASSERT_EQ(1, Write());
    std::vector<std::string> bridges;
    // Blank lines occur in the netlist; for an empty std::string line[0] is the null character, so
    // they drop out of this filter without a separate check.
    for (const std::string& line : Lines(Netlist()))
        if (line[0] == 'A') bridges.push_back(line);
    ASSERT_EQ(2u, bridges.size());
    EXPECT_EQ(0u, bridges[0].find("A1 ["));
    EXPECT_EQ(0u, bridges[1].find("A2 ["));
    // Every net appears once among the outputs.
    int outputs = 0;
    for (const std::string& line : bridges) {
        // A bridge line reads "An [inputs] [outputs] model". Skipping the three characters "] ["
        // lands on the first output, and the list runs to the next bracket. Its nodes are
        // separated by single spaces, so the count is the spaces plus one.
        const size_t open = line.find("] [") + 3;
        const std::string list = line.substr(open, line.find(']', open) - open);
        outputs += 1 + static_cast<int>(std::count(list.begin(), list.end(), ' '));
    }
    EXPECT_EQ(14, outputs);
}

// Pins 14 and 7 exist just in the bus data; the parts have one real pin. With the resistor's net
// at 3, N is 7 and DVCC takes node 6, giving "VDVCC 6 0 DC 5" and "UA 3 6 0". DGND maps to node 0
// and needs no source.
TEST_F(NetlistBridges, DigitalSupplyFromBusDataIsMadeOnceAfterTheTitle)
{
    ObjList* r = Place("Resistor", "1k");
    ObjList* g = Place("Ground");
    ObjList* a = Part("UA %1 %14B %7B", 1, "DVCC=14 DGND=7");
    ObjList* b = Part("UB %1 %14B", 1, "DVCC=3,14");
    Wire(a, 1, r, 1);
    Wire(b, 1, r, 1);
    Wire(r, 2, g, 1);
    ASSERT_EQ(1, Write());
    const std::vector<std::string> lines = Lines(Netlist());
    const int n = r->State[1] + 1 + 3;
    const std::string vcc = std::to_string(n - 1);
    EXPECT_EQ("VDVCC " + vcc + " 0 DC 5", lines[1]);
    const std::string net = std::to_string(r->State[1]);
    EXPECT_NE(std::string::npos, Netlist().find("UA " + net + " " + vcc + " 0\r\n"));
    EXPECT_NE(std::string::npos, Netlist().find("UB " + net + " " + vcc + "\r\n"));
    // Searches again from just past the first hit: both parts use DVCC, yet one source has to
    // serve them.
    EXPECT_EQ(std::string::npos, Netlist().find("VDVCC", Netlist().find("VDVCC") + 1));
    EXPECT_EQ(std::string::npos, Netlist().find("VDGND"));
}

struct BusErrorCase {
    const char* spice;
    const char* bus;
    const char* message;
};

// The rows separate two errors. With CLK=5 the pin is listed but the circuit has no CLK net, so
// the message names the bus; with CLK=6 or no bus data at all, pin 5 is in no list and the message
// names the pin.
TEST_F(NetlistBridges, UndefinedBusStopsTheWriterAndKeepsTheOldNetlist)
{
    const BusErrorCase cases[] = {
        {"UA %1 %5B", "CLK=5", "The bus name CLK was referenced in the"},
        {"UA %1 %5B", "CLK=6", "Bus pin 5 was referneced in the"},
        {"UA %1 %5B", nullptr, "Bus pin 5 was referneced in the"},
    };
    for (const BusErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        TearDown();
        SetUp();
        // Known content put there beforehand shows that a refused write neither truncates nor
        // replaces an existing netlist.
        WriteBytes(NetlistPath(), "old netlist");
        ObjList* r = Place("Resistor", "1k");
        ObjList* g = Place("Ground");
        ObjList* a = Part(c.spice, 1, c.bus);
        Wire(a, 1, r, 1);
        Wire(r, 2, g, 1);
        EXPECT_EQ(0, Write());
        ASSERT_EQ(1u, Messages().size());
        EXPECT_EQ(0u, Messages()[0].text.find(c.message)) << Messages()[0].text;
        EXPECT_TRUE(a->Flags & kFlagSelected);
        EXPECT_EQ("old netlist", Netlist());
    }
}

// Four devices each produce an .IC line, and the writer joins them by appending what follows
// ".IC". The two long values use up most of the room, so the limit is reached at the fourth
// addition.
TEST_F(NetlistWriter, InitialConditionsMergeIntoOneLine)
{
    BuildRcLowPass();
    ObjLib* ic = AddTestLibEntry(207, "IC", 1);
    ic->SpiceLetter = 'I';
    // Placed first and therefore written last: its V(3)=5 is the entry that no longer fits. The
    // write still returns 1, so dropping it does not count as an error.
    ObjList* a = PlaceEntry(ic, "5", ".IC V(%1)=%V");
    ObjList* b = PlaceEntry(ic, "2", ".IC V(%1)=%V");
    ObjList* long1 = PlaceEntry(ic, "1", ".IC V(%1)=1.00000000000000000000000000000000000000000000000");
    ObjList* long2 = PlaceEntry(ic, "1", ".IC V(%1)=2.00000000000000000000000000000000000000000000000");
    Wire(a, 1, resistor, 1);
    Wire(b, 1, capacitor, 1);
    Wire(long1, 1, capacitor, 1);
    Wire(long2, 1, capacitor, 1);
    ASSERT_EQ(1, Write());
    const std::vector<std::string> lines = Lines(Netlist());
    std::vector<std::string> ics;
    for (const std::string& line : lines)
        if (line.rfind(".IC", 0) == 0) ics.push_back(line);
    // Devices are written in list order (the last placed first); the last
    // addition would make the line 128 characters long and is dropped.
    ASSERT_EQ(1u, ics.size());
    EXPECT_EQ(".IC V(4)=2.00000000000000000000000000000000000000000000000"
              " V(4)=1.00000000000000000000000000000000000000000000000 V(4)=2",
              ics[0]);
}

// Run-time test points: a static one saves the vector it sits on, dynamic
// ones become plot directives.
class NetlistTestPoints : public NetlistWriter {
protected:
    ObjList* TestPoint(const char* label, const char* spice, int dynamic, int x, int y)
    {
        // As the library's, a test point has no pin of its own.
        ObjLib* e = AddTestLibEntry(218, "TestPoint", 0);
        ObjList* d = PlaceEntry(e, label, spice);
        // State[10] tells a dynamic test point from a static one, and X and Y decide which wire it
        // sits on, as there is no pin to follow.
        d->State[10] = dynamic;
        d->X = x;
        d->Y = y;
        return d;
    }
    WireList* outputWire = nullptr;
    // The added wire joins two pins that already share node 4, so the circuit stays electrically
    // the same; it supplies coordinates for the test points to be placed on.
    void BuildWithOutputWire()
    {
        BuildRcLowPass();
        // The capacitor's wire runs from (100, 50) to (200, 50).
        outputWire = Wire(resistor, 2, capacitor, 1, 100, 50, 200, 50);
    }
};

// The point is at y = 51 and the wire at y = 50, so a near miss of one unit still attaches. Once
// attached, its node replaces the default list of all nodes.
TEST_F(NetlistTestPoints, StaticTestPointOnAWireSavesOnlyItsNode)
{
    BuildWithOutputWire();
    TestPoint("A", "", 0, 150, 51);
    ASSERT_EQ(1, Write());
    const std::string netlist = Netlist();
    const std::string node = std::to_string(capacitor->State[1]);
    EXPECT_NE(std::string::npos, netlist.find("\r\n.SAVE V(" + node + ")\r\n"));
    EXPECT_EQ(std::string::npos, netlist.find(".SAVE V(3) V(4)"));
}

// Ten units off the wire is too far. The point then has no effect on the netlist, and the default
// .SAVE line with both nodes returns.
TEST_F(NetlistTestPoints, TestPointOffEveryWireIsNotAttached)
{
    BuildWithOutputWire();
    TestPoint("A", "", 0, 150, 60);
    EXPECT_EQ(0, TestPointAttached());
    ASSERT_EQ(1, Write());
    EXPECT_NE(std::string::npos, Netlist().find(".SAVE V(3) V(4)\r\n"));
}

TEST_F(NetlistTestPoints, CombinedDynamicTestPointsShareOnePlotLine)
{
    // The two texts differ just in *Combine: with it both points go into one plot, without it each
    // gets its own. The limits 0 and 5 are written with three decimals.
    const char* combine[] = {"*TRAN 0 5 *Combine", "*TRAN 0 5"};
    const size_t plots[] = {1, 2};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(combine[i]);
        TearDown();
        SetUp();
        BuildWithOutputWire();
        TestPoint("A", combine[i], 1, 120, 50);
        TestPoint("B", combine[i], 1, 180, 50);
        ASSERT_EQ(1, Write());
        std::vector<std::string> lines;
        for (const std::string& line : Lines(Netlist()))
            if (line.rfind("*PLOT", 0) == 0) lines.push_back(line);
        ASSERT_EQ(plots[i], lines.size());
        const std::string node = std::to_string(capacitor->State[1]);
        // B comes first in the device list; a new plot goes in front.
        if (plots[i] == 1) {
            EXPECT_EQ("*PLOT TRAN 0.000 5.000 B=V(" + node + ") A=V(" + node + ")", lines[0]);
        } else {
            EXPECT_EQ("*PLOT TRAN 0.000 5.000 A=V(" + node + ")", lines[0]);
            EXPECT_EQ("*PLOT TRAN 0.000 5.000 B=V(" + node + ")", lines[1]);
        }
    }
}

// The second resistor is placed later but selected, so it takes R1 and the older one moves to R2.
// The member has Level -1 and MacroId 4, so it is named R4m1 and does not use up a number of the
// visible series.
TEST_F(NetlistWriter, SelectedDevicesAreDesignatedFirstAndHiddenMembersByTheirMacro)
{
    BuildRcLowPass();
    ObjList* second = Place("Resistor", "2k");
    Wire(second, 1, capacitor, 1);
    Wire(second, 2, ground, 1);
    ObjList* member = Place("Resistor", "3k");
    member->Level = -1;
    member->MacroId = 4;
    Wire(member, 1, capacitor, 1);
    Wire(member, 2, ground, 1);
    SelectDeviceAt(second);
    ASSERT_EQ(1, Write());
    EXPECT_STREQ("R1", DeviceText(second, second->DesignationText));
    EXPECT_STREQ("R2", DeviceText(resistor, resistor->DesignationText));
    EXPECT_STREQ("R4m1", DeviceText(member, member->DesignationText));
    EXPECT_NE(std::string::npos, Netlist().find("\r\nR4m1 4 0 3k\r\n"));
    // Without renumbering, visible devices keep what they have.
    AutoDesignation = 0;
    // A designation set by hand while renumbering is off; the following write has to leave it as
    // R7.
    SetDeviceStrings(resistor, nullptr, const_cast<char*>("R7"), nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    ASSERT_EQ(1, Write());
    EXPECT_STREQ("R7", DeviceText(resistor, resistor->DesignationText));
}

struct BusPinCase {
    const char* bus;
    int pin;
    int expected;  // -1: none; 0 ground; 1 the CLK net
    const char* busName;
};

// The node goes with the name before the equals sign, and pin numbers are compared whole: 3 is
// found in "CLK=1,2,3" but not in "CLK=31" or "3=CLK". For "NOPE=3" no node is found, yet the name
// is still returned, so a caller can tell an unknown bus from an unlisted pin.
TEST_F(NetlistWriter, BusPinsAreFoundUnderTheNameTheirListStandsAfter)
{
    ObjLib* connector = AddTestLibEntry(177, "Bus", 1);
    ObjList* clk = PlaceEntry(connector, nullptr, nullptr, "CLK;");
    ObjList* r = Place("Resistor", "1k");
    ObjList* g = Place("Ground");
    Wire(clk, 1, r, 1);
    Wire(r, 2, g, 1);
    // BusPinNode is called here without Write, so this runs first; the expected CLK node is then
    // read from the resistor's State[1].
    AutoDesignate(0, 0);
    const BusPinCase cases[] = {
        {"CLK=3", 3, 1, "CLK"},
        {"CLK=1,2,3", 3, 1, "CLK"},
        {"CLK=31", 3, -1, ""},
        {"3=CLK", 3, -1, ""},
        {"GND=3", 3, 0, "GND"},
        {"DGND=3", 3, 0, "DGND"},
        {"NOPE=3", 3, -1, "NOPE"},
        {"", 3, -1, ""},
    };
    DigitalSupplyNode(nullptr, nullptr, 10, nullptr);
    for (const BusPinCase& c : cases) {
        SCOPED_TRACE(c.bus);
        ObjList* d = PlaceEntry(AddTestLibEntry(219, "Part", 1), "1k", "%3B", c.bus);
        char name[64];
        // Starts at 1 so that the final check for 0 proves the function sets it, and that none of
        // these lookups made a new supply.
        int created = 1;
        const int node = BusPinNode(d, c.pin, name, sizeof name, nullptr, 10, &created);
        // Turns the table's code into a real node number, which is not known until the circuit is
        // built.
        const int expected = c.expected == 1 ? r->State[1] : (c.expected == 0 ? GroundNode : -1);
        EXPECT_EQ(expected, node);
        EXPECT_STREQ(c.busName, name);
        EXPECT_EQ(0, created);
    }
}

// The buffer carries the request in and the list out. An entry is the vector, then for a dynamic
// point a bar and its analyses without stars or limits, then a comma: "*AC *TRAN 0 1" becomes "|AC
// TRAN,". Dynamic entries come before static ones when both are asked for.
TEST_F(NetlistTestPoints, ScriptTextListsTheVectorsWithTheirAnalyses)
{
    BuildWithOutputWire();
    TestPoint("A", "", 0, 150, 50);
    TestPoint("B", "*AC *TRAN 0 1", 1, 120, 50);
    AutoDesignate(0, 0);
    const std::string node = "V(" + std::to_string(capacitor->State[1]) + ")";
    struct {
        const char* ask;
        int result;
        std::string text;
    } cases[] = {
        {"static", 1, node + ","},
        {"dynamic", 1, node + "|AC TRAN,"},
        {"dynamic static", 1, node + "|AC TRAN," + node + ","},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.ask);
        char text[256];
        CopyString(text, c.ask);
        // A new state for each request, so that vectors gathered for one do not carry over to the
        // next.
        NetlistState state;
        EXPECT_EQ(c.result, WriteDynamicSaveLines(state, text));
        EXPECT_EQ(c.text, text);
    }
}

}  // namespace
