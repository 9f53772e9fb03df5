// The shipped analog parts: each entry's letter, pins, template, package
// and class; every template, expanded by the netlist writer for a placed
// part, gives a netlist that ngspice runs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analog/netlist_writer.h"
#include "model/pin_geometry.h"
#include "tests/analog/shipped_circuit.h"

namespace {

namespace fs = std::filesystem;
// The outer end of each pin has to lie on a multiple of this in both directions.
constexpr int kGrid = 10;

// Texts are kept as offsets into the entry's Strings block. A missing block, an offset of 0 or one
// outside the block all read as an empty text.
std::string EntryText(const ObjLib* e, int32_t offset)
{
    if (!e->Strings || offset <= 0 || offset >= e->StringsSize) return "";
    const char* text = reinterpret_cast<const char*>(e->Strings) + offset;
    // The length is capped at the end of the block, so a text without its final zero is not read
    // beyond it.
    return std::string(text, strnlen(text, size_t(e->StringsSize - offset)));
}

// What the library must hold for one entry; the package is empty for parts that have none.
struct PartCase {
    const char* name;
    char letter;
    int pins;  // connectable pins, in template order
    const char* spice;
    const char* package;
    const char* major;
    const char* minor;
};

// The second test also takes its parts from here, so a new row is both compared with the library
// and run in ngspice. The three-pin MOS rows name pin 3 twice because ngspice's M line wants four
// nodes, with the bulk tied to the source.
constexpr PartCase kParts[] = {
    {"Resistor", 'R', 2, "%D %1 %2 %V", "AXIAL0.4", "Analog", "Passive"},
    {"Var Resistor", 'R', 3, "%DA %1 %3 {%V/2}\r\n%DB %3 %2 {%V/2}", "TRIM3", "Analog", "Passive"},
    {"Potentiometer", 'R', 3, "%DA %1 %3 {%V/2}\r\n%DB %3 %2 {%V/2}", "POT3", "Analog", "Passive"},
    {"Capacitor", 'C', 2, "%D %1 %2 %V", "CAP0.2", "Analog", "Passive"},
    {"Polar Cap", 'C', 2, "%D %1 %2 %V", "POLAR0.6", "Analog", "Passive"},
    {"Var Capacitor", 'C', 2, "%D %1 %2 %V", "CAP0.2", "Analog", "Passive"},
    {"Inductor", 'L', 2, "%D %1 %2 %V", "AXIAL0.4", "Analog", "Passive"},
    {"Trans1", 'X', 4, "%D %1 %2 %3 %4 %M", "TRANSFORMER4", "Analog", "Passive"},
    {"Trans3", 'X', 5, "%D %1 %2 %3 %4 %5 %M", "TRANSFORMER5", "Analog", "Passive"},
    {"Fuse", 'X', 2, "%D %1 %2 %M", "FUSE", "Analog", "Passive"},
    {"Lamp", 'X', 2, "%D %1 %2 %M", "LAMP", "Analog", "Passive"},
    {"Battery:A", 'V', 2, "%D %1 %2 DC %V", "", "Analog", "Sources"},
    {"V Source", 'V', 2, "%D %1 %2 DC %V AC 1", "", "Analog", "Sources"},
    {"AC Source", 'V', 2, "%D %1 %2 DC 0 AC %V SIN(0 %V 1k)", "", "Analog", "Sources"},
    {"Pulse Source", 'V', 2, "%D %1 %2 DC 0 PULSE(0 %V 0 1u 1u 499u 1m)", "", "Analog", "Sources"},
    {"I Source", 'I', 2, "%D %1 %2 DC %V", "", "Analog", "Sources"},
    {"AC I Source", 'I', 2, "%D %1 %2 DC 0 AC %V SIN(0 %V 1k)", "", "Analog", "Sources"},
    {"Signal Gen", 'V', 2, "%D %1 %2 DC 0 SIN(0 %V 1k 0 0)", "", "Instruments", "Generators"},
    {"Diode", 'D', 2, "%D %1 %2 %M", "DIODE0.4", "Analog", "Diodes"},
    {"Zener Diode", 'd', 2, "%D %1 %2 %M", "DIODE0.4", "Analog", "Diodes"},
    {"FW Bridge", 'X', 4, "%D %1 %2 %3 %4 %M", "BRIDGE4", "Analog", "Diodes"},
    {"SCR", 'X', 3, "%D %1 %2 %3 %M", "TO-92", "Analog", "Diodes"},
    {"Triac:A", 'X', 3, "%D %1 %2 %3 %M", "TO-220", "Analog", "Diodes"},
    {"NPN Trans:B", 'Q', 3, "%D %1 %2 %3 %M", "TO-92B", "Analog", "Transistors"},
    {"PNP Trans:B", 'q', 3, "%D %1 %2 %3 %M", "TO-92B", "Analog", "Transistors"},
    {"N-JFET", 'J', 3, "%D %1 %2 %3 %M", "TO-92", "Analog", "Transistors"},
    {"P-JFET", 'j', 3, "%D %1 %2 %3 %M", "TO-92", "Analog", "Transistors"},
    {"N-EMOS 3T", 'M', 3, "%D %1 %2 %3 %3 %M", "TO-92", "Analog", "Transistors"},
    {"N-DMOS 3T", 'M', 3, "%D %1 %2 %3 %3 %M", "TO-92", "Analog", "Transistors"},
    {"P-EMOS 3T", 'm', 3, "%D %1 %2 %3 %3 %M", "TO-92", "Analog", "Transistors"},
    {"P-DMOS 3T", 'm', 3, "%D %1 %2 %3 %3 %M", "TO-92", "Analog", "Transistors"},
    {"N-IGBT:B", 'X', 3, "%D %1 %2 %3 %M", "TO-247", "Analog", "Transistors"},
    {"N-UJT", 'X', 3, "%D %1 %2 %3 %M", "TO-18", "Analog", "Transistors"},
    {"Op Amp", 'X', 3, "%D %1 %2 %3 %M", "", "Analog", "Integrated Circuits"},
    {"Op-Amp5", 'X', 5, "%D %1 %2 %3 %4 %5 %M", "DIP8", "Analog", "Integrated Circuits"},
    {"Comparator", 'X', 5, "%D %1 %2 %3 %4 %5 %M", "DIP8", "Analog", "Integrated Circuits"},
    {"555 Timer", 'X', 8, "%D %1 %2 %3 %4 %5 %6 %7 %8 %M", "DIP8", "Analog", "Integrated Circuits"},
    {"Multimeter", 'R', 4, "%D %1 %4 %V", "", "Instruments", "Meters"},
    {"Voltmeter", 'R', 2, "%D %1 %2 %V", "", "Instruments", "Meters"},
    {"Ammeter", 'V', 2, "%D %1 %2 DC 0", "", "Instruments", "Meters"},
};

// The major and minor class of every device DEVICEDB.DAT lists: a '3' line
// belongs to the '1' and '2' lines last above it.
std::map<std::string, std::pair<std::string, std::string>> ReadClasses()
{
    std::map<std::string, std::pair<std::string, std::string>> classes;
    std::istringstream in(ReadBytes(std::string(FQ_TEST_DIST_DIR) + "/DEVICEDB.DAT"));
    // Both are kept from line to line, since a device line does not repeat its classes.
    std::string major, minor;
    for (std::string line; std::getline(in, line);) {
        // Lines may end in CR LF and getline removes only the LF; a CR left on would become part
        // of the names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The first character is the level and the rest its text. After "1Analog" and "2Passive",
        // a '3' line that ends in "|Resistor" files Resistor under {Analog, Passive}. If a name is
        // listed twice, the later line counts.
        if (line[0] == '1') major = line.substr(1);
        else if (line[0] == '2') minor = line.substr(1);
        else if (line[0] == '3') classes[line.substr(line.find('|') + 1)] = {major, minor};
    }
    return classes;
}

// Only the text is turned to capitals, so the prefix must be given in capitals or it never
// matches.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Every entry of the shipped model and subcircuit files by its name, as the
// netlist gets it: the '~' of a default entry a blank.
std::map<std::string, std::string> ShippedDefinitions()
{
    // Reads each file line by line, collecting the entry under way in name and text. If two files
    // define the same name, the one read later replaces the other.
    std::map<std::string, std::string> definitions;
    for (const fs::directory_entry& file : fs::directory_iterator(FQ_MODELS_DIR)) {
        std::istringstream in(ReadBytes(file.path().string()));
        std::string name, text;
        // Counts open .SUBCKT blocks, so that models and subcircuits defined inside another stay
        // part of its text and get no entry of their own.
        int depth = 0;
        bool inModel = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const bool model = StartsWithNoCase(line, ".MODEL "), opens = StartsWithNoCase(line, ".SUBCKT ");
            if (depth == 0 && (model || opens)) {
                // The name starts after the blanks behind the keyword and ends at a blank or '~'.
                // From ".MODEL ABC~D(IS=1)" the name is ABC and the stored line reads ".MODEL ABC
                // D(IS=1)".
                const size_t at = line.find_first_not_of(' ', line.find(' '));
                const size_t end = line.find_first_of(" ~", at);
                name = line.substr(at, end - at);
                if (end != std::string::npos && line[end] == '~') line[end] = ' ';
                text.clear();
            } else if (depth == 0 && !(inModel && !line.empty() && line[0] == '+')) {
                // Reached at the outer level by a line that neither opens an entry nor continues a
                // model with '+', such as a comment or a blank line. It ends the model and is not
                // kept itself.
                if (inModel) definitions[name] = text;
                inModel = false;
                continue;
            }
            text += line + "\n";
            if (opens) ++depth;
            // A model stays open after its first line because '+' lines may follow; a subcircuit
            // is tracked by depth instead.
            inModel = depth == 0 && (model || inModel);
            // An inner .ENDS only lowers the depth. The entry is stored when the outermost block
            // closes, with that last line included.
            if (depth > 0 && StartsWithNoCase(line, ".ENDS") && --depth == 0) definitions[name] = text;
        }
        // A model at the very end of a file has no later line to close it, so it is stored here.
        if (inModel) definitions[name] = text;
    }
    return definitions;
}

// The definitions of every model and subcircuit the text names, and of
// those they name in turn, as the netlist's model section adds them.
std::string DefinitionsFor(const std::string& netlist)
{
    // The model files are read once, on the first call, and kept for the rest of the run.
    static const std::map<std::string, std::string> shipped = ShippedDefinitions();
    std::string added;
    // Each definition is added once. Without this a definition would bring itself in again, as its
    // own text contains its name, and the loop would not end.
    std::set<std::string> done;
    std::vector<std::string> pending{netlist};
    while (!pending.empty()) {
        // Every word between blanks is looked up, whatever its place in the line. The match is
        // exact and minds upper and lower case.
        std::istringstream words(pending.back());
        pending.pop_back();
        for (std::string word; words >> word;) {
            const auto it = shipped.find(word);
            if (it == shipped.end() || !done.insert(word).second) continue;
            added += it->second;
            // The added text is searched in its turn, which brings in the models a subcircuit
            // uses.
            pending.push_back(it->second);
        }
    }
    return added;
}

// Here failed means that ngspice could not be started, ended with an error status or, from Run,
// never got a netlist.
struct SpiceRun {
    std::string output;
    bool failed = false;
};

SpiceRun RunSpice(const std::string& path)
{
    SpiceRun run;
    // -b runs without a prompt and -n skips the user's start-up file, so local settings cannot
    // change the result. The quotes are needed because the file name has a blank in it, and 2>&1
    // puts error messages into the same output.
    const std::string command = "ngspice -b -n '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"popen failed", true};
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Both a non-zero exit status and the -1 of a failed pclose count as failure.
    run.failed = pclose(pipe) != 0;
    return run;
}

// ngspice's lines that report a fault in the netlist.
std::vector<std::string> Complaints(const std::string& output)
{
    // The search ignores case and is wide on purpose: ngspice can report a fault and still exit
    // with 0, so the text has to be checked too.
    static const std::regex fault(R"(error|unknown|unrecogni|interrupted|warning|not found|fatal|too small)",
                                  std::regex::icase);
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // These lines are passed over even if they match: ngspice mentions gmin stepping while it
        // looks for the operating point, which is no fault of the netlist.
        if (line.find("<<NAN") != std::string::npos || line.find("gmin") != std::string::npos) continue;
        if (std::regex_search(line, fault)) found.push_back(line);
    }
    return found;
}

// A part of a test circuit: a shipped entry, with a label of its own or
// null for the library's.
struct Part {
    const char* name;
    const char* label;
};
// Pin `pin` of part `part` joins the net named; "0" is ground.
struct Hookup {
    // An index into the list of parts, counted from 0, while pins count from 1.
    int part;
    int pin;
    // Only the pointer is kept, so the text must outlive the call of Run.
    const char* net;
};

// Turns a short list of parts and hookups into a circuit, a netlist and an ngspice run, and keeps
// the placed parts and the final netlist for the checks and failure messages that follow.
class AnalogParts : public ShippedCircuit {
protected:
    // Places the parts, joins each net's pins with wires (a Ground on net
    // "0"), writes the netlist for an operating point with the writer,
    // adds the models it names and runs it.
    SpiceRun Run(const std::vector<Part>& parts, const std::vector<Hookup>& hookups)
    {
        placed.clear();
        // Keeps the order of the list, so that placed[i] is parts[i] and a Hookup can use the same
        // index. The Ground is left out of it.
        for (const Part& p : parts) placed.push_back(Place(p.name, p.label));
        ObjList* groundPart = Place("Ground");
        // Remembers the first pin seen on each net. That pin gets no wire of its own; each later
        // pin is wired to it, so three pins on a net take two wires.
        std::map<std::string, std::pair<ObjList*, int>> first;
        // Entered beforehand, so that even the first pin hooked to "0" is wired to the Ground
        // part.
        first["0"] = {groundPart, 1};
        for (const Hookup& h : hookups) {
            auto it = first.find(h.net);
            if (it == first.end()) first[h.net] = {placed[h.part], h.pin};
            else Wire(it->second.first, it->second.second, placed[h.part], h.pin);
        }
        AnalysisSettings.Analyses = kAnalysisOp;
        // The writer answers 1 for success. On anything else its file is handed back as the
        // output, so the failing test shows it.
        if (WriteSpiceNetlist(&frame, 0, nullptr) != 1) return {"the writer refused:\n" + ReadBytes(NetlistPath()), true};
        netlist = ReadBytes(NetlistPath());
        // The definitions have to go in before the closing .END, as ngspice reads nothing after
        // it. They are looked up from the text as the writer left it.
        const size_t end = netlist.rfind(".END");
        if (end == std::string::npos) return {"no .END in:\n" + netlist, true};
        netlist.insert(end, DefinitionsFor(netlist));
        // Goes to a second file, which leaves the writer's own output as it was.
        const std::string path = ScratchPath(dir, "with models.net");
        WriteBytes(path, netlist);
        return RunSpice(path);
    }

    // The operating-point voltage of a part's pin from ngspice's table.
    double NodeVoltage(const SpiceRun& run, int part, int pin) const
    {
        // Pins of one net share a node number, which the part holds in State under the pin's
        // number.
        const int node = placed[part]->State[pin];
        // Ground is the reference and has no row in the table, so it is answered without a search.
        if (node == GroundNode || node == 0) return 0;
        // The whole line must be the node number and one value. Matching only a part of it would
        // let node 1 find the row of node 11.
        const std::regex row("^\\s*" + std::to_string(node) + "\\s+([-+0-9.eE]+)\\s*$");
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_match(line, m, row)) return std::stod(m[1]);
        }
        // Marks the test as failed but lets it go on; the value returned is far from any real
        // voltage, so a comparison with it fails as well.
        ADD_FAILURE() << "node " << node << " is not in the results\n" << run.output;
        return -1e9;
    }

    std::vector<ObjList*> placed;
    std::string netlist;
};

TEST_F(AnalogParts, EveryEntryHasItsLetterPinsTemplatePackageAndClass)
{
    const auto classes = ReadClasses();
    for (const PartCase& c : kParts) {
        SCOPED_TRACE(c.name);
        const ObjLib* e = Entry(c.name);
        // Has to be an ASSERT, since the lines below read through the pointer. It ends the test,
        // so the parts after this one are not checked.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->SpiceLetter, c.letter);
        EXPECT_EQ(PinsWithDirection(e), c.pins);
        EXPECT_EQ(EntryText(e, e->SpiceDataText), c.spice);
        EXPECT_EQ(EntryText(e, e->PackageText), c.package);
        EXPECT_TRUE(e->Flags & kFlagAnalog);
        // An entry with no label would leave %V nothing to stand for when the part is placed
        // without a label of its own.
        EXPECT_FALSE(EntryText(e, e->LabelText).empty() && std::string(c.spice).find("%V") != std::string::npos)
            << "a template that reads the value needs a label";
        for (int i = 1; i <= c.pins; ++i) {
            const PinRecord& p = e->Pins[i];
            // A pin record gives the end at the body; the wire end is one pin length further out
            // in the pin's direction, so only one of x and y moves. Left and up subtract, and the
            // remainder test holds for negative multiples too: -10 % 10 is 0.
            const int x = p.X + (p.Direction == 'l' ? -PinLengthX : p.Direction == 'r' ? PinLengthX : 0);
            const int y = p.Y + (p.Direction == 'u' ? -PinLengthY : p.Direction == 'd' ? PinLengthY : 0);
            EXPECT_TRUE(x % kGrid == 0 && y % kGrid == 0) << "pin " << i << " ends at " << x << "," << y;
        }
        const auto it = classes.find(c.name);
        // Stops here because the iterator is read next, which must not happen at the end of the
        // map.
        ASSERT_NE(it, classes.end()) << "not in DEVICEDB.DAT";
        EXPECT_EQ(it->second.first, c.major);
        EXPECT_EQ(it->second.second, c.minor);
    }
}

// Each part as the library places it, every pin on 1 kohm from a 1 V
// source: the writer's line, with the models it names, runs in ngspice.
TEST_F(AnalogParts, EveryTemplateGivesALineNgspiceRuns)
{
    for (const PartCase& c : kParts) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole loop, so each round must clear the last circuit
        // and read the library anew.
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        FileRecord device{}, user{};
        CopyString(device.path, (std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB").c_str());
        CopyString(user.path, "USER.LIB");
        // Null means that the libraries were read without an error.
        ASSERT_EQ(nullptr, ReadLibraries(kLibStoreHeader | kLibReadDevice, &device, &user, ObjLibHead));
        // Part 0 is the source and part 1 the part under test, whose null label keeps the
        // library's own value or model. The resistors follow from index 2.
        std::vector<Part> parts{{"V Source", "1"}, {c.name, nullptr}};
        std::vector<Hookup> hookups{{0, 1, "s"}, {0, 2, "0"}};
        std::vector<std::string> nets;
        // All names are made before the first c_str() is taken. Adding one later could move the
        // strings and leave the hookups with dead pointers.
        for (int pin = 1; pin <= c.pins; ++pin) nets.push_back("p" + std::to_string(pin));
        for (int pin = 1; pin <= c.pins; ++pin) {
            parts.push_back({"Resistor", "1k"});
            // Index of the resistor just added: 2 for pin 1, 3 for pin 2 and so on.
            const int r = static_cast<int>(parts.size()) - 1;
            hookups.push_back({r, 1, "s"});
            // Each pin gets a net of its own, fed from "s" through its resistor. No pin floats,
            // and 1 V over 1 kohm keeps each resistor's current near 1 mA or below for passive
            // parts.
            hookups.push_back({r, 2, nets[size_t(pin - 1)].c_str()});
            hookups.push_back({1, pin, nets[size_t(pin - 1)].c_str()});
        }
        const SpiceRun run = Run(parts, hookups);
        EXPECT_FALSE(run.failed) << run.output << "\n" << netlist;
        // "Node" heads the table of voltages, so finding it shows that ngspice got as far as
        // printing results.
        EXPECT_NE(run.output.find("Node"), std::string::npos) << run.output << "\n" << netlist;
        // Comparing with an empty list, rather than testing for one, makes a failure print the
        // offending lines.
        EXPECT_EQ(Complaints(run.output), std::vector<std::string>{}) << netlist;
    }
}

}  // namespace
