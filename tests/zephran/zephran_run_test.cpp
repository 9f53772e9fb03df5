// ZEPHRAN end to end under Wine: a hidden main frame of class "ZORFERQUILL"
// receives the completion, ngspice runs on an RC low-pass (R 1k, C 1u), and
// the program's raw reader reads the results back.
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

namespace {

constexpr DWORD kCompletionWaitMs = 120000;
constexpr DWORD kAfterCompletionMs = 500;

std::string ZephranPath() { return WindowsPath(std::string("Z:") + FQ_ZEPHRAN_EXE); }

// Starts ZEPHRAN with the arguments and collects the completions the
// stand-in frame receives.
std::vector<WPARAM> RunZephran(const std::string& arguments)
{
    return RunAndCollectCompletions(ZephranPath(), arguments, IDM_SIM_NO_RESULTS, IDM_SIM_RESULTS, kCompletionWaitMs,
                                    kAfterCompletionMs);
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// A folder with blanks in its name, and the circuit's files in it.
struct Circuit {
    std::string dir, net, raw, err;
    explicit Circuit(const std::string& body)
    {
        dir = ScratchPath(MakeScratchDir(), "rc low pass");
        std::filesystem::create_directories(dir);
        net = ScratchPath(dir, "rc filter.NET");
        raw = ScratchPath(dir, "rc filter.RAW");
        err = ScratchPath(dir, "rc filter.ERR");
        WriteBytes(net, body);
    }
};

const char kRcCircuit[] =
    "Circuit: rc filter\r\n"
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2) AC 1\r\n"
    "R1 1 2 1k\r\n"
    "C1 2 0 1u\r\n"
    ".PROBE\r\n";

ResultPlot* ReadResults(const std::string& raw)
{
    InstallScriptedSeam();
    ResultPlot* plots = ReadRawFile(nullptr, raw.c_str(), 0);
    return plots;
}

ResultPlot* PlotNamed(ResultPlot* plots, const char* name)
{
    for (ResultPlot* p = plots; p; p = p->next) {
        if (std::string(p->name) == name) return p;
    }
    return nullptr;
}

ResultVector* VectorNamed(ResultPlot* plot, const char* name)
{
    for (ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next) {
        if (_stricmp(v->name, name) == 0) return v;
    }
    return nullptr;
}

TEST(ZephranRun, TransientAtOneTimeConstantIs63Percent)
{
    Circuit c(std::string(kRcCircuit) + "*BINARY RAW FILE\r\n*PLOT TRAN 0 1 A=V(2)\r\n.TRAN 10u 5m 0 10u\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    ASSERT_EQ(done, std::vector<WPARAM>{3997}) << ReadBytes(c.err);
    ResultPlot* plots = ReadResults(c.raw);
    ASSERT_NE(plots, nullptr);
    ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
    ResultVector* time = tran ? tran->vectors : nullptr;
    ResultVector* out = VectorNamed(tran, "V(2)");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->realData, nullptr);
    const double tau = 1e-3;
    double atTau = -1;
    for (int i = 1; i < time->length; ++i) {
        const double t0 = time->realData[i - 1], t1 = time->realData[i];
        if (t0 <= tau && tau <= t1) {
            atTau = out->realData[i - 1] + (tau - t0) / (t1 - t0) * (out->realData[i] - out->realData[i - 1]);
            break;
        }
    }
    const double expected = 1.0 - std::exp(-1.0);
    EXPECT_NEAR(atTau, expected, 0.01 * expected);
    EXPECT_NE(VectorNamed(tran, "v1#branch"), nullptr);
    FreePlotList(plots);
    // The test point's range: the output settles near the step's 1 V.
    const std::string side = ReadBytes(ScratchPath(c.dir, "rc filter.$$$"));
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
    std::string body = ReadBytes(c.net);
    body.insert(body.find(".AC"), ".include \"" + ScratchPath(libDir, "cap part.lib") + "\"\r\n");
    WriteBytes(c.net, body);
    // The bare form of the command line, blanks and all.
    const std::vector<WPARAM> done = RunZephran(c.net + " " + c.raw);
    ASSERT_EQ(done, std::vector<WPARAM>{3997}) << ReadBytes(c.err);
    ResultPlot* plots = ReadResults(c.raw);
    ResultPlot* ac = PlotNamed(plots, "AC Analysis");
    ResultVector* f = ac ? ac->vectors : nullptr;
    ResultVector* out = VectorNamed(ac, "V(2)");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->complexData, nullptr);
    const double halfPower = 1.0 / std::sqrt(2.0);
    double corner = -1;
    for (int i = 1; i < out->length; ++i) {
        const double m0 = std::hypot(out->complexData[i - 1].real, out->complexData[i - 1].imag);
        const double m1 = std::hypot(out->complexData[i].real, out->complexData[i].imag);
        if (m0 >= halfPower && m1 < halfPower) {
            const double l0 = std::log10(f->complexData[i - 1].real), l1 = std::log10(f->complexData[i].real);
            corner = std::pow(10.0, l0 + (m0 - halfPower) / (m0 - m1) * (l1 - l0));
            break;
        }
    }
    const double expected = 1.0 / (2 * 3.14159265358979 * 1e3 * 1e-6);
    EXPECT_NEAR(corner, expected, 0.02 * expected);
    EXPECT_EQ(ReadBytes(c.err), "");
    FreePlotList(plots);
}

TEST(ZephranRun, ControlBlockIsRefusedAndRunsNothing)
{
    Circuit c(std::string(kRcCircuit) + ".TRAN 10u 5m\r\n.control\r\nshell touch X\r\n.endc\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    EXPECT_EQ(done, std::vector<WPARAM>{3995});
    EXPECT_FALSE(std::filesystem::exists(ScratchPath(c.dir, "X")));
    EXPECT_FALSE(std::filesystem::exists(c.raw));
    const std::string err = ReadBytes(c.err);
    EXPECT_EQ(err.rfind("error: ", 0), 0u) << err;
}

TEST(ZephranRun, NgspiceErrorsGiveTheErrorFileAndNoResults)
{
    Circuit c(std::string(kRcCircuit) + "X1 1 2 nosuchsub\r\n.TRAN 10u 5m\r\n.end\r\n");
    const std::vector<WPARAM> done = RunZephran(Quoted(c.net) + " " + Quoted(c.raw));
    EXPECT_EQ(done, std::vector<WPARAM>{3995});
    EXPECT_FALSE(std::filesystem::exists(c.raw));
    EXPECT_NE(ReadBytes(c.err).find("error: "), std::string::npos);
    EXPECT_NE(ReadBytes(ScratchPath(c.dir, "rc filter.SIM")).find("nosuchsub"), std::string::npos);
}

}  // namespace
