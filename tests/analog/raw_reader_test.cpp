/*
 * Feeds small raw files, most of them assembled in memory, through the real reader and checks the
 * plots, the log text and the captions that come out. Most tests go through one helper, which
 * writes the bytes to a scratch folder, reads them back with the log open and hands over both plot
 * list and log. The plots belong to the test, which frees the whole list. Resampling is tested on
 * plots loaded the same way, since it changes a plot in place, while the number and token parsers
 * are called directly on strings.
 */
#include "analog/raw_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_text.h"
#include "tests/analog/raw_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Reads bytes as a raw file with the log open, as the loader does; the log
// text lands in *log.
ResultPlot* ReadBytesAsRaw(const std::string& bytes, std::string* log, int groundNode = 0)
{
    InstallScriptedSeam();
    // The same fresh folder for every call of a test: the current folder
    // stays where it is.
    const std::string dir = MakeScratchDir();
    const std::string raw = ScratchPath(dir, "run.raw");
    const std::string logPath = ScratchPath(dir, "raw.txt");
    WriteBytes(raw, bytes);
    // The log has to be open before the read and closed before its text is fetched, or messages
    // would be missed or still sit in a buffer.
    OpenRawLog(logPath.c_str());
    ResultPlot* plots = ReadRawFile(nullptr, raw.c_str(), groundNode);
    CloseRawLog();
    *log = ReadBytes(logPath);
    // Null when the file was refused; otherwise the caller owns the list and releases it with
    // FreePlotList.
    return plots;
}

// Accepts a null plot and answers null. Names are compared without case and the first match wins.
ResultVector* Vector(ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next) {
        if (StrEqualNoCase(v->name, name)) return v;
    }
    return nullptr;
}

int VectorCount(const ResultPlot* plot)
{
    int n = 0;
    for (const ResultVector* v = plot->vectors; v; v = v->next) ++n;
    return n;
}

// The second variable is called just "1" in the file; the tests look it up as V(1), the name the
// reader gives a numeric voltage.
const std::string kTranVariables = "\t0\ttime\ttime\n\t1\t1\tvoltage\n\t2\t@v1[i]\tcurrent\n";

TEST(RawReader, TextTransientGivesNamedTypedVectorsAndGroundVector)
{
    // Each point is its index followed by one value per variable, so the second point reads time
    // 1e-3, V(1) 2 and current -2e-3.
    const std::string file = RawHeader("Transient Analysis", "real", 3, 3, kTranVariables) +
                             "Values:\n 0\t0\n\t1\n\t-1e-3\n 1\t1e-3\n\t2\n\t-2e-3\n 2\t2e-3\n\t3\n\t-3e-3\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    EXPECT_EQ(log, "");
    EXPECT_STREQ(plots->name, "Transient Analysis");
    EXPECT_STREQ(plots->title, "test circuit");
    EXPECT_STREQ(plots->date, "today");
    // The first declared vector serves as the plot's scale.
    EXPECT_EQ(plots->scale, plots->vectors);
    EXPECT_STREQ(plots->vectors->name, "time");
    // Three declared vectors and the ground vector the reader adds.
    ASSERT_EQ(VectorCount(plots), 4);
    ResultVector* v1 = Vector(plots, "V(1)");
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->type, kTypeVoltage);
    EXPECT_EQ(v1->length, 3);
    EXPECT_DOUBLE_EQ(v1->realData[2], 3.0);
    ResultVector* i1 = Vector(plots, "@v1[i]");
    ASSERT_NE(i1, nullptr);
    EXPECT_EQ(i1->type, kTypeCurrent);
    EXPECT_DOUBLE_EQ(i1->realData[1], -2e-3);
    ResultVector* ground = Vector(plots, "V(0)");
    ASSERT_NE(ground, nullptr);
    // The ground vector comes last, so the declared vectors keep their places in the list. It is
    // as long as the others and holds zeros.
    EXPECT_EQ(ground->next, nullptr);
    EXPECT_EQ(ground->type, kTypeVoltage);
    ASSERT_EQ(ground->length, 3);
    EXPECT_EQ(ground->realData[2], 0.0);
    FreePlotList(plots);
}

TEST(RawReader, GroundVectorIsNamedAfterTheGroundNode)
{
    // Index and values may share one line: 0 is the point, then time 0, V(1) 1 and current 2.
    const std::string file = RawHeader("Transient Analysis", "real", 3, 1, kTranVariables) + "Values:\n0 0 1 2\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log, 7);
    ASSERT_NE(plots, nullptr) << log;
    EXPECT_NE(Vector(plots, "V(7)"), nullptr);
    FreePlotList(plots);
}

const std::string kAcVariables = "\t0\tfrequency\tfrequency grid=3\n\t1\t2\tvoltage\n\t2\t@v1[i]\tcurrent\n";

// Both forms go through the same checks; the single difference allowed is the imaginary part of
// the current.
TEST(RawReader, ComplexTextAndBinaryGiveTheSamePairs)
{
    const std::string text = RawHeader("AC Analysis", "complex", 3, 2, kAcVariables) +
                             "Values:\n0\t10,0\n\t0.5,-0.5\n\t1e-3,2e-3\n1\t100,0\n\t0.1,-0.3\n\t4e-3,5e-3\n";
    // Binary: the current carries its real part only.
    const std::string binary = RawHeader("AC Analysis", "complex", 3, 2, kAcVariables) + "Binary:\n" +
                               Doubles({10, 0, 0.5, -0.5, 1e-3, 100, 0, 0.1, -0.3, 4e-3});
    for (bool isText : {true, false}) {
        const std::string& file = isText ? text : binary;
        std::string log;
        ResultPlot* plots = ReadBytesAsRaw(file, &log);
        ASSERT_NE(plots, nullptr) << log;
        ResultVector* f = plots->vectors;
        EXPECT_EQ(f->gridKind, 3);
        ASSERT_NE(f->complexData, nullptr);
        // A vector holds either real or complex data, so the other pointer stays null.
        EXPECT_EQ(f->realData, nullptr);
        EXPECT_DOUBLE_EQ(f->complexData[1].real, 100.0);
        ResultVector* v2 = Vector(plots, "V(2)");
        ASSERT_NE(v2, nullptr);
        ASSERT_EQ(v2->length, 2);
        EXPECT_DOUBLE_EQ(v2->complexData[1].real, 0.1);
        EXPECT_DOUBLE_EQ(v2->complexData[1].imag, -0.3);
        ResultVector* i1 = Vector(plots, "@v1[i]");
        ASSERT_NE(i1, nullptr);
        EXPECT_DOUBLE_EQ(i1->complexData[1].real, 4e-3);
        EXPECT_DOUBLE_EQ(i1->complexData[1].imag, isText ? 5e-3 : 0.0);
        ResultVector* ground = Vector(plots, "V(0)");
        ASSERT_NE(ground, nullptr);
        // The added ground vector follows the plot's kind and is complex here.
        EXPECT_NE(ground->complexData, nullptr);
        std::vector<double> phase(2);
        EXPECT_EQ(VectorPhase(v2, 2, phase.data(), 0), 1);
        // The first point is 0.5, -0.5, whose angle is -45 degrees.
        EXPECT_NEAR(phase[0], -45.0, 1e-9);
        EXPECT_EQ(VectorPhase(Vector(plots, "frequency"), 2, phase.data(), 1), 1);
        FreePlotList(plots);
    }
}

// The binary block is exactly 2 x 3 doubles, 48 bytes, with no line end after it. The reader has
// to go back to reading lines at the very next byte to catch the second title.
TEST(RawReader, BinaryRealPlotFollowedByATextPlot)
{
    const std::string file =
        RawHeader("Transient Analysis", "real", 2, 3, "\t0\ttime\ttime\n\t1\t1\tvoltage\n") + "Binary:\n" +
        Doubles({0, 5, 1, 6, 2, 7}) +
        "Title: second\nPlotname: Operating Point\nFlags: real\nNo. Variables: 1\nNo. Points: 1\n"
        "Variables: 0 1 voltage\nValues:\n0 4.5\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    // Plots are linked newest first, so the last plot of the file heads the list. It also shows
    // that the first variable may stand on the "Variables:" line itself.
    EXPECT_STREQ(plots->name, "Operating Point");
    EXPECT_STREQ(plots->title, "second");
    // The second header has no date line and gets the default, not the "today" of the first plot.
    EXPECT_STREQ(plots->date, "Today");
    EXPECT_DOUBLE_EQ(Vector(plots, "V(1)")->realData[0], 4.5);
    ResultPlot* tran = plots->next;
    ASSERT_NE(tran, nullptr);
    EXPECT_STREQ(tran->name, "Transient Analysis");
    EXPECT_DOUBLE_EQ(Vector(tran, "V(1)")->realData[2], 7.0);
    EXPECT_EQ(tran->next, nullptr);
    FreePlotList(plots);
}

// A title is used up by the plot that follows it. The first plot of the file, now second in the
// list, has "only one", and the later plot falls back to the defaults.
TEST(RawReader, SecondPlotUnderOneTitleGetsTheDefaults)
{
    const std::string op = "Plotname: Operating Point\nFlags: real\nNo. Variables: 1\nNo. Points: 1\n"
                           "Variables:\n0 1 voltage\nValues:\n0 1\n";
    const std::string file = "Title: only one\n" + op + op;
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    ASSERT_NE(plots->next, nullptr);
    EXPECT_STREQ(plots->next->title, "only one");
    EXPECT_STREQ(plots->title, "default title");
    EXPECT_STREQ(plots->date, "Today");
    FreePlotList(plots);
}

// The sweep runs 5, 4, 3 in the file. All vectors have to be turned round together, so that 3
// still belongs to 30 and 5 to 50.
TEST(RawReader, DescendingDcSweepIsStoredAscending)
{
    const std::string file =
        RawHeader("DC transfer characteristic", "real", 2, 3, "0 sweep voltage\n1 2 voltage\n") +
        "Values:\n0 5 50\n1 4 40\n2 3 30\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    const double* x = plots->vectors->realData;
    const double* y = Vector(plots, "V(2)")->realData;
    EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{30, 40, 50}));
    FreePlotList(plots);
}

// For an @ name the bracketed part decides and overrules the declared type: [p] is power, [v] is
// voltage, and the others here, even [vgs], are currents. A purely numeric name is wrapped by its
// type, V(5) or A(7), and stays bare without one. Type words ignore case, and an unknown word
// gives no type instead of an error.
TEST(RawReader, TypeRulesOfDeclaredVectors)
{
    struct Case {
        const char* name;
        const char* type;
        const char* storedName;
        int storedType;
    };
    const Case cases[] = {
        {"@r1[i]", "voltage", "@r1[i]", kTypeCurrent},  {"@q1[ib]", "voltage", "@q1[ib]", kTypeCurrent},
        {"@r1[p]", "voltage", "@r1[p]", kTypePower},    {"@d1[v]", "current", "@d1[v]", kTypeVoltage},
        {"@m1[vgs]", "current", "@m1[vgs]", kTypeCurrent}, {"5", "voltage", "V(5)", kTypeVoltage},
        {"5", "notype", "5", kTypeNoType},               {"7", "current", "A(7)", kTypeCurrent},
        {"x", "none", "x", kTypeNoType},                 {"y", "Voltage", "y", kTypeVoltage},
        {"z", "bogus", "z", kTypeNoType},
    };
    for (const Case& c : cases) {
        const std::string file = RawHeader("Transient Analysis", "real", 2, 1,
                                           std::string("0 time time\n1 ") + c.name + " " + c.type + "\n") +
                                 "Values:\n0 0 1\n";
        std::string log;
        ResultPlot* plots = ReadBytesAsRaw(file, &log);
        ASSERT_NE(plots, nullptr) << c.name << log;
        ResultVector* v = plots->vectors->next;
        EXPECT_STREQ(v->name, c.storedName) << c.name;
        EXPECT_EQ(v->type, c.storedType) << c.name;
        FreePlotList(plots);
    }
}

// Magnitudes above 1e36 are cut to 1e36 with their sign kept, -3e-40 is small enough to become 0
// while 1e-36 is kept, and nan becomes 0. The comparisons are exact because these are stored
// limits, not computed results.
TEST(RawReader, ValuesAreLimitedAsTheyAreStored)
{
    const std::string file = RawHeader("Transient Analysis", "real", 2, 5, "0 time time\n1 1 voltage\n") +
                             "Values:\n0 0 2e37\n1 1 -3e-40\n2 2 1e-36\n3 3 -5e40\n4 4 nan\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    const double* y = Vector(plots, "V(1)")->realData;
    EXPECT_EQ(y[0], 1e36);
    EXPECT_EQ(y[1], 0.0);
    EXPECT_EQ(y[2], 1e-36);
    EXPECT_EQ(y[3], -1e36);
    EXPECT_EQ(y[4], 0.0);
    FreePlotList(plots);
}

TEST(RawReader, VariableOptionsAndScaleNames)
{
    const std::string file =
        RawHeader("Transient Analysis", "real", 3, 1,
                  "0 time time\n1 1 voltage min=-2 max=1k color=red plot=4\n2 2 voltage scale=V(1)\n") +
        "Values:\n0 0 1 2\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    ResultVector* v1 = Vector(plots, "V(1)");
    // The flags record that a limit was given at all, which the numbers alone can't tell.
    EXPECT_EQ(v1->flags & (kVectorMinGiven | kVectorMaxGiven), kVectorMinGiven | kVectorMaxGiven);
    EXPECT_DOUBLE_EQ(v1->minimum, -2.0);
    EXPECT_DOUBLE_EQ(v1->maximum, 1000.0);
    EXPECT_STREQ(v1->colour, "red");
    EXPECT_EQ(v1->plotKind, 4);
    // The scale name ends up as a pointer to the vector in the same plot, so it must not outlive
    // that plot.
    EXPECT_EQ(Vector(plots, "V(2)")->scale, v1);
    FreePlotList(plots);
}

TEST(RawReader, OptionLinesBecomeItemsAndBadSetFormsOnlyDropTheirLine)
{
    // The second option line has a name and an equals sign but no value. It costs only itself: the
    // message is logged, the first line's items stay and the plot still loads.
    const std::string file = "Plotname: Operating Point\noption: temp=27 list=( a b )\noption: abc =\n"
                             "Flags: real\nNo. Variables: 1\nNo. Points: 1\nVariables: 0 1 voltage\nValues:\n0 1\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    EXPECT_EQ(log, "Error: bad set form.\n");
    // Items of a line come out last first.
    OptionVariable* list = plots->options;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, OptionVariable::kList);
    EXPECT_STREQ(list->name, "list");
    // The list's elements hang off its own list pointer, apart from the chain of options; a and b
    // are both kept as text.
    int elements = 0;
    for (OptionVariable* e = list->list; e; e = e->next, ++elements) EXPECT_EQ(e->kind, OptionVariable::kText);
    EXPECT_EQ(elements, 2);
    OptionVariable* temp = list->next;
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->kind, OptionVariable::kReal);
    EXPECT_DOUBLE_EQ(temp->real, 27.0);
    EXPECT_EQ(temp->next, nullptr);
    FreePlotList(plots);
}

// One refused file: a label for failure messages, the bytes, and the exact log text expected.
struct DamagedCase {
    const char* what;
    std::string file;
    std::string log;
};

// Every case must give null and exactly its own message. Many messages end in two line breaks
// because the quoted line still carries its own and the message adds another.
TEST(RawReader, DamagedFilesAreRefusedWithTheirMessage)
{
    const std::string tran2 = "0 time time\n1 1 voltage\n";
    // A valid header that calls for 2 x 2 = 4 values. Cases append a damaged body to it: the
    // binary one supplies three doubles, and a text one stops after the second point's time.
    const std::string head = RawHeader("Transient Analysis", "real", 2, 2, tran2);
    const DamagedCase cases[] = {
        {"unknown flag", "Plotname: T\nFlags: real bogus\n", "WARNING: Unknown flag bogus\n"},
        {"no variables", "Plotname: T\nNo. Variables: 0\n", "ERROR: No variables\n\n"},
        {"negative variables", "Plotname: T\nNo. Variables: -4\n", "ERROR: No variables\n\n"},
        {"no points", "Plotname: T\nNo. Points: 0\n", "ERROR: No points in line:\nNo. Points: 0\n\n"},
        {"option first", "option: a=1\n", "ERROR: Misplaced Option in line:\noption: a=1\n\n"},
        {"variables first", "Variables: 0 t time\n", "ERROR: No plot name given in line:\nVariables: 0 t time\n\n"},
        {"values first", "Values:\n", "ERROR: No plot name given in line:\n\n"},
        {"variable without type", RawHeader("T", "real", 2, 2, "0 time time\n1 onlyname\n"),
         "ERROR: Bad variable in line:\n1 onlyname\n\n"},
        {"bad minimum", RawHeader("T", "real", 1, 2, "0 time time min=abc\n"), "ERROR: Bad arg min=abc\n\n"},
        {"unknown option", RawHeader("T", "real", 1, 2, "0 time time shade=3\n"),
         "WARNING: Bad var param shade=3\n\n"},
        {"unknown scale", RawHeader("T", "real", 1, 1, "0 time time scale=nothing\n") + "Values:\n0 1\n",
         "ERROR: No such vector nothing\n\n"},
        {"text value missing", head + "Values:\n0 0 1\n1 1\n", "ERROR: Bad rawfile\n\n"},
        {"text value garbage", head + "Values:\n0 0 1\n1 x y\n", "ERROR: Bad rawfile\n\n"},
        {"binary cut short", head + "Binary:\n" + Doubles({0, 1, 2}), "ERROR: Bad rawfile\n\n"},
        {"dimensions line", "Plotname: T\nDimensions: 3\n", "ERROR: Load aborted. Unexpected line:\nDimensions: 3\n\n"},
        {"garbage", std::string("\x7f" "ELF\x02\x01", 6), std::string("ERROR: Load aborted. Unexpected line:\n\x7f" "ELF\x02\x01\n", 45)},
        {"huge point count", RawHeader("T", "real", 2, 999999999, tran2) + "Values:\n", "ERROR: Bad rawfile\n\n"},
        {"variable lines missing", RawHeader("T", "real", 50000, 1, "0 time time\n"), "ERROR: Bad rawfile\n\n"},
        {"header without values", head, "ERROR: Bad rawfile\n\n"},
        {"plot without values before the next", head + "Plotname: T2\n", "ERROR: Bad rawfile\n\n"},
        {"values twice", head + "Values:\n0 0 1\n1 1 2\nValues:\n", "ERROR: Bad rawfile\n\n"},
        {"overlong number", head + "Values:\n0 0 " + std::string(300, '1') + "\n", "ERROR: Bad rawfile\n\n"},
    };
    for (const DamagedCase& c : cases) {
        std::string log;
        ResultPlot* plots = ReadBytesAsRaw(c.file, &log);
        EXPECT_EQ(plots, nullptr) << c.what;
        FreePlotList(plots);
        // The garbage case compares only its start: the line is cut where fgets stops.
        if (std::string(c.what) == "garbage") {
            // Finding the text at position 0 means the log starts with it; the rest of the line is
            // not compared.
            EXPECT_EQ(log.rfind("ERROR: Load aborted. Unexpected line:\n", 0), 0u) << c.what;
        } else {
            EXPECT_EQ(log, c.log) << c.what;
        }
    }
}

// A null result leaves the caller nothing to free, so the plot already finished has to be released
// by the reader. The assertions show only the null and the message.
TEST(RawReader, ErrorAfterACompletePlotFreesItToo)
{
    const std::string op = "Plotname: Operating Point\nFlags: real\nNo. Variables: 1\nNo. Points: 1\n"
                           "Variables:\n0 1 voltage\nValues:\n0 1\n";
    std::string log;
    EXPECT_EQ(ReadBytesAsRaw(op + "Plotname: T\nFlags: real wrong\n", &log), nullptr);
    EXPECT_EQ(log, "WARNING: Unknown flag wrong\n");
}

TEST(RawReader, BinaryModeMessagesNameBinaryData)
{
    // After "Binary:" the argument of a message is "Binary Data".
    const std::string file = RawHeader("T", "real", 1, 1, "0 time time\n") + "Binary:\n" + Doubles({1}) +
                             "Bogus line\n";
    std::string log;
    EXPECT_EQ(ReadBytesAsRaw(file, &log), nullptr);
    // One line break here, unlike the doubled ones of text mode, because "Binary Data" is a fixed
    // text without a line end of its own.
    EXPECT_EQ(log, "ERROR: Load aborted. Unexpected line:\nBinary Data\n");
}

// A file that can't be opened is told apart from a damaged one only by the empty log; both give
// null.
TEST(RawReader, MissingFileGivesNullWithoutMessage)
{
    InstallScriptedSeam();
    const std::string dir = MakeScratchDir();
    const std::string logPath = ScratchPath(dir, "raw.txt");
    OpenRawLog(logPath.c_str());
    EXPECT_EQ(ReadRawFile(nullptr, ScratchPath(dir, "absent.raw").c_str(), 0), nullptr);
    CloseRawLog();
    EXPECT_EQ(ReadBytes(logPath), "");
}

// Does the helper's steps by hand, because the captions are recorded in the seam object and a
// reference to it is needed.
TEST(RawReader, ReadingCaptionNamesCountsAndKind)
{
    const std::string file = RawHeader("Transient Analysis", "real", 2, 2, "0 time time\n1 1 voltage\n") +
                             "Values:\n0 0 1\n1 1 2\n";
    std::string log;
    ScriptedSeam& seam = InstallScriptedSeam();
    const std::string raw = ScratchPath(MakeScratchDir(), "run.raw");
    WriteBytes(raw, file);
    ResultPlot* plots = ReadRawFile(nullptr, raw.c_str(), 0);
    ASSERT_NE(plots, nullptr);
    bool shown = false;
    // Any one matching caption is enough, since others may be shown around it. Points and
    // variables are both 2 here, so the text doesn't tell which number is which.
    for (const SeamCall& c : seam.CallsOf(SeamCall::kCaption)) shown |= c.text == "Reading 2 (x2) Transient data points...";
    EXPECT_TRUE(shown);
    FreePlotList(plots);
}

// The x values 0, 1, 4 are replaced by an even grid 0, 2, 4 over the same range. At 2, a third of
// the way from 1 to 4, y is 10 + 30 / 3 = 20.
TEST(Linearize, InterpolateVectorCases)
{
    const double x[] = {0, 1, 4};
    const double y[] = {0, 10, 40};
    double out[3] = {};
    EXPECT_EQ(InterpolateVector(x, y, out, 3, 3), 1);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0, 20, 40}));
    // Without y the grid itself is the output, which is how the scale vector can be resampled.
    EXPECT_EQ(InterpolateVector(x, nullptr, out, 3, 3), 1);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0, 2, 4}));
    // Missing x or output is refused with 0.
    EXPECT_EQ(InterpolateVector(nullptr, y, out, 3, 3), 0);
    EXPECT_EQ(InterpolateVector(x, y, nullptr, 3, 3), 0);
}

// The file holds two sweeps of 0 to 4 with five points each; y is 2x in the first and 2x + 1 in
// the second. Treated as one curve, the jump from 4 back to 0 would be interpolated across.
TEST(Linearize, DcPlotOfTwoSweepsKeepsItsSweeps)
{
    const std::string file = RawHeader("DC transfer characteristic", "real", 2, 10, "0 sweep voltage\n1 2 voltage\n") +
                             "Values:\n0 0 0\n1 1 2\n2 2 4\n3 3 6\n4 4 8\n5 0 1\n6 1 3\n7 2 5\n8 3 7\n9 4 9\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    LinearizePlot(plots, 10, 7);
    // Seven points were asked for, but both sweeps get the same number, so the result is 4 each
    // and 8 in all. Callers must use linearPoints, not the number they passed.
    EXPECT_EQ(plots->linearPoints, 8);
    ResultVector* sweep = plots->vectors;
    ResultVector* v2 = sweep->next;
    ASSERT_EQ(sweep->length, 8);
    ASSERT_EQ(v2->length, 8);
    EXPECT_EQ(std::vector<double>(sweep->realData, sweep->realData + 8),
              (std::vector<double>{0, 4.0 / 3, 8.0 / 3, 4, 0, 4.0 / 3, 8.0 / 3, 4}));
    // The step is 4/3, so index 1 is x = 4/3 in the first sweep with y = 8/3. Index 5 is the same
    // x in the second sweep and lies 1 higher.
    EXPECT_NEAR(v2->realData[1], 8.0 / 3, 1e-12);
    EXPECT_NEAR(v2->realData[5], 1 + 8.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(v2->realData[7], 9.0);
    FreePlotList(plots);
}

// Growing from 3 to 5 points over 0 to 4 gives a step of 1. Index 2 is x = 2, between (1, -1) and
// (4, -4), which interpolates to (2, -2).
TEST(Linearize, ComplexPlotResamplesBothParts)
{
    const std::string file = RawHeader("AC Analysis", "complex", 2, 3, "0 frequency frequency\n1 1 voltage\n") +
                             "Values:\n0 0,0 0,0\n1 1,0 1,-1\n2 4,0 4,-4\n";
    std::string log;
    ResultPlot* plots = ReadBytesAsRaw(file, &log);
    ASSERT_NE(plots, nullptr) << log;
    LinearizePlot(plots, 3, 5);
    EXPECT_EQ(plots->linearPoints, 5);
    ResultVector* v = plots->vectors->next;
    ASSERT_EQ(v->length, 5);
    EXPECT_DOUBLE_EQ(v->complexData[2].real, 2.0);
    EXPECT_DOUBLE_EQ(v->complexData[2].imag, -2.0);
    EXPECT_DOUBLE_EQ(plots->vectors->complexData[1].real, 1.0);
    FreePlotList(plots);
}

// With whole set, unit letters directly after the number are accepted, as in "5V", but text after
// a blank is not, as in "5 V". The suffixes meg and mil have to be told from m: 1meg is 1e6, 3mil
// is 3 x 25.4e-6 and 3m is 3e-3.
TEST(RawText, NumParseCases)
{
    struct Case {
        const char* text;
        int whole;
        int ok;
        double value;
    };
    const Case cases[] = {
        {"10pF", 0, 1, 10e-12}, {"2.2k", 1, 1, 2200}, {"1meg", 1, 1, 1e6}, {"3mil", 1, 1, 3 * 25.4e-6},
        {"1e-3", 1, 1, 1e-3},   {".5", 1, 1, 0.5},    {"-4.7u", 1, 1, -4.7e-6}, {"abc", 0, 0, 0},
        {".x", 0, 0, 0},        {"5V", 1, 1, 5},      {"5 V", 1, 0, 0},    {"1E+2", 1, 1, 100},
        {"2g", 1, 1, 2e9},      {"1t", 1, 1, 1e12},   {"7f", 1, 1, 7e-15}, {"3m", 1, 1, 3e-3},
    };
    for (const Case& c : cases) {
        // NumParse takes the address of the text pointer, so each case gets its own copy.
        const char* at = c.text;
        double v = 0;
        EXPECT_EQ(NumParse(&at, c.whole, &v), c.ok) << c.text;
        if (c.ok) {
            // The tolerance is relative, since the values run from 1e-15 to 1e12.
            EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-12) << c.text;
        }
    }
}

// A comma separates tokens except inside parentheses, so V(1,2) stays whole while "voltage," loses
// its comma.
TEST(RawText, TokensAndTypeLookups)
{
    const char* line = "  3  V(1,2)\tvoltage, grid=3";
    std::vector<std::string> tokens;
    // Each token is a separate allocation that the caller frees; null marks the end of the line.
    while (char* t = GetRawToken(&line)) {
        tokens.push_back(t);
        std::free(t);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"3", "V(1,2)", "voltage", "grid=3"}));
    EXPECT_EQ(ScanDecimal("41   "), 41);
    EXPECT_EQ(ScanDecimal("x1"), 0);
    // A number too large for an int stops at the largest int instead of wrapping round.
    EXPECT_EQ(ScanDecimal("99999999999999999999"), 2147483647);
    EXPECT_EQ(VectorTypeNumber("POWER"), kTypePower);
    EXPECT_EQ(VectorTypeNumber("none"), kTypeNoType);
    EXPECT_STREQ(VectorTypeAbbrev(kTypeFrequency), "Hz");
    // Numbers outside the table, on either side, give null, so callers have to check before using
    // the name as text.
    EXPECT_EQ(VectorTypeName(-1), nullptr);
    EXPECT_EQ(VectorTypeName(15), nullptr);
    EXPECT_EQ(VectorTypeName(128), nullptr);
}

}  // namespace
