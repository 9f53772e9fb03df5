/*
 * Tests the parts of ZEPHRAN in memory and scratch files, without starting ngspice: command line,
 * log filter, raw file copy, side file and shell quoting. What ZEPHRAN writes is judged by the
 * program that reads it: ProgramVerdict applies the program's word check to filtered logs, and
 * ReadBack passes copied raw files to the program's own reader. The raw file tests share two
 * sample inputs, one in text and one header that the tests complete with binary rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/zephran/memory_copy.h"
#include "zephran/command_line.h"
#include "zephran/diagnostics.h"
#include "zephran/netlist_translate.h"
#include "zephran/ngspice_raw.h"
#include "zephran/shell_command.h"
#include "zephran/side_file.h"

namespace {

TEST(ZephranCommandLine, QuotedBareAndScriptForms)
{
    struct Case {
        const char* line;
        const char* netlist;
        const char* raw;
        const char* script;
    };
    const Case cases[] = {
        {"\"C:\\a b\\rc.NET\" \"C:\\a b\\rc.RAW\"", "C:\\a b\\rc.NET", "C:\\a b\\rc.RAW", ""},
        {"C:\\a b\\rc.NET C:\\a b\\rc.RAW", "C:\\a b\\rc.NET", "C:\\a b\\rc.RAW", ""},
        {"  c:\\x\\rc.net   c:\\x\\rc.raw  ", "c:\\x\\rc.net", "c:\\x\\rc.raw", ""},
        {"C:\\a b\\rc.NET C:\\a b\\rc.RAW :fast run", "C:\\a b\\rc.NET", "C:\\a b\\rc.RAW", "fast run"},
        {"\"C:\\a b\\rc.NET\" \"C:\\a b\\rc.RAW\" :fast", "C:\\a b\\rc.NET", "C:\\a b\\rc.RAW", "fast"},
        {"C:\\my .NET files\\rc.NET C:\\a\\rc.RAW", "C:\\my .NET files\\rc.NET", "C:\\a\\rc.RAW", ""},
        {"C:\\s d\\deck.cir C:\\s d\\deck.RAW", "C:\\s d\\deck.cir", "C:\\s d\\deck.RAW", ""},
        {"\"C:\\q\\x.NET\" C:\\r s\\x.RAW", "C:\\q\\x.NET", "C:\\r s\\x.RAW", ""},
        {"C:\\only\\x.NET", "C:\\only\\x.NET", "C:\\only\\x.RAW", ""},
    };
    for (const Case& c : cases) {
        ZephranArgs args;
        // A failed parse ends the test, since the fields compared below would mean nothing.
        ASSERT_TRUE(ParseZephranCommandLine(c.line, &args)) << c.line;
        EXPECT_EQ(args.netlistPath, c.netlist) << c.line;
        EXPECT_EQ(args.rawPath, c.raw) << c.line;
        EXPECT_EQ(args.scriptText, c.script) << c.line;
    }
    ZephranArgs args;
    EXPECT_FALSE(ParseZephranCommandLine("   ", &args));
    EXPECT_FALSE(ParseZephranCommandLine(nullptr, &args));
    // The dot in "a.b" belongs to a folder, so the extension is added; in "rc.RAW" it belongs to
    // the file name, so the old extension is replaced.
    EXPECT_EQ(WithExtension("C:\\a.b\\rc", ".ERR"), "C:\\a.b\\rc.ERR");
    EXPECT_EQ(WithExtension("C:\\x\\rc.RAW", ".$$$"), "C:\\x\\rc.$$$");
}

// The program's check of an error file: a line with the word "error" or
// "aborted" is an error, one with "warning" a warning.
void ProgramVerdict(const std::string& errText, bool* error, bool* warning)
{
    *error = *warning = false;
    size_t start = 0;
    while (start < errText.size()) {
        size_t end = errText.find('\n', start);
        // The last line counts even when no newline ends it.
        if (end == std::string::npos) end = errText.size();
        const std::string line = errText.substr(start, end - start);
        // Position 0 is a hit as well, so the test is for 0 or more: a line may begin with the
        // word.
        if (FindWord("error", line.c_str()) >= 0 || FindWord("aborted", line.c_str()) >= 0) *error = true;
        if (FindWord("warning", line.c_str()) >= 0) *warning = true;
        start = end + 1;
    }
}

// Leaves the log's numbers as they are, for cases that do not test the renumbering.
std::string SameLine(int line)
{
    return std::to_string(line);
}

TEST(ZephranDiagnostics, OnlyRealDiagnosticsReachTheErrorFile)
{
    struct Case {
        const char* what;
        std::string log;
        int status;
        bool error;
        bool warning;
    };
    // Text and exit status can each make an error: "timestep" exits with 0 but reports an aborted
    // run, while "silent failure" says nothing and exits with 3. Names such as error_amp must
    // cause neither verdict.
    const Case cases[] = {
        {"clean run of ERROR_AMP",
         "\nNote: No compatibility mode selected!\n\n\nCircuit: error_amp warning aborted\n\nDoing analysis at TEMP = 27\n"
         "No. of Data Rows : 526\n",
         0, false, false},
        {"unknown subcircuit",
         "warning, can't find model 'nomodel' from line\n    q1 1 2 0 nomodel\nError: unknown subckt: x1 1 2 nosub\n"
         "    Simulation interrupted due to error!\n\nError: there aren't any circuits loaded.\n",
         1, true, true},
        {"fatal parameter",
         "Netlist line no. 4:\nUndefined parameter [zz]\nNetlist line no. 4:\nCannot compute substitute\n\n"
         "ERROR: fatal error in ngspice, exit(1)\n",
         1, true, false},
        {"timestep", "doAnalyses: TRAN:  Timestep too small; time = 1e-9\ntran simulation(s) aborted\n", 0, true, false},
        {"warning naming ERROR_AMP", "Warning: model error_amp: parameter aborted_x ignored\n", 0, false, true},
        {"silent failure", "\nCircuit: x\n", 3, true, false},
    };
    for (const Case& c : cases) {
        const Diagnostics d = FilterNgspiceLog(c.log, c.status, SameLine);
        EXPECT_EQ(d.error, c.error) << c.what;
        EXPECT_EQ(d.warning, c.warning) << c.what;
        bool error = false, warning = false;
        // The filter's own flags are not enough, because the program sees only the text. The text
        // must lead its word check to the same verdict.
        ProgramVerdict(d.errText, &error, &warning);
        EXPECT_EQ(error, c.error) << c.what << "\n" << d.errText;
        // For a run that failed, the text's warning verdict is not compared; the filter's warning
        // flag was already checked above.
        if (!c.error) {
            EXPECT_EQ(warning, c.warning) << c.what << "\n" << d.errText;
        }
        // The echoed title must not get through, since a title can hold verdict words, as in
        // "error_amp warning aborted".
        EXPECT_EQ(d.errText.find("Circuit:"), std::string::npos) << c.what;
    }
    // This takes "fatal parameter" by its index, so a case put before it would change what is
    // tested here.
    const Diagnostics fatal = FilterNgspiceLog(cases[2].log, 1, SameLine);
    EXPECT_NE(fatal.errText.find("    Undefined parameter [zz]\r\n"), std::string::npos) << fatal.errText;
    // A byte 0xAD after the first letter breaks up the word in ERROR_AMP. In xerror the word does
    // not start at a word's beginning, so nothing is changed.
    EXPECT_EQ(DefuseVerdictWords("ERROR_AMP xerror"), "E\xADRROR_AMP xerror");
}

// Lines 8 and 9 of the deck are lines 5 and 6 of the netlist, the second
// in an included file.
std::string NetlistLine(int line)
{
    if (line == 8) return "5";
    if (line == 9) return "6 (line 2 of C:\\m\\amp.lib)";
    // A number other than 8 and 9 comes back marked with "?", so a lookup that should not happen
    // shows in the compared text.
    return "?" + std::to_string(line);
}

TEST(ZephranDiagnostics, ReasonsStayAndLinesAreTheNetlists)
{
    const std::string log =
        "Warning: Model issue on line 8 :\n"
        "  .model m1 nmos level=99 ...\n"
        "Only MOS device levels 1-6,8-10,14,49,54-58,60,68,73 are supported in this binary\n"
        "Error on line 9 or its substitute:\n"
        "  m1 1 1 0 0 m1\n"
        "could not find a valid modelname\n"
        "    Simulation interrupted due to error!\n"
        "Note: No \".plot\", \".print\", or \".fourier\" lines; no simulations run\n";
    const Diagnostics d = FilterNgspiceLog(log, 1, NetlistLine);
    // The whole text is compared, so order and layout count too. Severity words become lower case
    // with a colon, reason lines get four blanks whatever their indent was, and lines end in CR
    // LF. The interruption becomes an error of its own, and the closing note is dropped.
    EXPECT_EQ(d.errText,
              "warning: Model issue on line 5 :\r\n"
              "    .model m1 nmos level=99 ...\r\n"
              "    Only MOS device levels 1-6,8-10,14,49,54-58,60,68,73 are supported in this binary\r\n"
              "error: on line 6 (line 2 of C:\\m\\amp.lib) or its substitute:\r\n"
              "    m1 1 1 0 0 m1\r\n"
              "    could not find a valid modelname\r\n"
              "error: Simulation interrupted due to error!\r\n");
    struct Case {
        const char* text;
        const char* renamed;
    };
    const Case cases[] = {
        {"Netlist line no. 8:", "Netlist line no. 5:"},
        {"Error: line 9, missing .ends", "Error: line 6 (line 2 of C:\\m\\amp.lib), missing .ends"},
        {"Netlist line no. 8, new internal line no. 20:", "Netlist line no. 5, new internal line no. 20:"},
        {"Check .ends in line number 8", "Check .ends in line number 5"},
        {"LINE 8 and line 9", "LINE 5 and line 6 (line 2 of C:\\m\\amp.lib)"},
        {"pipeline 8, line 8x, line 12345678901, line", "pipeline 8, line 8x, line 12345678901, line"},
    };
    for (const Case& c : cases) EXPECT_EQ(RenameLineNumbers(c.text, NetlistLine), c.renamed);
}

TEST(ZephranRaw, VectorNamesAreMappedToTheProgramsNames)
{
    struct Case {
        const char* ngspice;
        const char* program;
    };
    // A node with a number loses its v( ), while a named node or a pair of nodes keeps it with a
    // capital V. A source's current becomes a #branch name, and device values starting with @ lose
    // only the i( ) around them.
    const Case cases[] = {
        {"v(1)", "1"},          {"V(12)", "12"},          {"i(v1)", "v1#branch"}, {"i(@v1[i])", "@v1[i]"},
        {"@r1[p]", "@r1[p]"},   {"v(v-sweep)", "sweep"},  {"v(i-sweep)", "sweep"}, {"v-sweep", "sweep"},
        {"time", "time"},       {"frequency", "frequency"}, {"v(out)", "V(out)"}, {"v(1,2)", "V(1,2)"},
        {"i(@d1[id])", "@d1[id]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramVectorName(c.ngspice), c.program) << c.ngspice;
}

// Two plots that differ in what matters to the copy: a complex one with a current and a real one
// with a voltage alone. The first scale value has a stray imaginary part of 1.4e-178, and one
// point count is followed by blanks, both of which the copy has to cope with.
const char kNgspiceText[] =
    "Title: rc\nDate: Sat Dec 19\nPlotname: AC Analysis\nFlags: complex\nNo. Variables: 3\nNo. Points: 2      \n"
    "Variables:\n\t0\tfrequency\tfrequency\tgrid=3\n\t1\tv(2)\tvoltage\n\t2\ti(v1)\tcurrent\nValues:\n"
    "0\t\t1.0e+01,1.4e-178\n\t9.0e-01,-3.0e-01\n\t1.0e-03,2.0e-03\n"
    "1\t\t1.0e+02,0.0e+00\n\t5.0e-01,-5.0e-01\n\t3.0e-03,4.0e-03\n"
    "Title: rc\nDate: Sat Dec 19\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\nNo. Points: 3\n"
    "Variables:\n\t0\ttime\ttime\n\t1\tv(2)\tvoltage\nValues:\n0\t0\n\t0\n1\t1e-3\n\t0.632\n2\t2e-3\n\t0.865\n";

// The caller owns the plots returned and frees them with FreePlotList. The log goes back
// separately, so that a failed read can be explained in the test's message.
ResultPlot* ReadBack(const std::string& raw, std::string* log)
{
    InstallScriptedSeam();
    const std::string dir = MakeScratchDir();
    const std::string path = ScratchPath(dir, "rc.RAW");
    const std::string logPath = ScratchPath(dir, "raw.txt");
    WriteBytes(path, raw);
    OpenRawLog(logPath.c_str());
    ResultPlot* plots = ReadRawFile(nullptr, path.c_str(), 0);
    // The log is closed before it is read back, so that no text is still waiting to be written.
    CloseRawLog();
    *log = ReadBytes(logPath);
    return plots;
}

// Null when no vector has exactly this name. Case counts, so a name that was not mapped as
// expected is not found.
ResultVector* Named(ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        if (std::string(v->name) == name) return v;
    }
    return nullptr;
}

// After a failed copy the test goes on with whatever was written up to then.
std::string Copied(const std::string& bytes, bool binary, size_t pieceSize = 1 << 20)
{
    std::string out;
    RawCopy result;
    EXPECT_TRUE(CopyFromMemory(bytes, binary, nullptr, &out, &result, pieceSize)) << result.error;
    return out;
}

// Appends the eight bytes of each double as they lie in memory, the form in which the binary
// samples hold their values.
void AddDoubles(std::string* file, std::initializer_list<double> values)
{
    for (double d : values) file->append(reinterpret_cast<const char*>(&d), 8);
}

TEST(ZephranRaw, NgspiceOutputReadsBackThroughTheProgramsReader)
{
    for (bool binary : {false, true}) {
        const std::string raw = Copied(kNgspiceText, binary);
        // The AC plot has a current: it stays text even in a binary file.
        EXPECT_NE(raw.find("Values:\n"), std::string::npos);
        EXPECT_EQ(raw.find("Binary:\n") != std::string::npos, binary);
        std::string log;
        ResultPlot* read = ReadBack(raw, &log);
        ASSERT_NE(read, nullptr) << log;
        // The reader returns the plots in reverse: the transient plot, last in the file, comes
        // first, and the AC plot follows it.
        ResultPlot* tran = read;
        ResultPlot* ac = read->next;
        ASSERT_NE(ac, nullptr);
        EXPECT_STREQ(tran->name, "Transient Analysis");
        // The copy writes this node as a bare 2, and the reader gives it back as V(2).
        EXPECT_DOUBLE_EQ(Named(tran, "V(2)")->realData[1], 0.632);
        EXPECT_EQ(ac->vectors->gridKind, 3);
        // The input had 1.4e-178 here; the comparison is exact, so even so small a rest would
        // fail.
        EXPECT_EQ(ac->vectors->complexData[0].imag, 0.0);
        ResultVector* current = Named(ac, "v1#branch");
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->type, 4);
        EXPECT_DOUBLE_EQ(current->complexData[1].imag, 4e-3);
        EXPECT_DOUBLE_EQ(Named(ac, "V(2)")->complexData[1].real, 0.5);
        FreePlotList(read);
    }
}

// Three variables at four points, so a complete file needs twelve doubles, or 96 bytes, after this
// header. Each test adds its own.
const char kBinaryHead[] =
    "Title: t\nDate: d\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 3\nNo. Points: 4\n"
    "Command: version 39\nVariables:\n\t0\ttime\ttime\n\t1\tv(1)\tvoltage\n\t2\ti(v1)\tcurrent\nBinary:\n";

TEST(ZephranRaw, BinaryRowsGoThroughUnchangedInPiecesOfAnySize)
{
    std::string file = kBinaryHead;
    const size_t dataStart = file.size();
    AddDoubles(&file, {0.0, 1.0, -1e-3, 1e-3, 0.5, -5e-4, 2e-3, 0.25, -2.5e-4, 3e-3, 0.125, 1.0 / 3.0});
    const std::string data = file.substr(dataStart);
    const std::string whole = Copied(file, true);
    // The 8 is the length of "Binary:\n"; what follows must equal the input byte for byte.
    EXPECT_EQ(whole.substr(whole.find("Binary:\n") + 8), data);
    EXPECT_NE(whole.find("\t1\t1\tvoltage\n\t2\tv1#branch\tcurrent\n"), std::string::npos) << whole;
    // Pieces of 1, 3 and 7 bytes cut through header lines and through single doubles. A piece of
    // 64 holds whole doubles but can end inside a row, which is 24 bytes long.
    for (size_t piece : {1, 3, 7, 64}) {
        EXPECT_EQ(Copied(file, true, piece), whole) << piece;
    }
    // As text, the same numbers reach the program's reader.
    std::string log;
    ResultPlot* read = ReadBack(Copied(file, false, 5), &log);
    ASSERT_NE(read, nullptr) << log;
    EXPECT_DOUBLE_EQ(Named(read, "V(1)")->realData[3], 0.125);
    // One third has no finite decimal form, so this shows that the text carries enough digits to
    // give the double back.
    EXPECT_DOUBLE_EQ(Named(read, "v1#branch")->realData[3], 1.0 / 3.0);
    FreePlotList(read);
}

TEST(ZephranRaw, NgspiceBinaryComplexCarriesTwoDoublesPerVector)
{
    std::string file = "Title: t\nDate: d\nPlotname: AC Analysis\nFlags: complex\nNo. Variables: 2\nNo. Points: 1\n"
                       "Variables:\n\t0\tfrequency\tfrequency\n\t1\tv(1)\tvoltage\nBinary:\n";
    // Each value is a real and an imaginary part: the frequency 10 + 0i, then the voltage 0.25 -
    // 0.75i.
    AddDoubles(&file, {10.0, 0.0, 0.25, -0.75});
    const std::string raw = Copied(file, true);
    // Being complex does not force a plot into text: without a current this one stays binary,
    // unlike the AC plot of the text sample.
    EXPECT_NE(raw.find("Binary:\n"), std::string::npos);
    std::string log;
    ResultPlot* read = ReadBack(raw, &log);
    ASSERT_NE(read, nullptr) << log;
    EXPECT_DOUBLE_EQ(Named(read, "V(1)")->complexData[0].imag, -0.75);
    FreePlotList(read);
}

TEST(ZephranRaw, DamagedFilesAndFailedWritesAreReported)
{
    std::string cut = kBinaryHead;
    // Four doubles are one row and a third of the next, where the header promises four rows.
    AddDoubles(&cut, {0.0, 1.0, 2.0, 3.0});
    struct Case {
        std::string bytes;
        const char* error;
    };
    // Each case breaks off or goes wrong at a different stage, from the first line to the values.
    // The header with 999999999 points has no values at all and must end in an error where the
    // data ends.
    const Case cases[] = {
        {cut, "the binary values are cut off"},
        {"Plotname: x\nNo. Variables: 1\nNo. Points: 999999999\nVariables:\n0 t time\nValues:\n", "the values end"},
        {"garbage\n", "unexpected line"},
        {"Plotname: x\nNo. Variables: 2\nNo. Points: 1\nVariables:\n0 t time\n", "the variable lines are cut off"},
        {"Plotname: x\nNo. Variables: 1\nNo. Points: 1\nVariables:\n0 t time\nValues:\n0 abc\n", "no number"},
        {"Plotname: x\nNo. Variables: 1\nNo. Points: 1\nVariables:\n0 t time\n", "the last plot has no values"},
    };
    for (const Case& c : cases) {
        std::string out;
        RawCopy result;
        EXPECT_FALSE(CopyFromMemory(c.bytes, true, nullptr, &out, &result)) << c.error;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    const ByteReader read = [](char* buffer, size_t size) {
        static const std::string text = kNgspiceText;
        // The position is static and outlives the call, so this reader delivers the text once and
        // then reports its end with 0.
        static size_t at = 0;
        const size_t n = std::min(size, text.size() - at);
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return n;
    };
    RawCopy result;
    // The input is sound and the writer refuses, so writeFailed must tell this failure from a
    // damaged file.
    EXPECT_FALSE(CopyNgspiceRaw(read, [](const char*, size_t) { return false; }, false, nullptr, &result));
    EXPECT_TRUE(result.writeFailed);
}

TEST(ZephranSideFile, TestPointsGetTheRangeOfTheRun)
{
    SteeringOptions s;
    s.plots.push_back({"TRAN", 0, 1, {{"A", "V(2)", 0}, {"B", "V(99)", 0}}});
    s.plots.push_back({"AC(dB)", -40, 0, {{"C", "V(2)", 3}}});
    s.plots.push_back({"NOISE", 0, 1, {{"D", "V(2)", 0}}});
    for (bool binary : {false, true}) {
        // The copy records the ranges in the watches, so each round starts with new ones.
        std::vector<RangeWatch> watches = TestPointWatches(s);
        // One watch for each test point: two for TRAN and one each for AC(dB) and NOISE.
        ASSERT_EQ(watches.size(), 4u);
        std::string out;
        RawCopy result;
        ASSERT_TRUE(CopyFromMemory(kNgspiceText, binary, &watches, &out, &result, 11)) << result.error;
        EXPECT_EQ(result.plots, 2);
        // B names a vector the file does not have and D a plot it does not have, so neither gets a
        // line. The AC range is in decibels: 0.5 - 0.5i has the squared magnitude 0.5, and 10
        // log10(0.5) is -3.0103; 0.9 - 0.3i has 0.9, which gives -0.457575.
        EXPECT_EQ(MakeSideFile(s, watches), "*TRAN 0 0.865 0 A\r\n*AC(dB) -3.0103 -0.457575 3 C\r\n");
    }
    EXPECT_EQ(MakeSideFile(SteeringOptions(), {}), "");
}

TEST(ZephranShell, ApostrophesAndEveryOtherLetterAreQuoted)
{
    EXPECT_EQ(ShellQuote("/tmp/a b/rc.NET"), "'/tmp/a b/rc.NET'");
    // Inside single quotes the shell expands nothing, so the command substitution stays plain
    // text.
    EXPECT_EQ(ShellQuote("/tmp/$(touch X)"), "'/tmp/$(touch X)'");
    // A single-quoted string cannot hold an apostrophe, so the quotes are closed, an escaped
    // apostrophe is added and they are opened again.
    EXPECT_EQ(ShellQuote("/tmp/l'\xC3\xA9t\xC3\xA9"), "'/tmp/l'\\''\xC3\xA9t\xC3\xA9'");
    const std::string line = WrapperCommandLine("/w/l'\xC3\xA9t\xC3\xA9 100%/x.ZSH");
    // The command line must be plain ASCII, whatever letters the path has.
    for (char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << line;
    // printf rebuilds the path from octal codes: \047 is the apostrophe, \303\251 the two bytes of
    // the accented letter and \040 the blank. The percent sign has to be \045, since printf would
    // take it as the start of a format.
    EXPECT_EQ(line,
              "/bin/sh -c \"exec /bin/sh \\\"$(printf '/w/l\\047\\303\\251t\\303\\251\\040100\\045/x.ZSH')\\\"\"");
}

}  // namespace
