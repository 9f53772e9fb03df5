// ZEPHRAN end to end under Wine: a hidden main frame of class "ZORFERQUILL"
// receives the completion, ngspice runs on an RC low-pass (R 1k, C 1u), and
// the program's raw reader reads the results back. Hostile netlists run
// nothing, legitimate ones give what ngspice gives on them directly, and a
// run that hangs, crashes or cannot start says so at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "resources/resource_ids.h"
#include "tests/support/frame_stand_in_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/zephran/deck_tables.h"
#include "tests/zephran/raw_compare.h"
#include "zephran/wine_run_win.h"

namespace {

constexpr DWORD kCompletionWaitMs = 120000;
constexpr DWORD kAfterCompletionMs = 500;

// FQ_ZEPHRAN_EXE is a Linux path; Wine shows the Linux root as Z:.
std::string ZephranPath() { return WindowsPath(std::string("Z:") + FQ_ZEPHRAN_EXE); }

// Starts ZEPHRAN with the arguments and collects the completions the
// stand-in frame receives.
std::vector<WPARAM> RunZephran(const std::string& arguments)
{
    // The tests compare the whole list with one of a single element, so a missing completion and a
    // repeated one both fail.
    return RunAndCollectCompletions(ZephranPath(), arguments, IDM_SIM_NO_RESULTS, IDM_SIM_RESULTS, kCompletionWaitMs,
                                    kAfterCompletionMs);
}

// Nothing is escaped, as a Windows file name cannot hold a double quote.
std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// A folder with blanks in its name, and the circuit's files in it.
struct Circuit {
    std::string dir, net, raw, err;
    explicit Circuit(const std::string& body)
    {
        // Each circuit gets a scratch folder of its own, so results of one test cannot pass for
        // those of another.
        dir = ScratchPath(MakeScratchDir(), "rc low pass");
        std::filesystem::create_directories(dir);
        net = ScratchPath(dir, "rc filter.NET");
        // The raw and error files are only named here, not created: several tests check that no
        // raw file appears.
        raw = ScratchPath(dir, "rc filter.RAW");
        err = ScratchPath(dir, "rc filter.ERR");
        WriteBytes(net, body);
    }
};

// The tests add the analysis and .end. The pulse rises in 1 ns and stays up for 1 s, so a run of 5
// ms sees a plain step. R times C is 1 ms, and the AC magnitude of 1 makes the output's magnitude
// the gain itself.
const char kRcCircuit[] =
    "Circuit: rc filter\r\n"
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2) AC 1\r\n"
    "R1 1 2 1k\r\n"
    "C1 2 0 1u\r\n"
    ".PROBE\r\n";

// The caller owns the list and releases it with FreePlotList. The seam is installed before the
// reader is called.
ResultPlot* ReadResults(const std::string& raw)
{
    InstallScriptedSeam();
    ResultPlot* plots = ReadRawFile(nullptr, raw.c_str(), 0);
    return plots;
}

// The name must match exactly, capitals included; an empty list gives null.
ResultPlot* PlotNamed(ResultPlot* plots, const char* name)
{
    for (ResultPlot* p = plots; p; p = p->next) {
        if (std::string(p->name) == name) return p;
    }
    return nullptr;
}

// A null plot gives null, so a call can take PlotNamed's result unchecked and one assertion on the
// vector covers both. Case is ignored: "V(2)" also finds "v(2)".
ResultVector* VectorNamed(ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next) {
        if (_stricmp(v->name, name) == 0) return v;
    }
    return nullptr;
}

TEST(ZephranRun, TransientAtOneTimeConstantIs63Percent)
{
    // The run covers five time constants, and the last value of .TRAN holds the steps to 10 us,
    // fine enough for straight lines between samples.
    Circuit c(std::string(kRcCircuit) + "*BINARY RAW FILE\r\n*PLOT TRAN 0 1 A=V(2)\r\n.TRAN 10u 5m 0 10u\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    ASSERT_EQ(done, std::vector<WPARAM>{IDM_SIM_RESULTS}) << ReadBytes(c.err);
    ResultPlot* plots = ReadResults(c.raw);
    ASSERT_NE(plots, nullptr);
    ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
    ResultVector* time = tran ? tran->vectors : nullptr;
    ResultVector* out = VectorNamed(tran, "V(2)");
    // This covers time as well: out was found in the list whose first vector is time.
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->realData, nullptr);
    const double tau = 1e-3;
    // Stays at -1, far from the expected value, if no pair of samples encloses tau.
    double atTau = -1;
    for (int i = 1; i < time->length; ++i) {
        const double t0 = time->realData[i - 1], t1 = time->realData[i];
        if (t0 <= tau && tau <= t1) {
            // A straight line between the two samples: with t0 = 0.995 ms and t1 = 1.005 ms the
            // fraction is 0.5, so the value lies halfway between the two outputs.
            atTau = out->realData[i - 1] + (tau - t0) / (t1 - t0) * (out->realData[i] - out->realData[i - 1]);
            break;
        }
    }
    // About 0.632 V, so the tolerance of one percent is some 6 mV.
    const double expected = 1.0 - std::exp(-1.0);
    EXPECT_NEAR(atTau, expected, 0.01 * expected);
    EXPECT_NE(VectorNamed(tran, "v1#branch"), nullptr);
    FreePlotList(plots);
    // The test point's range: the output settles near the step's 1 V.
    const std::string side = ReadBytes(ScratchPath(c.dir, "rc filter.$$$"));
    // At 5 ms the output has reached 1 - exp(-5) = 0.9933, hence a maximum that begins with 0.99.
    // This must stop the test on failure: it also ensures that the text is long enough for the
    // substr below.
    ASSERT_EQ(side.rfind("*TRAN 0 0.99", 0), 0u) << side;
    EXPECT_EQ(side.substr(side.size() - 4), " A\r\n");
}

TEST(ZephranRun, AcMinus3dBPointIsAtTheCornerFrequency)
{
    // The capacitor comes from a library in another folder with blanks,
    // named by its Windows path.
    Circuit c(std::string(kRcCircuit) + ".AC DEC 100 1 100k\r\n.end\r\n");
    const std::string libDir = ScratchPath(c.dir, "my models");
    std::filesystem::create_directories(libDir);
    WriteBytes(ScratchPath(libDir, "cap part.lib"), "C2 2 0 1p\r\n");
    // The library's path is known only once the circuit's folder exists, so the include is put
    // into the finished netlist afterwards. The search finds the analysis card, as the source's
    // "AC 1" has no dot before it.
    std::string body = ReadBytes(c.net);
    body.insert(body.find(".AC"), ".include \"" + ScratchPath(libDir, "cap part.lib") + "\"\r\n");
    WriteBytes(c.net, body);
    // The bare form of the command line, blanks and all.
    const std::vector<WPARAM> done = RunZephran(c.net + " " + c.raw);
    // The 1 pF from the library is a millionth of C1 and does not move the corner measurably; what
    // matters is that the include is found.
    ASSERT_EQ(done, std::vector<WPARAM>{IDM_SIM_RESULTS}) << ReadBytes(c.err);
    ResultPlot* plots = ReadResults(c.raw);
    ResultPlot* ac = PlotNamed(plots, "AC Analysis");
    ResultVector* f = ac ? ac->vectors : nullptr;
    ResultVector* out = VectorNamed(ac, "V(2)");
    // The list itself needs no check before this: a null one passes through PlotNamed and
    // VectorNamed as null.
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->complexData, nullptr);
    const double halfPower = 1.0 / std::sqrt(2.0);
    double corner = -1;
    for (int i = 1; i < out->length; ++i) {
        const double m0 = std::hypot(out->complexData[i - 1].real, out->complexData[i - 1].imag);
        const double m1 = std::hypot(out->complexData[i].real, out->complexData[i].imag);
        // Taking the upper bound as inclusive and the lower as strict finds the crossing even if a
        // sample lies exactly on it, and keeps m0 - m1 above zero for the division below.
        if (m0 >= halfPower && m1 < halfPower) {
            const double l0 = std::log10(f->complexData[i - 1].real), l1 = std::log10(f->complexData[i].real);
            // The magnitude is taken as linear over the logarithm of the frequency, as the sweep
            // is spaced by decades. With m0 = 0.7100 and m1 = 0.7020 the corner lies (0.7100 -
            // 0.7071) / 0.0080, about 0.36 of the way to the next point. The frequencies are in
            // the real parts.
            corner = std::pow(10.0, l0 + (m0 - halfPower) / (m0 - m1) * (l1 - l0));
            break;
        }
    }
    // 1 / (2 pi R C), about 159.15 Hz; the tolerance is some 3.2 Hz.
    const double expected = 1.0 / (2 * 3.14159265358979 * 1e3 * 1e-6);
    EXPECT_NEAR(corner, expected, 0.02 * expected);
    // An include that was resolved must leave no warning behind either.
    EXPECT_EQ(ReadBytes(c.err), "");
    FreePlotList(plots);
}

TEST(ZephranRun, ControlBlockIsRefusedAndRunsNothing)
{
    // If the block ran, the shell command would create the file X, whose absence is checked below.
    Circuit c(std::string(kRcCircuit) + ".TRAN 10u 5m\r\n.control\r\nshell touch X\r\n.endc\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    EXPECT_EQ(done, std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
    EXPECT_FALSE(std::filesystem::exists(ScratchPath(c.dir, "X")));
    EXPECT_FALSE(std::filesystem::exists(c.raw));
    const std::string err = ReadBytes(c.err);
    EXPECT_EQ(err.rfind("error: ", 0), 0u) << err;
}

TEST(ZephranRun, NgspiceErrorsGiveTheErrorFileAndNoResults)
{
    // Unlike a refused netlist, this one reaches ngspice, which itself finds that the subcircuit
    // is not defined.
    Circuit c(std::string(kRcCircuit) + "X1 1 2 nosuchsub\r\n.TRAN 10u 5m\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    EXPECT_EQ(done, std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
    EXPECT_FALSE(std::filesystem::exists(c.raw));
    EXPECT_NE(ReadBytes(c.err).find("error: "), std::string::npos);
    // The .SIM file must name the unknown subcircuit, which shows that the failure is the intended
    // one.
    EXPECT_NE(ReadBytes(ScratchPath(c.dir, "rc filter.SIM")).find("nosuchsub"), std::string::npos);
}


bool Contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// The closing backslash lets a deck's text put a file name straight behind the folder.
std::string Folder(const std::string& path)
{
    return path + "\\";
}

std::string LinuxFolder(const std::string& windowsPath)
{
    std::string unix;
    // A path that cannot be mapped fails the test here but does not stop it, since a function that
    // returns a value cannot use ASSERT_TRUE.
    EXPECT_TRUE(UnixPath(WineMapper(), windowsPath, &unix)) << windowsPath;
    return unix + "/";
}

// ngspice run directly on a deck in ngspice's working folder, through the
// same wrapper ZEPHRAN uses; the raw file goes beside the deck.
void RunNgspiceDirectly(const std::string& workDir, const std::string& deck)
{
    NgspiceRun run;
    run.ngspice = "/usr/bin/ngspice";
    const WineUnixFileName mapper = WineMapper();
    // A failed ASSERT leaves only this function, not the calling test, so the callers check for
    // the payload or the size of the raw file themselves.
    ASSERT_TRUE(UnixPath(mapper, workDir, &run.workDir) && UnixPath(mapper, deck, &run.deck) &&
                UnixPath(mapper, deck + ".raw", &run.rawOut) && UnixPath(mapper, deck + ".log", &run.log));
    run.timeoutSeconds = 60;
    const WrapperFiles files = WrapperFilesFor(deck);
    const WrapperEnd end = RunWrapper(mapper, files, run);
    // Removed before the assertion, so that a failed run leaves no wrapper files either.
    RemoveWrapperFiles(files);
    // Only that the run took place is required, not that ngspice succeeded: the callers judge by
    // what it left on the disk.
    ASSERT_TRUE(end.ran) << end.problem;
}

// The files of a table's case in two fresh folders: the netlist's and the
// raw file's.
struct CaseFolders {
    std::string net, raw;
    CaseFolders(const std::string& root, const std::string& name, const std::vector<decks::File>& files)
    {
        // The folders are kept apart so that a test can tell which of them a name is looked up in,
        // and can place the raw file away from the netlist.
        net = ScratchPath(ScratchPath(root, name), "net");
        raw = ScratchPath(ScratchPath(root, name), "raw");
        std::filesystem::create_directories(net);
        std::filesystem::create_directories(raw);
        for (const decks::File& f : files) {
            // Names in the table may hold subfolders with forward slashes; they are turned into
            // Windows form before the parent folder is created.
            const std::string path = ScratchPath(f.folder == decks::kNetlistFolder ? net : raw, WindowsPath(f.name));
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteBytes(path, f.text);
        }
    }
    bool Payload() const
    {
        // Both folders are searched, as a payload may run in either.
        return std::filesystem::exists(ScratchPath(net, "PAYLOAD")) ||
               std::filesystem::exists(ScratchPath(raw, "PAYLOAD"));
    }
};

TEST(ZephranRun, HostileNetlistsRunNothing)
{
    const std::string root = MakeScratchDir();
    int n = 0;
    for (const decks::Hostile& h : decks::HostileDecks()) {
        SCOPED_TRACE(h.what);
        const CaseFolders folders(root, "case" + std::to_string(++n), h.files);
        const std::string unixDir = LinuxFolder(folders.net);
        if (h.proven) {
            // ngspice given the netlist itself runs the payload.
            const std::string deck = ScratchPath(h.rawElsewhere ? folders.raw : folders.net, "direct.cir");
            // ngspice reads Linux paths, so here both folders are given in that form; the netlist
            // for ZEPHRAN below gets the first in Windows form.
            WriteBytes(deck, decks::WithFolders(h.netlist, unixDir, unixDir));
            RunNgspiceDirectly(folders.net, deck);
            // Shows that the case is a real one: without it, a netlist that does nothing anywhere
            // would pass as stopped by ZEPHRAN.
            ASSERT_TRUE(folders.Payload()) << "not an attack: " << ReadBytes(deck + ".log");
            // Must go before ZEPHRAN runs, or the check for the payload below would find the one
            // left by the direct run.
            std::filesystem::remove(ScratchPath(folders.net, "PAYLOAD"));
        }
        const std::string net = ScratchPath(folders.net, "hostile.NET");
        const std::string raw = ScratchPath(folders.raw, "hostile.RAW");
        WriteBytes(net, decks::WithFolders(h.netlist, Folder(folders.net), unixDir));
        EXPECT_EQ(RunZephran(Quoted(net) + " " + Quoted(raw)), std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
        EXPECT_FALSE(folders.Payload());
        EXPECT_FALSE(std::filesystem::exists(raw));
        // The error file goes beside the raw file and takes its base name, so it is looked for in
        // the raw folder and not beside the netlist.
        const std::string err = ReadBytes(ScratchPath(folders.raw, "hostile.ERR"));
        // The beginning ends in "line ", so the refusal must also say where in the netlist the
        // offending card is; the table supplies the reason.
        EXPECT_EQ(err.rfind("error: the netlist was refused: line ", 0), 0u) << err;
        EXPECT_TRUE(Contains(err, h.refusal)) << err;
    }
}

TEST(ZephranRun, LegitimateNetlistsGiveNgspicesOwnResults)
{
    const std::string root = MakeScratchDir();
    int n = 0;
    for (const decks::Legit& l : decks::LegitDecks()) {
        SCOPED_TRACE(l.what);
        const CaseFolders folders(root, "legit deck " + std::to_string(++n), l.files);
        const std::string unixDir = LinuxFolder(folders.net);
        const std::string deck = ScratchPath(folders.net, "direct.cir");
        WriteBytes(deck, decks::WithFolders(l.netlist, unixDir, unixDir));
        RunNgspiceDirectly(folders.net, deck);
        const std::string direct = ReadBytes(deck + ".raw");
        // The direct run must have produced data, or the comparison below would have nothing to
        // measure against.
        ASSERT_GT(direct.size(), 200u) << ReadBytes(deck + ".log");

        const std::string net = ScratchPath(folders.net, "legit.NET");
        const std::string raw = ScratchPath(folders.net, "legit.RAW");
        WriteBytes(net, decks::WithFolders(l.netlist, Folder(folders.net), unixDir));
        ASSERT_EQ(RunZephran(Quoted(net) + " " + Quoted(raw)), std::vector<WPARAM>{IDM_SIM_RESULTS})
            << ReadBytes(ScratchPath(folders.net, "legit.ERR"));
        // The netlist's own comment card chooses the format, so the flag comes from its text and
        // goes to both sides of the comparison.
        const bool binary = Contains(l.netlist, "*BINARY RAW FILE");
        EXPECT_TRUE(Comparable(ReadBytes(raw), binary) == Comparable(direct, binary));
        EXPECT_EQ(ReadBytes(ScratchPath(folders.net, "legit.ERR")), "");
    }
}

TEST(ZephranRun, DataFileOfATemplateIsReadFromAFolderWithBlanks)
{
    // As the template expansion writes a PWL source with "%=": the points
    // come from a file in the circuit's folder.
    Circuit c("Circuit: pwl\r\nV1 1 0 PWL\r\n");
    // The data is a continuation line, "+", of the PWL source: a ramp to 1 V in 1 us, then held to
    // 10 ms, past the end of the run.
    WriteBytes(ScratchPath(c.dir, "wave data.pwl"), "+ 0 0 1u 1 10m 1\r\n");
    std::string body = ReadBytes(c.net);
    // The include must come directly after the V1 line, for a continuation belongs to the card
    // before it; with R1 in between, the points would extend the resistor.
    body += ".INCLUDE \"" + ScratchPath(c.dir, "wave data.pwl") + "\"\r\nR1 1 2 1k\r\nC1 2 0 1u\r\n"
            "*BINARY RAW FILE\r\n.TRAN 10u 5m\r\n.end\r\n";
    WriteBytes(c.net, body);
    ASSERT_EQ(RunZephran(Quoted(c.net) + " " + Quoted(c.raw)), std::vector<WPARAM>{IDM_SIM_RESULTS})
        << ReadBytes(c.err);
    ResultPlot* plots = ReadResults(c.raw);
    ResultVector* out = VectorNamed(PlotNamed(plots, "Transient Analysis"), "V(2)");
    ASSERT_NE(out, nullptr);
    // The last sample is at 5 ms, five time constants after the step: 1 - exp(-5) is about 0.993
    // V.
    EXPECT_NEAR(out->realData[out->length - 1], 1.0 - std::exp(-5.0), 0.01);
    FreePlotList(plots);
}

TEST(ZephranRun, LineNumbersAreTheNetlistsAndReasonsStay)
{
    // The include brings two lines, ".PROBE" and the steering comments
    // are no cards: the .ERR still counts the netlist's lines.
    Circuit c("Circuit: rc filter\r\n"
              "V1 1 0 DC 1\r\n"
              "*PLOT TRAN 0 1 A=V(2)\r\n"
              ".include \"my models.inc\"\r\n"
              ".PROBE\r\n"
              "*BINARY RAW FILE\r\n"
              "M1 1 1 0 0 m1\r\n"
              ".op\r\n"
              ".end\r\n");
    WriteBytes(ScratchPath(c.dir, "my models.inc"), "* models\r\n.model m1 nmos level=99\r\n");
    EXPECT_EQ(RunZephran(Quoted(c.net) + " " + Quoted(c.raw)), std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
    const std::string err = ReadBytes(c.err);
    EXPECT_TRUE(Contains(err, "warning: Model issue on line 4 (line 2 of " + ScratchPath(c.dir, "my models.inc") +
                                  ") :\r\n    .model m1 nmos level=99 ...\r\n    Only MOS device levels"))
        << err;
    // M1 is the seventh line of the netlist, counting the title, the comments and .PROBE. A count
    // that skipped those or added the two included lines would give another number.
    EXPECT_TRUE(Contains(err, "error: on line 7 or its substitute:\r\n    m1 1 1 0 0 m1\r\n"
                              "    could not find a valid modelname\r\n"))
        << err;
}

// A stand-in for ngspice: a Linux script in the test's folder, made
// executable by chmod(1) (Wine keeps no such mode of its own).
std::string FakeNgspice(const std::string& dir, const std::string& script)
{
    const std::string path = ScratchPath(dir, "fake-ngspice");
    const std::string done = path + ".ready";
    WriteBytes(path, "#!/bin/sh\n" + script);
    const std::string unix = LinuxFolder(dir) + "fake-ngspice";
    std::string line = "/bin/sh -c \"chmod 755 '" + unix + "' && : >'" + unix + ".ready'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    EXPECT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // CreateProcessA returns before the script has run; the ready file is awaited for up to 500
    // times 10 ms, about 5 seconds.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(done); ++tries) Sleep(10);
    EXPECT_TRUE(std::filesystem::exists(done));
    // The Linux path is returned, since that is the form ZEPHRAN_NGSPICE is given in.
    return unix;
}

// Runs ZEPHRAN on the RC circuit with the environment variables set.
std::string RunWith(const Circuit& c, const std::string& ngspice, const char* timeout)
{
    // Set in the test's own process, from which ZEPHRAN inherits them, and removed right after the
    // run so that later tests get the default settings again.
    SetEnvironmentVariableA("ZEPHRAN_NGSPICE", ngspice.c_str());
    SetEnvironmentVariableA("ZEPHRAN_TIMEOUT", timeout);
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    SetEnvironmentVariableA("ZEPHRAN_NGSPICE", nullptr);
    SetEnvironmentVariableA("ZEPHRAN_TIMEOUT", nullptr);
    // Every caller sets up a run that must fail, so the completion and the missing raw file are
    // checked here and the callers look at the message alone.
    EXPECT_EQ(done, std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
    EXPECT_FALSE(std::filesystem::exists(c.raw));
    return ReadBytes(c.err);
}

TEST(ZephranRun, TimeOutStopsNgspice)
{
    Circuit c(std::string(kRcCircuit) + ".TRAN 10u 5m\r\n.end\r\n");
    const std::string late = ScratchPath(c.dir, "LATE");
    // LATE is a relative name, so it would appear in the working folder, the circuit's own. The 4
    // seconds lie well past the limit of 1 second given below.
    const std::string ngspice = FakeNgspice(c.dir, "sleep 4\ntouch LATE\n");
    EXPECT_EQ(RunWith(c, ngspice, "1"), "error: ngspice did not finish within 1 second and was stopped\r\n");
    // Long after the stand-in would have finished, it has left nothing.
    Sleep(6000);
    EXPECT_FALSE(std::filesystem::exists(late));
}

TEST(ZephranRun, CrashAndMissingNgspiceAreNamed)
{
    Circuit c(std::string(kRcCircuit) + ".TRAN 10u 5m\r\n.end\r\n");
    // The script prints a line and then kills its own shell, so a program that had already begun
    // its work ends by the signal.
    EXPECT_TRUE(Contains(RunWith(c, FakeNgspice(c.dir, "echo starting\nkill -SEGV $$\n"), ""),
                         "error: ngspice crashed: signal 11 (segmentation fault)\r\n"));
    // Not found: reported when the wrapper ends, not after the time limit.
    EXPECT_EQ(RunWith(c, "/nonexistent/ngspice", ""),
              "error: ngspice could not be started: /nonexistent/ngspice or timeout(1) was not found\r\n");
}

TEST(ZephranRun, PathTheCodePageCannotHoldIsRefusedAtOnce)
{
    Circuit c(std::string(kRcCircuit) + ".TRAN 10u 5m\r\n.end\r\n");
    // A question mark is what Windows puts for a letter the code page lacks, and no file name can
    // contain one, so it marks a damaged path. The raw file's path is intact, so the error file
    // can still be written beside it.
    const std::vector<WPARAM> done = RunZephran(Quoted(ScratchPath(c.dir, "?\\rc.NET")) + " " + Quoted(c.raw));
    EXPECT_EQ(done, std::vector<WPARAM>{IDM_SIM_ERROR_REPORT});
    EXPECT_TRUE(Contains(ReadBytes(c.err), "error: the circuit's path holds a letter that the program's code page "
                                           "cannot represent"));
}
}  // namespace
