// Circuits of shipped parts from the netlist writer, with its model section
// and fault lines, through ZEPHRAN's translation into ngspice: faults change
// what the circuit does, and 74LS gates run beside a 555 in the analog run.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analog/analog_notices.h"
#include "analog/netlist_writer.h"
#include "model/circuit_settings.h"
#include "tests/analog/shipped_circuit.h"
#include "zephran/netlist_translate.h"

namespace {

// Runs small circuits through the whole analog path and checks what ngspice measures. Each test
// builds a circuit with a helper of the base fixture, may mark one part faulty, and passes Run a
// function that makes the .meas lines. That function is called only after the netlist is written,
// because V reads node numbers the writer stores in the parts. Run keeps the netlist and the
// ngspice output in fields so that failing checks can print them.
class AnalogPipeline : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        InstallAnalogNotices();
        AnalogMode = 1;
        CopyString(ModelFilePath, (std::string(FQ_MODELS_DIR) + "/*.MOD").c_str());
        CopyString(SubcircuitFilePath, (std::string(FQ_MODELS_DIR) + "/*.SUB").c_str());
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        FaultHighValue = 5.0f;
        FaultOpenValue = 1e9f;
    }
    void TearDown() override
    {
        AnalogMode = 0;
        ShippedCircuit::TearDown();
    }

    // Writes the netlist, translates it as ZEPHRAN does, adds the
    // measurements (made once the writer has numbered the nodes) and runs
    // ngspice; the measured values by name.
    std::map<std::string, double> Run(const std::function<std::string()>& makeMeasures)
    {
        // gtest's ASSERT macros need a void function, so the checks in here only record a failure
        // and go on; the callers' ASSERT on the count of a measurement is what stops a test.
        EXPECT_EQ(1, WriteSpiceNetlist(&frame, 0, nullptr)) << ReadBytes(NetlistPath());
        const std::string measures = makeMeasures();
        netlist = ReadBytes(NetlistPath());
        const TranslatedNetlist t = TranslateNetlist(
            netlist, dir, [](const std::string& w, std::string* u) { *u = w; return true; },
            [](const std::string& path, std::string* text) { *text = ReadBytes(path); return !text->empty(); });
        EXPECT_FALSE(t.refused) << t.refusal;
        std::string deck = t.text;
        // Subcircuits close with .ENDS, which also begins with .END, so the search runs from the
        // back; the measurements must stand before the closing .END.
        const size_t end = deck.rfind(".END");
        EXPECT_NE(std::string::npos, end) << deck;
        deck.insert(end, measures);
        const std::string path = ScratchPath(dir, "deck.cir");
        WriteBytes(path, deck);
        output.clear();
        // -b runs ngspice in batch mode and -n skips the user's start-up file; stderr joins stdout
        // so that failure messages show the simulator's errors.
        FILE* pipe = popen(("ngspice -b -n '" + path + "' 2>&1").c_str(), "r");
        if (!pipe) return {};
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
        std::map<std::string, double> values;
        // A line such as "at1 = 6.32e-01" gives at1 = 0.632; only the first number counts, and a
        // measurement without a number leaves no entry in the map.
        static const std::regex measure(R"(^(\w+)\s+=\s+([-+0-9.eE]+))");
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, measure)) values[m[1]] = std::stod(m[2]);
        }
        return values;
    }
    static std::string V(const ObjList* d, int pin) { return "v(" + std::to_string(d->State[pin]) + ")"; }
    // The pulse stays high for 1 s, so a run of some milliseconds sees a single step.
    void BuildStep() { BuildRcLowPass("%D %1 %2 PULSE(0 %V 0 1n 1n 1 2)"); }

    std::string netlist, output;
};

TEST_F(AnalogPipeline, RcStepChargesUnfaulted)
{
    BuildStep();
    auto v = Run([&] { return ".meas tran at1 FIND " + V(capacitor, 1) + " AT=1m\n"; });
    ASSERT_EQ(1u, v.count("at1")) << output << netlist;
    // One time constant after a 1 V step: 1 - 1/e = 0.632.
    EXPECT_NEAR(0.632, v["at1"], 0.02);
}

TEST_F(AnalogPipeline, OpenResistorPinKeepsTheCapacitorDischarged)
{
    BuildStep();
    MakeFaulty(resistor, "7=|1,|");
    auto v = Run([&] { return ".meas tran at5 FIND " + V(capacitor, 1) + " AT=5m\n"; });
    ASSERT_EQ(1u, v.count("at5")) << output << netlist;
    // Without the fault the capacitor would be near 1 - e^-5 = 0.993 by now.
    EXPECT_LT(v["at5"], 0.01);
}

TEST_F(AnalogPipeline, HighFaultHoldsTheCapacitorAtFiveVolts)
{
    BuildStep();
    MakeFaulty(capacitor, "5=|1,|");
    auto v = Run([&] {
        return ".meas tran at1 FIND " + V(capacitor, 1) + " AT=1m\n.meas tran at5 FIND " + V(capacitor, 1) +
               " AT=5m\n";
    });
    ASSERT_EQ(1u, v.count("at5")) << output << netlist;
    // The 1 V step could not charge it this far, so the level comes from FaultHighValue.
    EXPECT_NEAR(5.0, v["at1"], 0.01);
    EXPECT_NEAR(5.0, v["at5"], 0.01);
}

TEST_F(AnalogPipeline, NandGateFollowsA555Astable)
{
    AnalysisSettings.TranStep = 1e-6f;
    AnalysisSettings.TranStop = 1e-3f;
    AnalysisSettings.TranMaxStep = 1e-6f;
    Build555IntoNand();
    // A fatal failure inside the helper ends only the helper, so the test must leave by itself.
    if (HasFatalFailure()) return;
    auto v = Run([&] {
        const std::string out = V(gate, 3), in = V(timer, 3);
        return ".meas tran period TRIG " + out + " VAL=2.5 FALL=3 TARG " + out + " VAL=2.5 FALL=4\n" +
               ".meas tran fifth WHEN " + out + "=2.5 RISE=5\n" + ".meas tran high MAX " + out +
               " FROM=0.2m TO=1m\n.meas tran low MIN " + out + " FROM=0.2m TO=1m\n" + ".meas tran inrise WHEN " +
               in + "=2.5 RISE=3\n.meas tran outfall WHEN " + out + "=2.5 FALL=3\n";
    });
    ASSERT_EQ(1u, v.count("period")) << output << netlist;
    // 0.693 * 21e3 * 10e-9 gives 145.5 us, so the 1 ms run holds over six periods; the third and
    // fourth falls are used to skip start-up.
    const double expected = 0.693 * (1e3 + 2 * 10e3) * 10e-9;
    EXPECT_NEAR(expected, v["period"], expected * 0.03);
    EXPECT_EQ(1u, v.count("fifth")) << "fewer than ten switches";
    EXPECT_GT(v["high"], 4.9);
    EXPECT_LT(v["low"], 0.1);
    // The gate inverts: it falls as the timer's output rises.
    EXPECT_NEAR(v["inrise"], v["outfall"], 1e-6);
    EXPECT_NE(std::string::npos, netlist.find(".MODEL A74LS00  xsimcode(code=d_nand")) << netlist;
}

}  // namespace
