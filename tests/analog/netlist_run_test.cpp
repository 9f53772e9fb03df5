// From a circuit of the shipped library's parts to results, under Wine:
// the netlist writer, ZEPHRAN, ngspice, the raw file and the reader, for an
// RC low-pass (1k, 1uF) in a folder with blanks in its name.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_notices.h"
#include "analog/meter_measurements.h"
#include "analog/netlist_writer.h"
#include "model/circuit_settings.h"
#include "analog/raw_reader.h"
#include "analog/result_records.h"
#include "resources/resource_ids.h"
#include "tests/analog/shipped_circuit.h"
#include "tests/support/frame_stand_in_win.h"

namespace {

constexpr DWORD kCompletionWaitMs = 120000;
constexpr DWORD kAfterCompletionMs = 500;
constexpr double kTau = 1e-3;

// Runs ZEPHRAN on the netlist and collects the completions the stand-in
// frame receives.
std::vector<WPARAM> RunZephran(const std::string& net, const std::string& raw)
{
    const std::string exe = WindowsPath(std::string("Z:") + FQ_ZEPHRAN_EXE);
    return RunAndCollectCompletions(exe, "\"" + net + "\" \"" + raw + "\"", IDM_SIM_NO_RESULTS, IDM_SIM_RESULTS,
                                    kCompletionWaitMs, kAfterCompletionMs);
}

ResultPlot* PlotNamed(ResultPlot* plots, const char* name)
{
    for (ResultPlot* p = plots; p; p = p->next)
        if (std::string(p->name) == name) return p;
    return nullptr;
}

ResultVector* VectorNamed(ResultPlot* plot, const std::string& name)
{
    for (ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (_stricmp(v->name, name.c_str()) == 0) return v;
    return nullptr;
}

class NetlistRun : public ShippedCircuit {
protected:
    // The circuit's files live in "rc low pass" below the test's folder.
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        folder = ScratchPath(dir, "rc low pass");
        std::filesystem::create_directories(folder);
        CopyString(CircuitFileRecord.path, ScratchPath(folder, "rc filter.CKT").c_str());
        net = ScratchPath(folder, "rc filter.NET");
        raw = ScratchPath(folder, "rc filter.RAW");
    }

    // Writes the netlist, runs it and reads the results back.
    ResultPlot* WriteAndRun()
    {
        EXPECT_EQ(1, WriteSpiceNetlist(&frame, 0, nullptr)) << ReadBytes(net);
        const std::vector<WPARAM> done = RunZephran(net, raw);
        EXPECT_EQ(done, std::vector<WPARAM>{3997})
            << ReadBytes(ScratchPath(folder, "rc filter.ERR")) << ReadBytes(net);
        InstallScriptedSeam();
        ResultPlot* plots = ReadRawFile(nullptr, raw.c_str(), 0);
        return plots;
    }

    std::string OutputVector() const { return "V(" + std::to_string(capacitor->State[1]) + ")"; }

    // An AC sweep from 1 Hz by decades.
    static void UseAcSweep(int pointsPerDecade, float stop)
    {
        AnalysisSettings.Analyses = kAnalysisAc;
        AnalysisSettings.AcSweepType = 1;
        AnalysisSettings.AcPoints = pointsPerDecade;
        AnalysisSettings.AcStart = 1;
        AnalysisSettings.AcStop = stop;
    }

    // The circuit's files in a folder of that name (ANSI code page; nested
    // with '\\'), made with the ANSI calls the program itself uses.
    void UseFolder(const std::string& name)
    {
        folder = dir;
        size_t start = 0;
        while (start <= name.size()) {
            size_t end = name.find('\\', start);
            if (end == std::string::npos) end = name.size();
            folder += "\\" + name.substr(start, end - start);
            CreateDirectoryA(folder.c_str(), nullptr);
            start = end + 1;
        }
        CopyString(CircuitFileRecord.path, (folder + "\\rc filter.CKT").c_str());
        net = folder + "\\rc filter.NET";
        raw = folder + "\\rc filter.RAW";
    }

    // The output at one time constant of the step, from the run's results.
    double AtOneTimeConstant(ResultPlot* plots) { return AtTime(plots, OutputVector(), kTau); }

    // A transient vector's value at time t, interpolated; -1 without it.
    static double AtTime(ResultPlot* plots, const std::string& vector, double t)
    {
        ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
        ResultVector* time = tran ? tran->vectors : nullptr;
        ResultVector* out = VectorNamed(tran, vector);
        if (!out || !out->realData) return -1;
        for (int i = 1; i < time->length; ++i) {
            const double t0 = time->realData[i - 1], t1 = time->realData[i];
            if (t0 <= t && t <= t1)
                return out->realData[i - 1] + (t - t0) / (t1 - t0) * (out->realData[i] - out->realData[i - 1]);
        }
        return -1;
    }

    std::string folder, net, raw;
};

TEST_F(NetlistRun, TransientAtOneTimeConstantIs63PercentOfTheStep)
{
    BuildRcLowPass();
    // With UIC the capacitor starts empty while the 1 V source is on: a step.
    AnalysisSettings.Flags = kAnalysisUic;
    ResultPlot* plots = WriteAndRun();
    const double expected = 1.0 - std::exp(-1.0);
    EXPECT_NEAR(AtOneTimeConstant(plots), expected, 0.01 * expected) << ReadBytes(net);
    FreePlotList(plots);
}

// Without UIC the operating point charges the capacitor to the source's
// 1 V; the shipped .IC device holds it at 0 V instead, so the transient is
// the step response again. The .NODESET beside it only seeds the search.
TEST_F(NetlistRun, InitialConditionDeviceStartsTheCapacitorEmpty)
{
    BuildRcLowPass();
    for (bool withIc : {false, true}) {
        SCOPED_TRACE(withIc);
        if (withIc) {
            ObjList* ic = Place("Initial Cond", "0");
            ObjList* nodeset = Place("Nodeset", "1");
            Wire(ic, 1, capacitor, 1);
            Wire(nodeset, 1, resistor, 1);
        }
        ResultPlot* plots = WriteAndRun();
        ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
        ResultVector* out = VectorNamed(tran, OutputVector());
        ASSERT_NE(out, nullptr) << ReadBytes(net);
        ASSERT_NE(out->realData, nullptr);
        EXPECT_EQ(withIc, ReadBytes(net).find(".IC V(" + std::to_string(capacitor->State[1]) + ")=0\r\n") !=
                              std::string::npos);
        EXPECT_NEAR(withIc ? 0.0 : 1.0, out->realData[0], 0.01);
        FreePlotList(plots);
    }
}

TEST_F(NetlistRun, FoldersNamedInAnyLanguageRunAlike)
{
    BuildRcLowPass();
    AnalysisSettings.Flags = kAnalysisUic;
    // Windows-1252, the program's code page under Wine here.
    const char* folders[] = {"Mes Circuits\\\xE9t\xE9", "\xDC" "bung 1 Stra\xDF" "e", "a\xF1o",
                             "Circuits de l'\xE9t\xE9"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        UseFolder(name);
        ResultPlot* plots = WriteAndRun();
        const double expected = 1.0 - std::exp(-1.0);
        EXPECT_NEAR(AtOneTimeConstant(plots), expected, 0.01 * expected) << ReadBytes(net);
        FreePlotList(plots);
    }
}

TEST_F(NetlistRun, AcMinus3dBPointIsAtTheCornerFrequency)
{
    BuildRcLowPass("%D %1 %2 DC %V AC 1");
    UseAcSweep(100, 100e3f);
    ResultPlot* plots = WriteAndRun();
    ResultPlot* ac = PlotNamed(plots, "AC Analysis");
    ResultVector* f = ac ? ac->vectors : nullptr;
    ResultVector* out = VectorNamed(ac, OutputVector());
    ASSERT_NE(out, nullptr) << ReadBytes(net);
    ASSERT_NE(out->complexData, nullptr);
    const double halfPower = 1.0 / std::sqrt(2.0);
    double corner = -1;
    for (int i = 1; i < out->length; ++i) {
        const double m0 = std::hypot(out->complexData[i - 1].real, out->complexData[i - 1].imag);
        const double m1 = std::hypot(out->complexData[i].real, out->complexData[i].imag);
        if (m0 >= halfPower && m1 < halfPower) {
            const double l0 = std::log10(f->complexData[i - 1].real);
            const double l1 = std::log10(f->complexData[i].real);
            corner = std::pow(10.0, l0 + (m0 - halfPower) / (m0 - m1) * (l1 - l0));
            break;
        }
    }
    const double expected = 1.0 / (2 * 3.14159265358979 * 1e3 * 1e-6);
    EXPECT_NEAR(corner, expected, 0.02 * expected);
    FreePlotList(plots);
}

// Faulty devices and digital parts: the model section and the fault lines
// of the netlist, through ZEPHRAN's SimCode models, into the results.
class NetlistRunWithModels : public NetlistRun {
protected:
    void SetUp() override
    {
        NetlistRun::SetUp();
        InstallAnalogNotices();
        AnalogMode = 1;
        CopyString(ModelFilePath, (std::string(FQ_TEST_DIST_DIR) + "/MODELS/*.MOD").c_str());
        CopyString(SubcircuitFilePath, (std::string(FQ_TEST_DIST_DIR) + "/MODELS/*.SUB").c_str());
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        FaultHighValue = 5.0f;
        FaultOpenValue = 1e9f;
    }
    void TearDown() override
    {
        AnalogMode = 0;
        NetlistRun::TearDown();
    }
};

TEST_F(NetlistRunWithModels, OpenResistorPinKeepsTheCapacitorEmpty)
{
    BuildRcLowPass();
    AnalysisSettings.Flags = kAnalysisUic;
    MakeFaulty(resistor, "7=|1,|");
    ResultPlot* plots = WriteAndRun();
    const double at5 = AtTime(plots, OutputVector(), 5e-3);
    EXPECT_GE(at5, -0.01) << ReadBytes(net);
    EXPECT_LT(at5, 0.01) << ReadBytes(net);
    FreePlotList(plots);
}

TEST_F(NetlistRunWithModels, HighFaultHoldsTheCapacitorAtFiveVolts)
{
    BuildRcLowPass();
    AnalysisSettings.Flags = kAnalysisUic;
    MakeFaulty(capacitor, "5=|1,|");
    ResultPlot* plots = WriteAndRun();
    EXPECT_NEAR(AtTime(plots, OutputVector(), 1e-3), 5.0, 0.01) << ReadBytes(net);
    EXPECT_NEAR(AtTime(plots, OutputVector(), 5e-3), 5.0, 0.01) << ReadBytes(net);
    FreePlotList(plots);
}

TEST_F(NetlistRunWithModels, NandGateTogglesWithA555Astable)
{
    AnalysisSettings.TranStep = 1e-6f;
    AnalysisSettings.TranStop = 2e-3f;
    AnalysisSettings.TranMaxStep = 1e-6f;
    Build555IntoNand();
    if (HasFatalFailure()) return;
    ResultPlot* plots = WriteAndRun();
    ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
    ResultVector* time = tran ? tran->vectors : nullptr;
    ResultVector* out = VectorNamed(tran, "V(" + std::to_string(gate->State[3]) + ")");
    ResultVector* in = VectorNamed(tran, "V(" + std::to_string(timer->State[3]) + ")");
    ASSERT_TRUE(time && out && in && out->realData && in->realData) << ReadBytes(net);
    std::vector<double> falls;
    int switches = 0, against = 0;
    for (int i = 1; i < out->length; ++i) {
        const bool was = out->realData[i - 1] > 2.5, is = out->realData[i] > 2.5;
        if (was == is) continue;
        ++switches;
        if (!is) falls.push_back(time->realData[i]);
        // Between switches the gate stands opposite the timer's output.
        if (i + 5 < out->length && (out->realData[i + 5] > 2.5) == (in->realData[i + 5] > 2.5)) ++against;
    }
    // Two levels: only the few samples on the edges lie between them.
    int between = 0, high = 0, low = 0;
    for (int i = 0; i < out->length; ++i) {
        const double v = out->realData[i];
        between += v > 0.2 && v < 4.8;
        high += v > 4.8;
        low += v < 0.2;
    }
    EXPECT_LT(between, out->length / 20);
    EXPECT_GT(high, 0);
    EXPECT_GT(low, 0);
    EXPECT_GE(switches, 10) << ReadBytes(net);
    EXPECT_EQ(0, against);
    ASSERT_GE(falls.size(), 4u);
    const double period = falls[3] - falls[2], expected = 0.693 * (1e3 + 2 * 10e3) * 10e-9;
    EXPECT_NEAR(period, expected, 0.03 * expected);
    FreePlotList(plots);
}

}  // namespace

namespace {

// The meters' reading of a real run: 1 V at 1 kHz across a resistor for
// five periods reads 1/sqrt(2) V AC RMS and no DC.
TEST_F(NetlistRun, SineAcrossAResistorReadsItsRmsAndNoAverage)
{
    source = Place("AC Source", "1");
    resistor = Place("Resistor", "1k");
    ground = Place("Ground");
    Wire(source, 1, resistor, 1);
    Wire(resistor, 2, ground, 1);
    Wire(source, 2, ground, 1);
    ResultPlot* plots = WriteAndRun();
    ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
    ResultVector* v = VectorNamed(tran, "V(" + std::to_string(resistor->State[1]) + ")");
    ASSERT_NE(v, nullptr) << ReadBytes(net);
    EXPECT_GT(v->length, 100);
    EXPECT_NEAR(std::sqrt(0.5), DcAverageAndAcRms(tran, false, v, nullptr, true), 0.005 * std::sqrt(0.5));
    EXPECT_NEAR(0.0, DcAverageAndAcRms(tran, false, v, nullptr, false), 1e-3);
    FreePlotList(plots);
}

}  // namespace

namespace {

// At save level 2 the .SAVE line asks for every device's current and power
// by the names the probe looks up; ngspice answers with those vectors. The
// resistor's current through the RC low-pass at one time constant is the
// capacitor's charging current, e^-1 mA.
TEST_F(NetlistRun, DeviceVectorsOfTheSaveLinesComeBackFromTheRun)
{
    InstallAnalogNotices();
    RawSaveLevel = 2;
    AnalysisSettings.Flags = kAnalysisUic;
    BuildRcLowPass();
    ResultPlot* plots = WriteAndRun();
    const std::string netlist = ReadBytes(net);
    ResultPlot* tran = PlotNamed(plots, "Transient Analysis");
    for (const char* name : {"@r1[i]", "@r1[p]", "@c1[i]", "@c1[p]", "@v1[i]"}) {
        EXPECT_NE(std::string::npos, netlist.find(name)) << name << "\n" << netlist;
        EXPECT_NE(nullptr, VectorNamed(tran, name)) << name;
    }
    ResultVector* time = tran ? tran->vectors : nullptr;
    ResultVector* current = VectorNamed(tran, "@r1[i]");
    ASSERT_TRUE(time && current && current->realData);
    double atTau = -1;
    for (int i = 1; i < time->length; ++i)
        if (time->realData[i - 1] <= kTau && kTau <= time->realData[i]) {
            atTau = current->realData[i];
            break;
        }
    EXPECT_NEAR(std::exp(-1.0) * 1e-3, std::fabs(atTau), 0.03e-3);
    FreePlotList(plots);
}

// An AC run has no small-signal current or power of resistors, capacitors
// and voltage sources; asked for them ngspice would warn, and the warnings
// would hold the results back. The save line of an AC run leaves them out
// and the run finishes clean.
TEST_F(NetlistRun, AnAcRunAsksOnlyForVectorsAcCanGive)
{
    InstallAnalogNotices();
    RawSaveLevel = 2;
    BuildRcLowPass("%D %1 %2 DC %V AC 1");
    UseAcSweep(10, 1e3f);
    ResultPlot* plots = WriteAndRun();
    const std::string netlist = ReadBytes(net);
    for (const char* name : {"@r1[i]", "@r1[p]", "@c1[i]", "@v1[i]"})
        EXPECT_EQ(std::string::npos, netlist.find(name)) << name << "\n" << netlist;
    EXPECT_EQ(std::string::npos, ReadBytes(ScratchPath(folder, "rc filter.ERR")).find("arning"));
    EXPECT_NE(nullptr, VectorNamed(PlotNamed(plots, "AC Analysis"), OutputVector()));
    FreePlotList(plots);
    RawSaveLevel = 0;
}


}  // namespace
