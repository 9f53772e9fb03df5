#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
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
        ASSERT_TRUE(ParseZephranCommandLine(c.line, &args)) << c.line;
        EXPECT_EQ(args.netlistPath, c.netlist) << c.line;
        EXPECT_EQ(args.rawPath, c.raw) << c.line;
        EXPECT_EQ(args.scriptText, c.script) << c.line;
    }
    ZephranArgs args;
    EXPECT_FALSE(ParseZephranCommandLine("   ", &args));
    EXPECT_FALSE(ParseZephranCommandLine(nullptr, &args));
    EXPECT_EQ(WithExtension("C:\\a.b\\rc", ".ERR"), "C:\\a.b\\rc.ERR");
    EXPECT_EQ(WithExtension("C:\\x\\rc.RAW", ".$$$"), "C:\\x\\rc.$$$");
}

// A fake disk for includes, and a mapper that turns C:\ into /c/.
struct FakeFiles {
    std::map<std::string, std::string> files;
    PathMapper mapper = [](const std::string& w, std::string* u) {
        std::string p = "/c/" + w.substr(3);
        for (char& ch : p) {
            if (ch == '\\') ch = '/';
        }
        *u = p;
        return true;
    };
    FileReader reader = [this](const std::string& path, std::string* contents) {
        auto it = files.find(path);
        if (it == files.end()) return false;
        *contents = it->second;
        return true;
    };
    TranslatedNetlist Translate(const std::string& text) { return TranslateNetlist(text, "C:\\work", mapper, reader); }
};

TEST(ZephranNetlist, CommandsAreRefusedInAnyCaseAndPlace)
{
    struct Case {
        const char* what;
        std::string body;
        bool refused;
    };
    const Case cases[] = {
        {"control block", ".control\nrun\n.endc\n", true},
        {"upper case", ".CONTROL\n.ENDC\n", true},
        {"indented", "   .Control\n", true},
        {"shell", "shell touch X\n", true},
        {"shell upper", "SHELL rm -rf x\n", true},
        {"endc alone", ".endc\n", true},
        {"command comment", "*# shell touch X\n", true},
        {"node with the letters", "R1 shellfish controller 1k\nR2 my_shell 0 1k\n", false},
        {"model name", ".model control_amp d\n", false},
        {"comment mention", "* a .control block would be refused\n", false},
        {"shell word later", "R1 1 0 1k ; shell out\n", true},
        {"folder named like the command", "XU1 1 2 C:\\tmp\\build-shell\\amp\n", false},
        {"quoted path with the word", "XU1 1 2 \"C:\\my shell files\\amp\"\n", false},
    };
    for (const Case& c : cases) {
        FakeFiles disk;
        const TranslatedNetlist t = disk.Translate("Circuit: test\n" + c.body + ".end\n");
        EXPECT_EQ(t.refused, c.refused) << c.what;
        if (t.refused) {
            EXPECT_TRUE(t.text.empty()) << c.what;
        }
    }
}

TEST(ZephranNetlist, TitleMayHoldTheWordsButNotAScriptMark)
{
    FakeFiles disk;
    EXPECT_FALSE(disk.Translate("Circuit: C:\\shell\\.control ERROR_AMP.CKT\nR1 1 0 1k\n.end\n").refused);
    EXPECT_TRUE(disk.Translate("*ng_script\nshell ls\n").refused);
}

TEST(ZephranNetlist, IncludesAreCheckedThroughEveryLevel)
{
    FakeFiles disk;
    disk.files["C:\\work\\models.lib"] = ".model d1 d\n.include deeper.inc\n";
    disk.files["C:\\work\\deeper.inc"] = "* nothing\n.CONTROL\nshell touch X\n.endc\n";
    disk.files["C:\\lib\\clean.lib"] = ".model q1 npn\n";
    disk.files["C:\\work\\loop.inc"] = ".include loop.inc\n";
    const TranslatedNetlist bad = disk.Translate("Circuit: t\n.include models.lib\n.end\n");
    EXPECT_TRUE(bad.refused);
    EXPECT_NE(bad.refusal.find("deeper.inc"), std::string::npos);
    const TranslatedNetlist good = disk.Translate("Circuit: t\n.INCLUDE C:\\lib\\clean.lib\n.lib \"C:\\lib\\clean.lib\" tt\n.end\n");
    EXPECT_FALSE(good.refused);
    EXPECT_NE(good.text.find(".INCLUDE /c/lib/clean.lib\n"), std::string::npos) << good.text;
    EXPECT_NE(good.text.find(".lib \"/c/lib/clean.lib\" tt\n"), std::string::npos) << good.text;
    EXPECT_TRUE(disk.Translate("Circuit: t\n.inc loop.inc\n.end\n").refused);
}

TEST(ZephranNetlist, DialectIsMappedAndSteeringCommentsTakenOut)
{
    FakeFiles disk;
    const std::string netlist =
        "Circuit: C:\\a b\\rc.CKT\r\n"
        "A1 [1 ] [2 ] adc_mod\r\n"
        ".model adc_mod xadc\r\n"
        ".MODEL dac_mod XDAC\r\n"
        ".model dav_mod xdav\r\n"
        "V2 3 0 PWL file=C:\\data\\wave.txt\r\n"
        ".PROBE\r\n"
        ".PROBE V(1)\r\n"
        "*PLOT TRAN 0 5 A=V(2)|2 B=@r1[i]\r\n"
        "*BKGND=RGB 255 255 192\r\n"
        "*MONO\r\n"
        "*STOP-WHEN-DONE\r\n"
        "*BINARY RAW FILE\r\n"
        "* Selected Circuit Analyses :\r\n"
        ".TRAN 1u 1m\r\n"
        ".end\r\n";
    const TranslatedNetlist t = disk.Translate(netlist);
    ASSERT_FALSE(t.refused) << t.refusal;
    EXPECT_EQ(t.text,
              "Circuit: C:\\a b\\rc.CKT\n"
              "A1 [1 ] [2 ] adc_mod\n"
              ".model adc_mod adc_bridge(in_low=0.8 in_high=2.0)\n"
              ".model dac_mod dac_bridge(out_low=0.0 out_high=5.0)\n"
              ".model dav_mod dac_bridge(out_low=0.0 out_high=5.0)\n"
              "V2 3 0 PWL file=/c/data/wave.txt\n"
              ".PROBE V(1)\n"
              "* Selected Circuit Analyses :\n"
              ".TRAN 1u 1m\n"
              ".end\n");
    const SteeringOptions& s = t.steering;
    EXPECT_TRUE(s.binaryRaw);
    EXPECT_TRUE(s.mono);
    EXPECT_TRUE(s.stopWhenDone);
    ASSERT_TRUE(s.hasBackground);
    EXPECT_EQ(s.background[2], 192);
    ASSERT_EQ(s.plots.size(), 1u);
    EXPECT_EQ(s.plots[0].analysis, "TRAN");
    EXPECT_DOUBLE_EQ(s.plots[0].maximum, 5.0);
    ASSERT_EQ(s.plots[0].entries.size(), 2u);
    EXPECT_EQ(s.plots[0].entries[0].key, "A");
    EXPECT_EQ(s.plots[0].entries[0].vector, "V(2)");
    EXPECT_DOUBLE_EQ(s.plots[0].entries[0].third, 2.0);
    EXPECT_EQ(s.plots[0].entries[1].vector, "@r1[i]");
}

// The program's check of an error file: a line with the word "error" or
// "aborted" is an error, one with "warning" a warning.
void ProgramVerdict(const std::string& errText, bool* error, bool* warning)
{
    *error = *warning = false;
    size_t start = 0;
    while (start < errText.size()) {
        size_t end = errText.find('\n', start);
        if (end == std::string::npos) end = errText.size();
        const std::string line = errText.substr(start, end - start);
        if (FindWord("error", line.c_str()) >= 0 || FindWord("aborted", line.c_str()) >= 0) *error = true;
        if (FindWord("warning", line.c_str()) >= 0) *warning = true;
        start = end + 1;
    }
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
        const Diagnostics d = FilterNgspiceLog(c.log, c.status);
        EXPECT_EQ(d.error, c.error) << c.what;
        EXPECT_EQ(d.warning, c.warning) << c.what;
        bool error = false, warning = false;
        ProgramVerdict(d.errText, &error, &warning);
        EXPECT_EQ(error, c.error) << c.what << "\n" << d.errText;
        if (!c.error) {
            EXPECT_EQ(warning, c.warning) << c.what << "\n" << d.errText;
        }
        EXPECT_EQ(d.errText.find("Circuit:"), std::string::npos) << c.what;
    }
    const Diagnostics fatal = FilterNgspiceLog(cases[2].log, 1);
    EXPECT_NE(fatal.errText.find("    Undefined parameter [zz]\r\n"), std::string::npos) << fatal.errText;
    EXPECT_EQ(DefuseVerdictWords("ERROR_AMP xerror"), "E\xADRROR_AMP xerror");
}

TEST(ZephranRaw, VectorNamesAreMappedToTheProgramsNames)
{
    struct Case {
        const char* ngspice;
        const char* program;
    };
    const Case cases[] = {
        {"v(1)", "1"},          {"V(12)", "12"},          {"i(v1)", "v1#branch"}, {"i(@v1[i])", "@v1[i]"},
        {"@r1[p]", "@r1[p]"},   {"v(v-sweep)", "sweep"},  {"v(i-sweep)", "sweep"}, {"v-sweep", "sweep"},
        {"time", "time"},       {"frequency", "frequency"}, {"v(out)", "V(out)"}, {"v(1,2)", "V(1,2)"},
        {"i(@d1[id])", "@d1[id]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramVectorName(c.ngspice), c.program) << c.ngspice;
}

const char kNgspiceText[] =
    "Title: rc\nDate: Sat Dec 19\nPlotname: AC Analysis\nFlags: complex\nNo. Variables: 3\nNo. Points: 2      \n"
    "Variables:\n\t0\tfrequency\tfrequency\tgrid=3\n\t1\tv(2)\tvoltage\n\t2\ti(v1)\tcurrent\nValues:\n"
    "0\t\t1.0e+01,1.4e-178\n\t9.0e-01,-3.0e-01\n\t1.0e-03,2.0e-03\n"
    "1\t\t1.0e+02,0.0e+00\n\t5.0e-01,-5.0e-01\n\t3.0e-03,4.0e-03\n"
    "Title: rc\nDate: Sat Dec 19\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\nNo. Points: 3\n"
    "Variables:\n\t0\ttime\ttime\n\t1\tv(2)\tvoltage\nValues:\n0\t0\n\t0\n1\t1e-3\n\t0.632\n2\t2e-3\n\t0.865\n";

ResultPlot* ReadBack(const std::string& raw, std::string* log)
{
    InstallScriptedSeam();
    const std::string dir = MakeScratchDir();
    const std::string path = ScratchPath(dir, "rc.RAW");
    const std::string logPath = ScratchPath(dir, "raw.txt");
    WriteBytes(path, raw);
    OpenRawLog(logPath.c_str());
    ResultPlot* plots = ReadRawFile(nullptr, path.c_str(), 0);
    CloseRawLog();
    *log = ReadBytes(logPath);
    return plots;
}

ResultVector* Named(ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot->vectors; v; v = v->next) {
        if (std::string(v->name) == name) return v;
    }
    return nullptr;
}

TEST(ZephranRaw, NgspiceOutputReadsBackThroughTheProgramsReader)
{
    std::vector<NgPlot> plots;
    std::string error;
    ASSERT_TRUE(ReadNgspiceRaw(kNgspiceText, &plots, &error)) << error;
    ASSERT_EQ(plots.size(), 2u);
    for (bool binary : {false, true}) {
        const std::string raw = WriteProgramRaw(plots, binary);
        // The AC plot has a current: it stays text even in a binary file.
        EXPECT_NE(raw.find("Values:\n"), std::string::npos);
        EXPECT_EQ(raw.find("Binary:\n") != std::string::npos, binary);
        std::string log;
        ResultPlot* read = ReadBack(raw, &log);
        ASSERT_NE(read, nullptr) << log;
        ResultPlot* tran = read;
        ResultPlot* ac = read->next;
        ASSERT_NE(ac, nullptr);
        EXPECT_STREQ(tran->name, "Transient Analysis");
        EXPECT_DOUBLE_EQ(Named(tran, "V(2)")->realData[1], 0.632);
        EXPECT_EQ(ac->vectors->gridKind, 3);
        EXPECT_EQ(ac->vectors->complexData[0].imag, 0.0);
        ResultVector* current = Named(ac, "v1#branch");
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->type, 4);
        EXPECT_DOUBLE_EQ(current->complexData[1].imag, 4e-3);
        EXPECT_DOUBLE_EQ(Named(ac, "V(2)")->complexData[1].real, 0.5);
        FreePlotList(read);
    }
}

TEST(ZephranRaw, NgspiceBinaryComplexCarriesTwoDoublesPerVector)
{
    std::string file = "Title: t\nDate: d\nPlotname: AC Analysis\nFlags: complex\nNo. Variables: 2\nNo. Points: 1\n"
                       "Variables:\n\t0\tfrequency\tfrequency\n\t1\tv(1)\tvoltage\nBinary:\n";
    for (double d : {10.0, 0.0, 0.25, -0.75}) file.append(reinterpret_cast<const char*>(&d), 8);
    std::vector<NgPlot> plots;
    std::string error;
    ASSERT_TRUE(ReadNgspiceRaw(file, &plots, &error)) << error;
    const std::string raw = WriteProgramRaw(plots, true);
    EXPECT_NE(raw.find("Binary:\n"), std::string::npos);
    std::string log;
    ResultPlot* read = ReadBack(raw, &log);
    ASSERT_NE(read, nullptr) << log;
    EXPECT_DOUBLE_EQ(Named(read, "V(1)")->complexData[0].imag, -0.75);
    FreePlotList(read);
    ASSERT_FALSE(ReadNgspiceRaw(file.substr(0, file.size() - 4), &plots, &error));
    EXPECT_FALSE(ReadNgspiceRaw("Plotname: x\nNo. Variables: 1\nNo. Points: 999999999\nVariables:\n0 t time\nValues:\n",
                                &plots, &error));
    EXPECT_FALSE(ReadNgspiceRaw("garbage\n", &plots, &error));
}

TEST(ZephranSideFile, TestPointsGetTheRangeOfTheRun)
{
    std::vector<NgPlot> plots;
    std::string error;
    ASSERT_TRUE(ReadNgspiceRaw(kNgspiceText, &plots, &error)) << error;
    SteeringOptions s;
    s.plots.push_back({"TRAN", 0, 1, {{"A", "V(2)", 0}, {"B", "V(99)", 0}}});
    s.plots.push_back({"AC(dB)", -40, 0, {{"C", "V(2)", 3}}});
    EXPECT_EQ(MakeSideFile(s, plots), "*TRAN 0 0.865 0 A\r\n*AC(dB) -3.0103 -0.457575 3 C\r\n");
    EXPECT_EQ(MakeSideFile(SteeringOptions(), plots), "");
}

TEST(ZephranShell, ArgumentsAreQuotedOrRefused)
{
    struct Case {
        const char* word;
        bool ok;
        const char* quoted;
    };
    const Case cases[] = {
        {"/tmp/a b/rc.NET", true, "'/tmp/a b/rc.NET'"}, {"/tmp/$(touch X)", true, "'/tmp/$(touch X)'"},
        {"/tmp/it's", false, ""},  {"/tmp/a\nb", false, ""}, {"/tmp/a\"b", false, ""},
        {"/tmp/a\\b", false, ""},  {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string q;
        EXPECT_EQ(ShellQuote(c.word, &q), c.ok) << c.word;
        if (c.ok) {
            EXPECT_EQ(q, c.quoted);
        }
    }
    NgspiceRun run{"/usr/bin/ngspice", "/w d", "/w d/x.ZCIR", "/w d/x.ZRAW", "/w d/x.SIM", "/w d/x.ZSTA", "/w d/x.ZEND"};
    std::string line;
    ASSERT_TRUE(BuildShellCommandLine(run, &line));
    EXPECT_EQ(line,
              "/bin/sh -c \"cd '/w d' && SPICE_ASCIIRAWFILE=1 '/usr/bin/ngspice' -b -n -r '/w d/x.ZRAW' '/w d/x.ZCIR' "
              "</dev/null >'/w d/x.SIM' 2>&1; echo $? >'/w d/x.ZSTA' && mv -f '/w d/x.ZSTA' '/w d/x.ZEND'\"");
    run.netlist = "/w/it's.ZCIR";
    EXPECT_FALSE(BuildShellCommandLine(run, &line));
}

}  // namespace
