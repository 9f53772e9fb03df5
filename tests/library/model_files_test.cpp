// The shipped SPICE model and subcircuit files: their layout is the one the
// netlist's model section looks entries up in, every entry runs in ngspice,
// and the subcircuits behave like the parts they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/spice_model_type.h"
#include "zephran/simcode_models.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct LibraryEntry {
    std::string name;                // with its SPICE letter, without the '~'
    bool isDefault = false;          // marked with '~' after the name
    std::string description;         // the line directly above the entry
    std::vector<std::string> lines;  // as the netlist gets them: '~' a blank
};

std::vector<std::string> ReadLines(const fs::path& path)
{
    std::istringstream in(ReadBytes(path.string()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Entry name of an entry line: after the keyword and blanks, up to white
// space or '~'.
LibraryEntry StartEntry(const std::string& line, const std::string& previous)
{
    LibraryEntry entry;
    size_t at = line.find_first_of(" \t");
    at = line.find_first_not_of(" \t", at);
    const size_t end = line.find_first_of(" \t~", at);
    entry.name = line.substr(at, end - at);
    entry.isDefault = end != std::string::npos && line[end] == '~';
    entry.description = previous;
    std::string copied = line;
    if (entry.isDefault) copied[end] = ' ';
    entry.lines.push_back(copied);
    return entry;
}

// The .MODEL entries with their '+' continuation lines.
std::vector<LibraryEntry> ModelEntries(const fs::path& path)
{
    const std::vector<std::string> lines = ReadLines(path);
    std::vector<LibraryEntry> entries;
    bool inEntry = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (StartsWithNoCase(lines[i], ".MODEL ")) {
            entries.push_back(StartEntry(lines[i], i ? lines[i - 1] : ""));
            inEntry = true;
        } else if (inEntry && !lines[i].empty() && lines[i][0] == '+') {
            entries.back().lines.push_back(lines[i]);
        } else {
            inEntry = false;
        }
    }
    return entries;
}

// The .SUBCKT entries up to the .ENDS that closes each, nested blocks
// counted; an entry left open has no closing line in its lines.
std::vector<LibraryEntry> SubcircuitEntries(const fs::path& path)
{
    const std::vector<std::string> lines = ReadLines(path);
    std::vector<LibraryEntry> entries;
    int depth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool opens = StartsWithNoCase(lines[i], ".SUBCKT ");
        if (depth == 0) {
            if (!opens) continue;
            entries.push_back(StartEntry(lines[i], i ? lines[i - 1] : ""));
        } else {
            entries.back().lines.push_back(lines[i]);
        }
        if (opens) ++depth;
        if (StartsWithNoCase(lines[i], ".ENDS")) --depth;
    }
    return entries;
}

std::vector<fs::path> FilesWithExtension(const char* extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(FQ_MODELS_DIR)) {
        if (e.path().extension() == extension) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The SPICE letter whose model type keyword names the file ("NPN" for q is
// NPN.MOD); 0 when no letter does.
char LetterOfModelFile(const fs::path& path)
{
    const std::string stem = path.stem().string();
    for (int c = 'A'; c <= 'z'; ++c) {
        const char* keyword = SpiceModelType(static_cast<char>(c), nullptr, 1);
        if (keyword && stem == keyword) return static_cast<char>(c);
    }
    return 0;
}

struct SpiceRun {
    std::string output;
    std::map<std::string, double> measures;
};

// Runs ngspice in batch mode on the netlist and collects its ".meas"
// results ("name = value").
SpiceRun RunSpice(const std::string& name, const std::string& netlist)
{
    const std::string dir = MakeScratchDir();
    const std::string path = ScratchPath(dir, name + ".net");
    WriteBytes(path, netlist);
    SpiceRun run;
    const std::string command = "ngspice -b -n '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) run.output += "\nexit status " + std::to_string(status) + " error\n";
    static const std::regex measure(R"(^(\w+)\s+=\s+([-+0-9.eE]+))");
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, measure)) run.measures[m[1]] = std::stod(m[2]);
    }
    return run;
}

// The lines of ngspice's output that report a fault in the netlist. Its
// listing of model parameters prints unset ones as "<<NAN, error = 7>>",
// which is not one.
std::vector<std::string> Complaints(const std::string& output)
{
    static const std::regex fault(R"(error|unknown|unrecogni|interrupted|warning|not found|fatal)",
                                  std::regex::icase);
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<<NAN") != std::string::npos || line.find("gmin") != std::string::npos) continue;
        if (std::regex_search(line, fault)) found.push_back(line);
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// One instance line that uses a model of the letter; its terminals are the
// nodes given (and, for the current switch, a sensing source of its own).
std::string ModelInstance(char letter, int i, const std::vector<std::string>& nodes, const std::string& model)
{
    const std::string n = std::to_string(i);
    switch (letter) {
    case 'C': return "C" + n + " " + nodes[0] + " " + nodes[1] + " " + model + " 1u\r\n";
    case 'R': return "R" + n + " " + nodes[0] + " " + nodes[1] + " 1k " + model + "\r\n";
    case 'U': return "U" + n + " " + nodes[0] + " " + nodes[1] + " " + nodes[2] + " " + model + " L=1m\r\n";
    case 'W':
        return "VW" + n + " " + nodes[1] + " 0 0\r\nW" + n + " " + nodes[0] + " 0 VW" + n + " " + model + "\r\n";
    default: {
        std::string line(1, letter);
        line += n;
        for (const std::string& node : nodes) line += " " + node;
        return line + " " + model + "\r\n";
    }
    }
}

int TerminalCount(char letter)
{
    switch (letter) {
    case 'Q': case 'J': case 'Z': case 'U': return 3;
    case 'M': case 'S': case 'O': return 4;
    default: return 2;
    }
}

// Every terminal of every instance hangs on 1 kohm from a 1 V source, so
// each part has an operating point whatever it is.
std::string TerminalNodes(int i, int count, std::vector<std::string>* nodes)
{
    std::string lines;
    for (int k = 0; k < count; ++k) {
        const std::string node = "n" + std::to_string(i) + "_" + std::to_string(k);
        nodes->push_back(node);
        lines += "R" + node + " " + node + " s 1k\r\n";
    }
    return lines;
}

TEST(ModelFiles, EveryFileIsNamedForItsModelTypeAndHasOneDefaultEntry)
{
    const std::vector<fs::path> files = FilesWithExtension(".MOD");
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& file : files) {
        const char letter = LetterOfModelFile(file);
        ASSERT_NE(letter, 0) << file << " is named for no model type";
        const std::vector<LibraryEntry> entries = ModelEntries(file);
        ASSERT_FALSE(entries.empty()) << file << " is not a model file";
        int defaults = 0;
        for (const LibraryEntry& e : entries) {
            defaults += e.isDefault;
            EXPECT_EQ(e.name[0], std::toupper(static_cast<unsigned char>(letter))) << file << ": " << e.name;
            EXPECT_GT(e.name.size(), 1u) << file;
            ASSERT_FALSE(e.description.empty()) << file << ": " << e.name << " has no description";
            EXPECT_EQ(e.description[0], '*') << file << ": " << e.name;
            EXPECT_EQ(e.description.find('{'), std::string::npos) << file << ": " << e.name;
        }
        EXPECT_EQ(defaults, 1) << file;
    }
}

TEST(ModelFiles, EveryEntryRunsInNgspice)
{
    for (const fs::path& file : FilesWithExtension(".MOD")) {
        // The digital parts' models reach ngspice through ZEPHRAN (below).
        if (LetterOfModelFile(file) == 'A') continue;
        std::string netlist = "models of " + file.filename().string() + "\r\nVS s 0 1\r\n";
        int i = 0;
        for (const LibraryEntry& e : ModelEntries(file)) {
            std::vector<std::string> nodes;
            netlist += TerminalNodes(i, TerminalCount(e.name[0]), &nodes);
            netlist += ModelInstance(e.name[0], i, nodes, e.name);
            netlist += Join(e.lines);
            ++i;
        }
        netlist += ".op\r\n.end\r\n";
        const SpiceRun run = RunSpice(file.stem().string(), netlist);
        EXPECT_NE(run.output.find("Node"), std::string::npos) << file << "\n" << run.output;
        EXPECT_EQ(Complaints(run.output), std::vector<std::string>{}) << file;
    }
}

// The ports of an instance of each code model: digital nodes d<i>_<k> in,
// the output o<i> (and its complement).
std::string CodeModelInstance(const std::string& code, int i, const std::string& model)
{
    const std::string n = std::to_string(i), d = "d" + n + "_";
    std::string ports;
    if (code == "d_inverter" || code == "d_buffer" || code == "d_open_c") ports = d + "0 o" + n;
    else if (code == "d_tristate") ports = d + "0 " + d + "1 o" + n;
    else if (code == "d_dff" || code == "d_dlatch") ports = d + "0 " + d + "1 NULL NULL o" + n + " q" + n;
    else if (code == "d_jkff" || code == "d_srff") ports = d + "0 " + d + "1 " + d + "2 NULL NULL o" + n + " q" + n;
    else ports = "[" + d + "0 " + d + "1] o" + n;
    return "A" + n + " " + ports + " " + model + "\r\n" + "AIN" + n + " [s s s] [" + d + "0 " + d + "1 " + d +
           "2] adcm\r\n" + "AOUT" + n + " [o" + n + "] [a" + n + "] dacm\r\nRA" + n + " a" + n + " 0 1k\r\n";
}

TEST(ModelFiles, SimCodeModelsRunInNgspiceThroughZephran)
{
    const fs::path file = fs::path(FQ_MODELS_DIR) / "SIMCODE.MOD";
    std::string netlist = "digital models\r\nVS s 0 5\r\n.model adcm adc_bridge(in_low=0.8 in_high=2.0)\r\n"
                          ".model dacm dac_bridge(out_low=0.0 out_high=5.0)\r\n";
    const std::vector<LibraryEntry> entries = ModelEntries(file);
    ASSERT_GE(entries.size(), 30u);
    int i = 0;
    for (const LibraryEntry& e : entries) {
        ASSERT_EQ(1u, e.lines.size()) << e.name;
        std::string line = e.lines[0];
        const size_t clause = line.find("{mntymx}");
        ASSERT_NE(std::string::npos, clause) << e.name;
        line.erase(clause, 8);
        std::string model, problem;
        ASSERT_TRUE(MapSimCodeModel(line, DigitalTimingOptions{}, &model, &problem)) << e.name;
        ASSERT_EQ("", problem) << e.name;
        const size_t open = model.find(' ', model.find(' ') + 1) + 1;
        const std::string code = model.substr(open, model.find('(') - open);
        netlist += CodeModelInstance(code, i++, e.name) + model + "\r\n";
    }
    // A measurement makes ngspice run the analysis in batch mode.
    netlist += ".tran 1n 100n\r\n.meas tran first FIND v(a0) AT=90n\r\n.end\r\n";
    const SpiceRun run = RunSpice("SIMCODE", netlist);
    EXPECT_EQ(Complaints(run.output), std::vector<std::string>{}) << netlist << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("exit status")) << run.output;
    // The inverter's input is high.
    ASSERT_EQ(1u, run.measures.count("first")) << run.output;
    EXPECT_LT(run.measures.at("first"), 0.1);
}

TEST(SubcircuitFiles, EveryEntryIsClosedAndOneIsTheDefault)
{
    const std::vector<fs::path> files = FilesWithExtension(".SUB");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::vector<LibraryEntry> entries = SubcircuitEntries(file);
        ASSERT_FALSE(entries.empty()) << file << " is not a subcircuit file";
        int defaults = 0;
        for (const LibraryEntry& e : entries) {
            defaults += e.isDefault;
            EXPECT_EQ(e.name[0], 'X') << file << ": " << e.name;
            EXPECT_TRUE(StartsWithNoCase(e.lines.back(), ".ENDS")) << file << ": " << e.name << " is not closed";
            ASSERT_FALSE(e.description.empty()) << file << ": " << e.name;
            EXPECT_EQ(e.description[0], '*') << file << ": " << e.name;
        }
        EXPECT_EQ(defaults, 1) << file;
    }
}

TEST(SubcircuitFiles, EveryEntryRunsInNgspice)
{
    for (const fs::path& file : FilesWithExtension(".SUB")) {
        std::string netlist = "subcircuits of " + file.filename().string() + "\r\nVS s 0 1\r\n";
        int i = 0;
        for (const LibraryEntry& e : SubcircuitEntries(file)) {
            std::istringstream words(e.lines[0]);
            std::string word;
            words >> word >> word;  // keyword and name
            int pins = 0;
            while (words >> word) ++pins;
            std::vector<std::string> nodes;
            netlist += TerminalNodes(i, pins, &nodes);
            netlist += "X" + std::to_string(i);
            for (const std::string& node : nodes) netlist += " " + node;
            netlist += " " + e.name + "\r\n" + Join(e.lines);
            ++i;
        }
        netlist += ".op\r\n.end\r\n";
        const SpiceRun run = RunSpice(file.stem().string(), netlist);
        EXPECT_NE(run.output.find("Node"), std::string::npos) << file << "\n" << run.output;
        EXPECT_EQ(Complaints(run.output), std::vector<std::string>{}) << file;
    }
}

std::string SubcircuitText(const char* file, const char* name)
{
    for (const LibraryEntry& e : SubcircuitEntries(fs::path(FQ_MODELS_DIR) / file)) {
        if (e.name == name) return Join(e.lines);
    }
    ADD_FAILURE() << name << " is not in " << file;
    return "";
}

// A non-inverting amplifier of gain 11 (100k over 10k) driven with 0.1 V
// gives 1.1 V with every op-amp.
TEST(SubcircuitFiles, OpAmpsAmplifyAsNonInvertingStages)
{
    struct Case {
        const char* file;
        const char* name;
        bool supplies;
    } cases[] = {
        {"OPAMP.SUB", "XOPAMP", false}, {"OPAMP.SUB", "XIDEAL", false}, {"OPAMP5.SUB", "XOPAMP5", true},
        {"OPAMP5.SUB", "XLM741", true}, {"OPAMP5.SUB", "XLM358", true}, {"OPAMP5.SUB", "XTL072", true},
    };
    for (const Case& c : cases) {
        std::string netlist = "gain of " + std::string(c.name) + "\r\nVIN in 0 DC 0.1\r\n";
        netlist += "R1 inn 0 10k\r\nR2 inn out 100k\r\nRL out 0 10k\r\n";
        if (c.supplies) netlist += "VP vp 0 15\r\nVN vn 0 -15\r\nX1 in inn vp vn out " + std::string(c.name) + "\r\n";
        else netlist += "X1 in inn out " + std::string(c.name) + "\r\n";
        netlist += SubcircuitText(c.file, c.name);
        netlist += ".tran 10u 1m\r\n.meas tran vout FIND v(out) AT=0.9m\r\n.end\r\n";
        const SpiceRun run = RunSpice(c.name, netlist);
        ASSERT_EQ(run.measures.count("vout"), 1u) << c.name << "\n" << run.output;
        EXPECT_NEAR(run.measures.at("vout"), 1.1, 0.011) << c.name;
    }
}

// An astable 555 with RA 1k, RB 10k and 10 nF runs at 1 / (0.693 (RA + 2 RB) C)
// = 6.87 kHz and its output swings between its low and high levels.
TEST(SubcircuitFiles, Timer555OscillatesAtTheAstableFrequency)
{
    std::string netlist = "555 astable\r\nVCC vcc 0 5\r\nRA vcc dis 1k\r\nRB dis thr 10k\r\nC1 thr 0 10n\r\n";
    netlist += "X1 0 thr out vcc ctl thr dis vcc X555\r\nCC ctl 0 10n\r\nRL out 0 10k\r\n";
    netlist += SubcircuitText("555TIMER.SUB", "X555");
    netlist += ".tran 1u 2m\r\n";
    netlist += ".meas tran period TRIG v(out) VAL=1.5 RISE=3 TARG v(out) VAL=1.5 RISE=4\r\n";
    netlist += ".meas tran high MAX v(out) FROM=0.5m TO=2m\r\n.meas tran low MIN v(out) FROM=0.5m TO=2m\r\n";
    netlist += ".end\r\n";
    const SpiceRun run = RunSpice("timer555", netlist);
    ASSERT_EQ(run.measures.count("period"), 1u) << run.output;
    const double expected = 0.693 * (1e3 + 2 * 10e3) * 10e-9;
    EXPECT_NEAR(run.measures.at("period"), expected, expected * 0.03);
    EXPECT_GT(run.measures.at("high"), 3.0);
    EXPECT_LT(run.measures.at("low"), 0.3);
}

// A 10 V peak sine through the bridge gives its peak less two diode drops
// across the load, positive on the PLUS pin.
TEST(SubcircuitFiles, BridgeRectifiesBothHalfWaves)
{
    std::string netlist = "bridge\r\nVAC a 0 SIN(0 10 50)\r\nRS a ac1 0.1\r\nX1 ac1 0 plus minus XFWBRIDGE\r\n";
    netlist += "RL plus minus 1k\r\nRM minus 0 1Meg\r\nEOUT load 0 plus minus 1\r\n";
    netlist += SubcircuitText("FWBRIDGE.SUB", "XFWBRIDGE");
    netlist += ".tran 50u 40m\r\n.meas tran peak MAX v(load) FROM=20m TO=40m\r\n";
    netlist += ".meas tran least MIN v(load) FROM=20m TO=40m\r\n.end\r\n";
    const SpiceRun run = RunSpice("bridge", netlist);
    ASSERT_EQ(run.measures.count("peak"), 1u) << run.output;
    EXPECT_GT(run.measures.at("peak"), 8.0);
    EXPECT_LT(run.measures.at("peak"), 9.0);
    EXPECT_GT(run.measures.at("least"), -0.05);
}

// An SCR blocks until its gate fires, then conducts with the gate gone,
// stops when its anode current is interrupted, and blocks again after.
TEST(SubcircuitFiles, ScrsLatchOnTheirGateAndReleaseWithoutAnodeCurrent)
{
    for (const char* name : {"XSCR", "X2N5060"}) {
        std::string netlist = std::string("scr ") + name + "\r\n";
        netlist += "VA vs 0 PWL(0 12 3m 12 3.1m 0 3.5m 0 3.6m 12)\r\nRL vs a 100\r\n";
        netlist += "VG g0 0 PULSE(0 5 1m 1u 1u 100u 1)\r\nRG g0 g 1k\r\n";
        netlist += "X1 a g 0 " + std::string(name) + "\r\n" + SubcircuitText("SCR.SUB", name);
        netlist += ".tran 10u 5m\r\n.meas tran blocking FIND v(a) AT=0.9m\r\n";
        netlist += ".meas tran conducting FIND v(a) AT=2.5m\r\n.meas tran released FIND v(a) AT=4.5m\r\n.end\r\n";
        const SpiceRun run = RunSpice(name, netlist);
        ASSERT_EQ(run.measures.count("released"), 1u) << name << "\n" << run.output;
        EXPECT_GT(run.measures.at("blocking"), 11.9) << name;
        EXPECT_LT(run.measures.at("conducting"), 1.5) << name;
        EXPECT_GT(run.measures.at("released"), 11.9) << name;
    }
}

// The IGBT conducts 1 A with a few volts across it at 15 V on its gate and
// blocks at 0 V.
TEST(SubcircuitFiles, IgbtSwitchesWithItsGate)
{
    std::string netlist = "igbt\r\nVS vs 0 100\r\nRL vs c 100\r\nVG g 0 PWL(0 0 1m 0 1.01m 15)\r\n";
    netlist += "X1 c g 0 XNIGBT\r\n" + SubcircuitText("NIGBT.SUB", "XNIGBT");
    netlist += ".tran 10u 2m\r\n.meas tran off FIND v(c) AT=0.9m\r\n.meas tran on FIND v(c) AT=1.9m\r\n.end\r\n";
    const SpiceRun run = RunSpice("igbt", netlist);
    ASSERT_EQ(run.measures.count("on"), 1u) << run.output;
    EXPECT_GT(run.measures.at("off"), 99.0);
    EXPECT_LT(run.measures.at("on"), 4.0);
    EXPECT_GT(run.measures.at("on"), 0.3);
}

// A triac blocks both ways until a gate pulse of the main terminal
// voltage's sign fires it, then conducts with the gate gone and lets go
// when its current stops, in either direction.
TEST(SubcircuitFiles, TriacsLatchInBothDirections)
{
    struct Case {
        double sign;
        const char* what;
    } cases[] = {{1, "MT2 positive"}, {-1, "MT2 negative"}};
    for (const Case& c : cases) {
        const std::string va = std::to_string(12 * c.sign), vg = std::to_string(5 * c.sign);
        std::string netlist = std::string("triac ") + c.what + "\r\n";
        netlist += "VA vs 0 PWL(0 " + va + " 3m " + va + " 3.1m 0 3.5m 0 3.6m " + va + ")\r\nRL vs a 100\r\n";
        netlist += "VG g0 0 PULSE(0 " + vg + " 1m 1u 1u 100u 1)\r\nRG g0 g 1k\r\n";
        netlist += "X1 a g 0 XTRIAC\r\n" + SubcircuitText("TRIAC.SUB", "XTRIAC");
        netlist += ".tran 10u 5m\r\n.meas tran blocking FIND v(a) AT=0.9m\r\n";
        netlist += ".meas tran conducting FIND v(a) AT=2.5m\r\n.meas tran released FIND v(a) AT=4.5m\r\n.end\r\n";
        const SpiceRun run = RunSpice("triac", netlist);
        ASSERT_EQ(run.measures.count("released"), 1u) << c.what << "\n" << run.output;
        EXPECT_GT(c.sign * run.measures.at("blocking"), 11.9) << c.what;
        EXPECT_LT(c.sign * run.measures.at("conducting"), 1.5) << c.what;
        EXPECT_GT(c.sign * run.measures.at("conducting"), 0.3) << c.what;
        EXPECT_GT(c.sign * run.measures.at("released"), 11.9) << c.what;
    }
}

// A UJT relaxation oscillator (47k, 100 nF from 12 V, 470 ohm to base 2,
// 47 ohm from base 1): the emitter fires at the stand-off ratio of the
// inter-base voltage plus a diode drop, falls to its valley, and the period
// is the capacitor's charge time between those two voltages.
TEST(SubcircuitFiles, UjtsOscillateBetweenPeakAndValley)
{
    struct Case {
        const char* name;
        double ratio;
        double interbase;
    } cases[] = {{"XNUJT", 0.6, 7e3}, {"X2N2646", 0.65, 7e3}};
    for (const Case& c : cases) {
        std::string netlist = std::string("ujt ") + c.name + "\r\nVCC vcc 0 12\r\nRT vcc e 47k\r\nCT e 0 100n\r\n";
        netlist += "R2 vcc b2 470\r\nR1 b1 0 47\r\nX1 e b1 b2 " + std::string(c.name) + "\r\n";
        netlist += SubcircuitText("NUJT.SUB", c.name);
        netlist += ".tran 5u 30m\r\n.meas tran period TRIG v(b1) VAL=0.5 RISE=3 TARG v(b1) VAL=0.5 RISE=4\r\n";
        netlist += ".meas tran peak MAX v(e) FROM=10m TO=30m\r\n.meas tran valley MIN v(e) FROM=10m TO=30m\r\n.end\r\n";
        const SpiceRun run = RunSpice(c.name, netlist);
        ASSERT_EQ(run.measures.count("period"), 1u) << c.name << "\n" << run.output;
        const double bases = 12 * c.interbase / (c.interbase + 470 + 47);
        const double peak = run.measures.at("peak"), valley = run.measures.at("valley");
        EXPECT_NEAR(peak, c.ratio * bases + 0.6, 0.3) << c.name;
        EXPECT_GT(valley, 0.5) << c.name;
        EXPECT_LT(valley, 3.0) << c.name;
        const double expected = 47e3 * 100e-9 * std::log((12 - valley) / (12 - peak));
        EXPECT_NEAR(run.measures.at("period"), expected, expected * 0.1) << c.name;
    }
}

// A fuse passes a current below its rating for good and opens on one
// above it, staying open; its rating is in its name.
TEST(SubcircuitFiles, FusesOpenAboveTheirRatingOnly)
{
    struct Case {
        const char* name;
        double load;  // ohms from 12 V
        bool blows;
    } cases[] = {
        {"X1A", 24, false}, {"X1A", 13, false}, {"X1A", 6, true},   {"X1A", 3, true},
        {"X100mA", 240, false}, {"X100mA", 60, true}, {"X500mA", 30, false}, {"X500mA", 12, true},
        {"X2A", 8, false}, {"X2A", 3, true}, {"X5A", 3, false}, {"X5A", 1, true},
    };
    for (const Case& c : cases) {
        std::string netlist = std::string("fuse ") + c.name + "\r\nVS vs 0 12\r\nRL vs a " +
                              std::to_string(c.load) + "\r\nX1 a 0 " + c.name + "\r\n";
        netlist += SubcircuitText("FUSE.SUB", c.name);
        netlist += ".tran 10u 20m\r\n.meas tran early FIND i(VS) AT=0.1m\r\n";
        netlist += ".meas tran late FIND i(VS) AT=19m\r\n.end\r\n";
        const SpiceRun run = RunSpice(c.name, netlist);
        ASSERT_EQ(run.measures.count("late"), 1u) << c.name << " " << c.load << "\n" << run.output;
        const double whole = 12 / c.load;
        // An overload starts to open the fuse within the first 0.1 ms.
        EXPECT_NEAR(-run.measures.at("early"), whole, whole * (c.blows ? 0.3 : 0.05)) << c.name << " " << c.load;
        if (c.blows) EXPECT_LT(-run.measures.at("late"), whole * 1e-3) << c.name << " " << c.load;
        else EXPECT_NEAR(-run.measures.at("late"), whole, whole * 0.05) << c.name << " " << c.load;
    }
}

// A lamp draws its rated current at its rated voltage and, cold at a tenth
// of that voltage, more than a tenth of the current.
TEST(SubcircuitFiles, LampsDrawTheirRatedCurrentAndMoreWhenCold)
{
    struct Case {
        const char* name;
        double volts, amps;
    } cases[] = {{"X12V", 12, 0.1}, {"X6V", 6, 0.5}, {"X24V", 24, 0.05}};
    for (const Case& c : cases) {
        const std::string top = std::to_string(2 * c.volts);
        std::string netlist = std::string("lamp ") + c.name + "\r\nVS a 0 PWL(0 0 1 " + top + ")\r\n";
        netlist += "X1 a 0 " + std::string(c.name) + "\r\n" + SubcircuitText("LAMP.SUB", c.name);
        netlist += ".tran 1m 1\r\n.meas tran rated FIND i(VS) WHEN v(a)=" + std::to_string(c.volts) + "\r\n";
        netlist += ".meas tran cold FIND i(VS) WHEN v(a)=" + std::to_string(c.volts / 10) + "\r\n.end\r\n";
        const SpiceRun run = RunSpice(c.name, netlist);
        ASSERT_EQ(run.measures.count("cold"), 1u) << c.name << "\n" << run.output;
        EXPECT_NEAR(-run.measures.at("rated"), c.amps, c.amps * 0.02) << c.name;
        EXPECT_GT(-run.measures.at("cold"), c.amps / 10 * 1.5) << c.name;
    }
}

// The comparator's output follows the sign of its input difference to
// either supply rail.
TEST(SubcircuitFiles, ComparatorSwitchesBetweenItsSupplies)
{
    struct Case {
        double plus, minus, vp, vn, out;
    } cases[] = {{1, 2, 5, 0, 0}, {3, 2, 5, 0, 5}, {-0.1, 0.1, 12, -12, -12}, {0.1, -0.1, 12, -12, 12}};
    for (const Case& c : cases) {
        std::string netlist = "comparator\r\nVP vp 0 " + std::to_string(c.vp) + "\r\nVN vn 0 " + std::to_string(c.vn);
        netlist += "\r\nVA inp 0 " + std::to_string(c.plus) + "\r\nVB inn 0 " + std::to_string(c.minus);
        netlist += "\r\nX1 inp inn vp vn out XCOMP\r\nRL out 0 10k\r\n" + SubcircuitText("COMPARAT.SUB", "XCOMP");
        netlist += ".tran 1u 100u\r\n.meas tran out FIND v(out) AT=90u\r\n.end\r\n";
        const SpiceRun run = RunSpice("comparator", netlist);
        ASSERT_EQ(run.measures.count("out"), 1u) << run.output;
        EXPECT_NEAR(run.measures.at("out"), c.out, 0.15) << c.plus << " " << c.minus;
    }
}

// A 1 V, 1 kHz sine on the primary gives each secondary its turns ratio
// across a 1 kohm load.
TEST(SubcircuitFiles, TransformersKeepTheirTurnsRatio)
{
    struct Case {
        const char* file;
        const char* name;
        const char* pins;
        double peak;
    } cases[] = {
        {"TRANS1.SUB", "XTRANS1", "p 0 s 0", 1.0},
        {"TRANS1.SUB", "XSTEPDOWN10", "p 0 s 0", 0.1},
        {"TRANS3.SUB", "XTRANS3", "p 0 s 0 s2", 1.0},
    };
    for (const Case& c : cases) {
        std::string netlist = std::string("transformer ") + c.name + "\r\nVP p0 0 SIN(0 1 1k)\r\nRP p0 p 0.1\r\n";
        netlist += "X1 " + std::string(c.pins) + " " + c.name + "\r\nRL s 0 1k\r\n";
        if (std::string(c.pins).find("s2") != std::string::npos) netlist += "RL2 s2 0 1k\r\n";
        netlist += SubcircuitText(c.file, c.name);
        netlist += ".tran 5u 5m\r\n.meas tran peak MAX v(s) FROM=3m TO=5m\r\n.end\r\n";
        const SpiceRun run = RunSpice(c.name, netlist);
        ASSERT_EQ(run.measures.count("peak"), 1u) << c.name << "\n" << run.output;
        EXPECT_NEAR(run.measures.at("peak"), c.peak, c.peak * 0.05) << c.name;
    }
}

}  // namespace
