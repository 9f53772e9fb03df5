// WriteSpiceNetlist: the sections of a netlist in their fixed order, the
// pin pass that finds where digital pins meet analog nets, and the bridge
// devices between them.
#include "analog/netlist_writer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <algorithm>
#include <vector>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/netlist_nodes.h"
#include "analog/netlist_state.h"
#include "analog/template_expansion.h"
#include "analog/test_point_lines.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// Probe labels number subcircuit pins from 1 up to this value, and WriteSubcircuitHead skips a
// probe whose number lies outside that range.
constexpr int kSubcircuitPins = 32;
constexpr size_t kReportSize = 512;
constexpr size_t kPathSize = 256;
// An .IC or .NODESET line never grows past this.
constexpr size_t kAccumulatorLimit = 128;
// A bridge line is written once its two node lists pass this length.
constexpr size_t kBridgeListLength = 64;

// NodeFlags row 0 bits.
constexpr uint16_t kNodeWired = 1;
// These values are powers of two whose sums serve as the case labels in BridgeNode, so changing
// one means working out those labels again.
constexpr uint16_t kNodeAnalog = 2;
constexpr uint16_t kNodeDigitalIn = 4;
constexpr uint16_t kNodeDigitalOut = 8;
constexpr uint16_t kNodeVPin = 16;
constexpr uint16_t kNodeHiddenOnly = 32;

// One kind of bridge device and the node lists of its next line.
struct BridgeKind {
    const char* model;
    std::string inputs, outputs;
    bool used = false;
};

// Everything one run of WriteSpiceNetlist shares between its passes. The flags are filled first by
// wires, then by pins, then by bridges, and nextNode and the highest part numbers only move
// upward, so a later pass can take new nodes and numbers without clashing with an earlier one.
struct Writer {
    NetlistState state;
    bool subcircuit = false;
    std::string subcircuitName;
    std::string path;
    FileRewrite netlist;  // the netlist's temporary file
    int n = 0;             // N: nodes below it have flags
    int nextNode = 0;      // the next-new-node counter
    int highestResistor = 0, highestSource = 0;
    // Row 0 holds the kNode bits. BridgeNode fills the other rows with replacement node numbers:
    // row 1 takes the output side of an ADC, row 2 the input side of a DAC, and row 3 the input
    // side of a DAV bridge. Where no bridge is needed a row holds the node's own number.
    std::vector<uint16_t> flags;  // four rows of n
    bool bridgeBlock = false;
    int bridgeNumber = 0;
    // One collector for each bridge model. The used mark outlives the lists, which WriteBridgeLine
    // empties, so the .model line is still written after the last list has gone out.
    BridgeKind dav{"dav_mod", "", "", false}, dac{"dac_mod", "", "", false},
        adc{"adc_mod", "", "", false};
    std::string icLine, nodesetLine;

    // Rows lie one after another: with n = 20, row 3 of node 5 is element 65. There is no range
    // check, so a node that did not come from a loop below n has to pass HasFlags first. Nodes
    // taken from nextNode start at n and have no flags.
    uint16_t& Flag(int row, int node) { return flags[static_cast<size_t>(row) * n + node]; }
    bool HasFlags(int node) const { return node >= 0 && node < n; }
};

std::string LoadText(int id)
{
    char text[kMessageTextSize];
    LoadStringText(id, text, sizeof text);
    return text;
}

// The cast to unsigned char matters because the C character functions are undefined for negative
// values, which a plain char can hold for non-ASCII text.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Devices that get a line: not deleted, not a macro, with Spice Data.
bool Qualifies(const ObjList* d)
{
    if (d->Flags & kFlagDeleted) return false;
    if (d->Lib && d->Lib->Source == kSourceUserMacro) return false;
    return d->Strings && DeviceText(d, d->SpiceDataText)[0];
}

// In subcircuit mode probes mark the pins and are not parts of the body. FlagPins and
// WriteDeviceLines both use this test, so the nodes are flagged for the same devices that later
// get lines.
bool GetsLine(const Writer& w, const ObjList* d)
{
    return Qualifies(d) && !(w.subcircuit && d->Kind == kKindProbe);
}

// ---- Name and file -------------------------------------------------------

bool AskNetlistPath(UiHandle owner, bool subcircuit, char* path, size_t size)
{
    return AskFileFromString(owner, subcircuit ? IDS_SAVE_SUBCIRCUIT_NETLIST : IDS_SAVE_NETLIST, true, path, size);
}

// Splits off the subcircuit name and chooses the path; false when the user
// cancelled the dialog.
bool ChoosePath(Writer& w, UiHandle owner, int ask, char* name)
{
    // Each TAB is overwritten as it is found, so name then ends at the first one. For "?", TAB,
    // "AMP" the name becomes "?" and the subcircuit name "AMP", which brings up the dialog with
    // the default .SUB path.
    char* lastTab = nullptr;
    for (char* p = name ? std::strchr(name, '\t') : nullptr; p; p = std::strchr(p + 1, '\t')) {
        *p = '\0';
        lastTab = p;
    }
    if (lastTab) {
        w.subcircuit = true;
        // The subcircuit name is copied out here because it lies in the caller's buffer, which the
        // chosen path overwrites at the end.
        w.subcircuitName = lastTab + 1;
    }
    char path[kPathSize];
    ChangeExtension(CircuitFileRecord.path, path, w.subcircuit ? ".SUB" : ".NET");
    bool dialog = !name && ask;
    if (name && name[0] == '?') {
        dialog = true;
        if (name[1]) CopyString(path, name + 1);
    } else if (name && name[0]) {
        CopyString(path, name);
    }
    if (dialog && !AskNetlistPath(owner, w.subcircuit, path, sizeof path)) return false;
    w.path = path;
    // The caller learns the path through its own buffer, so that buffer needs room for kPathSize
    // characters however short the text it came with.
    if (name) CopyString(name, kPathSize, path);
    return true;
}

// The netlist is written beside its target and put in place only when it
// is complete, so a failed write never leaves a half netlist behind.
void OpenNetlist(Writer& w)
{
    char temp[kPathSize + 8];
    ChangeExtension(w.path.c_str(), temp, ".$NT");
    const int error = BeginRewrite(&w.netlist, w.path.c_str(), temp);
    // A failed start is only recorded here. The run goes on with file at -1, and Finish shows the
    // message at the end.
    w.state.fileError = error;
    w.state.file = error ? -1 : w.netlist.refNum;
    if (!error) SetFrameCaption(IDS_SAVING_NETLIST, w.path.c_str());
}

// With keep false, or after an earlier file error, the rewrite is abandoned. Otherwise the error
// of the final step becomes the result, so fileError can still change here and must be read after
// this call.
void CloseNetlist(Writer& w, bool keep)
{
    w.state.file = -1;
    if (!keep || w.state.fileError) {
        AbandonRewrite(&w.netlist);
        return;
    }
    w.state.fileError = FinishRewrite(&w.netlist);
}

// ---- Before the file -----------------------------------------------------

bool GroundIsAcceptable(const Writer& w, UiHandle owner)
{
    // A GroundNode of 0 counts as no ground. A subcircuit may do without one, and so may a circuit
    // with the RshuntOptionSet flag.
    if (RshuntOptionSet || w.subcircuit || GroundNode != 0) return true;
    MessageBoxId(owner, IDS_NETLIST_NO_GROUND, kUiOk | kUiIconHand);
    return false;
}

// Returns false only on Cancel. Yes stores the default analyses in the shared settings, where they
// stay after this run; No goes on with none selected, and WriteAnalyses then stops before the
// analysis lines.
bool AnalysesChosen(const Writer& w, UiHandle owner)
{
    if (AnalysisSettings.Analyses == 0) {
        const int answer =
            MessageBoxId(owner, IDS_NO_ANALYSIS_SELECTED, kUiYesNoCancel | kUiIconQuestion);
        if (answer == kUiIdCancel) return false;
        if (answer == kUiIdYes) AnalysisSettings.Analyses = kAnalysisDefaults;
    }
    if (AnalysisSettings.Analyses & kAnalysisDefaults)
        DefaultTransient(AnalysisSettings, w.state.circuitFolder.c_str());
    return true;
}

// Checks every device's template; false when the user does not want a
// netlist with the problems found.
bool PreCheckAccepted(Writer& w, UiHandle owner)
{
    ModelNotices.ClearSelection();
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Qualifies(d)) continue;
        const uint32_t bits = CheckDeviceSpiceData(d, 1);
        // The bits stay in the mask for the rest of the run, so a user who accepts the problems
        // gets a netlist, but WriteSpiceNetlist still returns 0.
        w.state.problemMask |= bits;
        if (bits) SelectDeviceOrOwner(d);
    }
    char report[kReportSize];
    FormatNetlistProblems(report, sizeof report, w.state.problemMask, IDS_PROBLEMS_MISSING,
                          IDS_SAVE_INCOMPLETE_NETLIST);
    if (!report[0]) return true;
    return Ui.ShowMessageBox(owner, report, "", kUiYesNo | kUiIconExclamation) == kUiIdYes;
}

// ---- Head of the netlist -------------------------------------------------

void WriteSubcircuitHead(Writer& w)
{
    // Indexed by pin number, with slot 0 unused. The slots put the nodes in label order whatever
    // the order of the device list, and when two probes carry the same number the later one in the
    // list wins.
    int slots[kSubcircuitPins + 1] = {};
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Kind != kKindProbe || (d->Flags & kFlagDeleted)) continue;
        const char* label = GetLabelValue(d);
        while (*label && !IsDigit(*label)) ++label;
        if (!*label) continue;
        // Leading text is skipped and reading stops after the digits, so "IN1" and "1" both name
        // pin 1.
        const long pin = std::strtol(label, nullptr, 10);
        if (pin < 1 || pin > kSubcircuitPins) continue;
        const int node = StateWord(d, 1);
        // Ground is node 0 in the body; it cannot be a pin of its own.
        slots[pin] = node == GroundNode ? 0 : node;
    }
    std::string line = ".SUBCKT " + w.subcircuitName;
    // Unused numbers leave no gap: probes "IN1" on node 7 and "OUT4" on node 12 give " 7 12". A
    // slot of 0 means either no probe or ground, and both are left out.
    for (int pin = 1; pin <= kSubcircuitPins; ++pin)
        if (slots[pin] > 0) line += " " + std::to_string(slots[pin]);
    line += "\r\n";
    WriteNetlistText(w.state, line.c_str());
}

// The number after one leading letter of a designation ('R12' gives 12).
int DesignationNumber(const char* designation, char letter)
{
    if (Upper(designation[0]) == letter) ++designation;
    return static_cast<int>(std::strtol(designation, nullptr, 10));
}

// Ground's node and the highest resistor and source numbers in use, which
// fault circuitry numbers its parts above.
void ScanDesignations(Writer& w)
{
    for (ObjList* d = OLHead->Next; d != OLHead && !w.state.fileError; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        if (d->Kind == kKindGround) GroundNode = StateWord(d, 1);
        const char* designation = DeviceText(d, d->DesignationText);
        if (!designation[0]) continue;
        const char letter = Upper(d->SpiceLetter);
        // Either sign of a resistor is enough, the device's SPICE letter or its designation. A
        // resistor designated plain "5" therefore still counts as resistor 5.
        if (letter == 'R' || Upper(designation[0]) == 'R') {
            const int number = DesignationNumber(designation, 'R');
            if (number > w.highestResistor) w.highestResistor = number;
        } else {
            const int number = DesignationNumber(designation, 'V');
            if (number > w.highestSource) w.highestSource = number;
        }
    }
}

// Assigns the flag words instead of adding to them, so it has to run before FlagPins, whose bits
// it would wipe out. It also needs the final GroundNode from ScanDesignations.
void FlagWires(Writer& w)
{
    for (WireList* wire = WLHead->Next; wire != WLHead; wire = wire->Next) {
        if ((wire->Flags & kWireDeleted) || !w.HasFlags(wire->Node)) continue;
        uint16_t& f = w.Flag(0, wire->Node);
        // Hidden stays only while every wire of the node is hidden.
        const bool hiddenSoFar = f == 0 || f == (kNodeWired | kNodeHiddenOnly);
        // A hidden wire gives 33, a visible one on the same node turns that into 1, and a further
        // hidden wire leaves it at 1. The outcome does not depend on the order of the wires.
        f = (wire->Level == -1 && hiddenSoFar) ? (kNodeWired | kNodeHiddenOnly) : kNodeWired;
    }
    // Ground counts as wired and analog even with no wire on it, both as node 0 and under its own
    // number.
    w.Flag(0, 0) = kNodeWired | kNodeAnalog;
    if (w.HasFlags(GroundNode)) w.Flag(0, GroundNode) = kNodeWired | kNodeAnalog;
}

// Adds one pin's bit to its node. Pins on ground are counted at node 0, and a node without the
// wired bit is left alone, so unconnected pins get no bridges.
void FlagPin(Writer& w, int node, char suffix)
{
    if (node == GroundNode) node = 0;
    if (!w.HasFlags(node) || !(w.Flag(0, node) & kNodeWired)) return;
    switch (Upper(suffix)) {
    case 'I': w.Flag(0, node) |= kNodeDigitalIn; w.bridgeBlock = true; break;
    case 'O': w.Flag(0, node) |= kNodeDigitalOut; w.bridgeBlock = true; break;
    case 'V': w.Flag(0, node) |= kNodeVPin; w.bridgeBlock = true; break;
    default: w.Flag(0, node) |= kNodeAnalog; break;
    }
}

// Shows why a bus pin has no node; the writer stops after it.
void ReportBusPin(UiHandle owner, ObjList* device, int pin, const char* busName)
{
    SelectDeviceOrOwner(device);
    if (busName[0])
        MessageBoxId(owner, IDS_UNDEFINED_BUS_NAME, kUiOk | kUiIconHand, busName);
    else
        MessageBoxId(owner, IDS_UNDEFINED_BUS_PIN, kUiOk | kUiIconHand, std::to_string(pin).c_str());
}

// Flags the nodes of every pin the templates name; false when a bus pin
// has no node (reported).
bool FlagPins(Writer& w, UiHandle owner)
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!GetsLine(w, d)) continue;
        const char* spice = DeviceText(d, d->SpiceDataText);
        for (const char* p = spice; *p; ++p) {
            // A pin reference is '%', a number, an optional 'B' for a bus pin and then the type
            // letter: "%3I" is pin 3 as a digital input, "%3BO" is bus pin 3 as a digital output.
            if (p[0] != '%' || !IsDigit(p[1])) continue;
            long pin = 0;
            while (IsDigit(p[1])) {
                // The number stops growing at six digits so that a long run cannot overflow, while
                // the remaining digits are still consumed.
                if (pin < 100000) pin = pin * 10 + (p[1] - '0');
                ++p;
            }
            if (pin == 0) continue;
            int node;
            if (Upper(p[1]) == 'B') {
                ++p;
                char busName[kBusDataTextMax + 1];
                int created = 0;
                node = BusPinNode(d, static_cast<int>(pin), busName, sizeof busName, &w.state.line,
                                  w.n, &created);
                // A node made by the bus lookup may have no wire record, so it is marked wired
                // here; without that FlagPin would ignore it.
                if (created && w.HasFlags(node)) w.Flag(0, node) |= kNodeWired | kNodeAnalog;
                if (node == -1) {
                    ReportBusPin(owner, d, static_cast<int>(pin), busName);
                    return false;
                }
            } else {
                node = StateWord(d, static_cast<int>(pin));
            }
            // At this point p stands on the last digit or on the 'B', so p[1] is the type letter,
            // or the terminating NUL, which counts as analog.
            FlagPin(w, node, p[1]);
        }
    }
    // Text the bus lookups left in the line buffer goes out once, ahead of the bridges, and the
    // buffer is then emptied for the device lines.
    if (!w.state.line.empty()) WriteNetlistText(w.state, w.state.line.c_str());
    w.state.line.clear();
    return true;
}

// ---- Bridges ---------------------------------------------------------------

void WriteBridgeLine(Writer& w, BridgeKind& kind)
{
    // Each list ends in a blank from AddBridge; dropping it gives "[12 13]" instead of "[12 13 ]".
    auto cut = [](std::string s) {
        if (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    // Input 20 and output 5 on the first DAC bridge give "A1 [20] [5] dac_mod". The two lists pair
    // up by position, so they must always grow together.
    const std::string line = "A" + std::to_string(++w.bridgeNumber) + " [" + cut(kind.inputs) +
                             "] [" + cut(kind.outputs) + "] " + kind.model + "\r\n";
    WriteNetlistText(w.state, line.c_str());
    kind.inputs.clear();
    kind.outputs.clear();
}

void AddBridge(Writer& w, BridgeKind& kind, int input, int output)
{
    kind.inputs += std::to_string(input) + " ";
    kind.outputs += std::to_string(output) + " ";
    kind.used = true;
    // With two-digit nodes each pair adds 6 characters, so the eleventh pair brings the lists to
    // 66 and the line is written. Shorter remainders wait for WriteBridges.
    if (kind.inputs.size() + kind.outputs.size() > kBridgeListLength) WriteBridgeLine(w, kind);
}

// Chooses the bridges of one node from its flag bits and records in rows 1 to 3 which node number
// stands in for it. Each new node comes from nextNode and is the digital side of its bridge; the
// original number stays with the analog side.
void BridgeNode(Writer& w, int node)
{
    const uint16_t f = w.Flag(0, node);
    // V pins need a bridge of their own only when analog pins share the node. The bit is masked
    // out of the switch below, so this choice is independent of the digital one.
    if ((f & kNodeAnalog) && (f & kNodeVPin)) {
        const int v = w.nextNode++;
        w.Flag(3, node) = static_cast<uint16_t>(v);
        AddBridge(w, w.dav, v, node);
    } else {
        w.Flag(3, node) = static_cast<uint16_t>(node);
    }
    const uint16_t self = static_cast<uint16_t>(node);
    switch (f & ~kNodeVPin) {
    // Wired, analog and digital input, without or with the hidden bit: one ADC carries the node's
    // level to the digital side.
    case 7: case 39: {
        const int a = w.nextNode++;
        AddBridge(w, w.adc, node, a);
        w.Flag(1, node) = w.Flag(2, node) = static_cast<uint16_t>(a);
        break;
    }
    // Digital outputs with no analog pin. The visible node is still driven through a DAV bridge,
    // so it exists as an analog node too, except in a subcircuit. With the hidden bit the sums are
    // 41 and 45, which fall to the default and get no bridge.
    case 9: case 13:
        if (w.subcircuit) {
            w.Flag(1, node) = w.Flag(2, node) = self;
        } else {
            const int d = w.nextNode++;
            w.Flag(1, node) = w.Flag(2, node) = w.Flag(3, node) = static_cast<uint16_t>(d);
            AddBridge(w, w.dav, d, node);
        }
        break;
    case 11: case 43: {
        const int c = w.nextNode++;
        AddBridge(w, w.dac, c, node);
        w.Flag(1, node) = w.Flag(2, node) = static_cast<uint16_t>(c);
        break;
    }
    // Analog, digital input and digital output together need both directions. For node 5 with
    // nextNode at 20, the DAC runs from 20 to 5 and the ADC from 5 to 21, leaving 20 in row 2 and
    // 21 in row 1.
    case 15: case 47: {
        const int c = w.nextNode++;
        AddBridge(w, w.dac, c, node);
        w.Flag(2, node) = static_cast<uint16_t>(c);
        const int a = w.nextNode++;
        AddBridge(w, w.adc, node, a);
        w.Flag(1, node) = static_cast<uint16_t>(a);
        break;
    }
    default: w.Flag(1, node) = w.Flag(2, node) = self; break;
    }
}

void WriteBridges(Writer& w)
{
    if (w.bridgeBlock) WriteNetlistText(w.state, "* BEGIN Adding ADC and/or DAC\r\n");
    // Runs over all flagged nodes even when no bridge is needed, because it is also what fills
    // rows 1 to 3 with usable node numbers.
    for (int node = 0; node < w.n; ++node) BridgeNode(w, node);
    if (!(w.dav.used || w.dac.used || w.adc.used)) return;
    for (BridgeKind* kind : {&w.dac, &w.dav, &w.adc})
        if (!kind->inputs.empty()) WriteBridgeLine(w, *kind);
    if (w.dav.used) WriteNetlistText(w.state, ".model dav_mod xdav\r\n");
    if (w.dac.used) WriteNetlistText(w.state, ".model dac_mod xdac\r\n");
    if (w.adc.used) WriteNetlistText(w.state, ".model adc_mod xadc\r\n");
    WriteNetlistText(w.state, "* END adding ADC and/or DAC\r\n\r\n");
}

// ---- Device lines ----------------------------------------------------------

// Adds the line's text after its keyword to the accumulator, in place of
// its closing CR LF; a text that would pass the limit is dropped.
void Accumulate(std::string& accumulator, const std::string& line, size_t keywordLength)
{
    if (line.size() < keywordLength) return;
    const std::string added = line.substr(keywordLength);
    // The limit counts the result, closing CR LF included, so the longest line is 127 characters.
    // The accumulator must already end in CR LF, since two characters are taken off without a
    // check.
    if (accumulator.size() - 2 + added.size() >= kAccumulatorLimit) return;
    accumulator.resize(accumulator.size() - 2);
    accumulator += added;
}

// Expands each device's template into state.line and sends it to the file, or into the .IC or
// .NODESET line, which follow after the last device.
void WriteDeviceLines(Writer& w)
{
    for (ObjList* d = OLHead->Next; d != OLHead && !w.state.fileError; d = d->Next) {
        if (!GetsLine(w, d)) continue;
        // An open fault moves pins onto new nodes for this device's own line
        // only: the circuit keeps its numbering.
        const std::vector<int32_t> pinNodes(d->State, d->State + HeldStateWords(d));
        // Runs before the expansion so that the template picks up the faulted nodes. It draws on
        // the same counters as the bridges, which keeps its new nodes and part numbers unique.
        ModelNotices.WriteFaultLines(w.state, d, &w.nextNode, &w.highestResistor, &w.highestSource);
        const uint32_t bits = ExpandDeviceTemplate(d, w.state);
        std::copy(pinNodes.begin(), pinNodes.end(), d->State);
        if (bits) {
            w.state.problemMask |= bits;
            SelectDeviceOrOwner(d);
            // A line with problems stays in the netlist behind a '*', which SPICE reads as a
            // comment, so the user can see what was made of the device.
            WriteNetlistText(w.state, "*");
            WriteNetlistText(w.state, w.state.line.c_str());
        } else if (d->Kind == kKindInitialCondition) {
            Accumulate(w.icLine, w.state.line, 3);
        } else if (d->Kind == kKindNodeset) {
            Accumulate(w.nodesetLine, w.state.line, 8);
        } else {
            WriteNetlistText(w.state, w.state.line.c_str());
        }
    }
    if (w.state.fileError) return;
    // 5 and 10 are the lengths of the bare keywords with CR LF, three and eight letters plus two.
    // A line no longer than that has gathered nothing and is not written.
    if (w.icLine.size() > 5) WriteNetlistText(w.state, w.icLine.c_str());
    if (w.nodesetLine.size() > 10) WriteNetlistText(w.state, w.nodesetLine.c_str());
}

// ---- Steering lines --------------------------------------------------------

void WriteAnalyses(Writer& w)
{
    const AnalysisSettingsRecord& a = AnalysisSettings;
    if (a.Flags & kAnalysisProbe) WriteNetlistText(w.state, LoadText(IDS_PROBE_LINE).c_str());
    if (a.SpiceOptions) WriteNetlistText(w.state, a.SpiceOptions);
    // The plain save lines are a fallback: they appear only if WriteDynamicSaveLines reports none,
    // and not at save level 3.
    if (!WriteDynamicSaveLines(w.state, nullptr) && RawSaveLevel != 3) WriteSaveLines(w.state);
    WritePlotDirectives(w.state);
    if (!(RawSaveLevel == 3 && (a.Analyses & kAnalysisAc)) && !WaveFileAscii)
        WriteNetlistText(w.state, LoadText(IDS_BINARY_RAW_FILE).c_str());
    if (a.Analyses == 0) return;
    WriteNetlistText(w.state, LoadText(IDS_SELECTED_ANALYSES).c_str());
    // Walks eleven bits, 0x1 to 0x400, in rising order, which fixes the order of the analysis
    // lines. An empty line means nothing to write for that bit.
    for (uint32_t bit = 0x1; bit <= 0x400; bit <<= 1) {
        char line[kReportSize];
        FormatAnalysisLine(line, sizeof line, &w.state.problemMask, bit, w.state.acSourceCount);
        if (line[0]) WriteNetlistText(w.state, line);
    }
}

void WriteEnd(Writer& w)
{
    const std::string end = w.subcircuit ? ".ENDS " + w.subcircuitName + "\r\n" : ".END\r\n";
    WriteNetlistText(w.state, end.c_str());
}

// Closes the file before reporting, since closing can itself raise the file error. A mask with
// only kProblemIncludeFile shows no message here, though it still makes the result 0.
void Finish(Writer& w, UiHandle owner)
{
    CloseNetlist(w, true);
    if (w.state.fileError) MessageBoxId(owner, IDS_NETLIST_WRITE_FAILED, kUiOk | kUiIconHand);
    if (w.state.problemMask & ~kProblemIncludeFile) {
        char report[kReportSize];
        FormatNetlistProblems(report, sizeof report, w.state.problemMask, IDS_PROBLEMS_INVALID, 0);
        Ui.ShowMessageBox(owner, report, "", kUiOk | kUiIconExclamation);
    }
    SetFrameCaption(IDS_PRODUCT_NAME);
}

}  // namespace

int WriteNetlistTitle(int file)
{
    std::string title = OpenMacro ? "Macro " : "";
    title += "Circuit: ";
    title += CircuitFileRecord.path;
    title += "\r\n";
    return FileWrite(file, title.size(), title.c_str());
}

// Checks come first and the file is opened only after them, so cancelling a question or the dialog
// leaves no file. After opening, each exit has to go through CloseNetlist and restore the frame
// caption.
int WriteSpiceNetlist(UiHandle owner, int ask, char* name)
{
    if (!OLHead || !WLHead) return 0;
    ModelNotices.EndTextEdit();
    Writer w;
    w.state.owner = owner;
    char folder[kPathSize];
    DirectoryOf(CircuitFileRecord.path, folder);
    w.state.circuitFolder = folder;
    // Numbers the nets before anything reads a node from a device, and gives the size of the flag
    // table below.
    const int firstUnused = AutoDesignate(AutoDesignation, 0);
    // The checks below depend on the mode but run before ChoosePath splits the name, so the mode
    // is set from the TAB already here.
    if (name && std::strchr(name, '\t')) w.subcircuit = true;
    if (!GroundIsAcceptable(w, owner) || !AnalysesChosen(w, owner) || !PreCheckAccepted(w, owner))
        return 0;
    if (!ChoosePath(w, owner, ask, name)) return 0;
    OpenNetlist(w);

    // No line end is written, so the title completes the same comment line: "*Spice netlist for
    // Circuit: " and the path.
    WriteNetlistText(w.state, w.subcircuit ? "*Spice subcircuit for " : "*Spice netlist for ");
    if (!w.state.fileError && w.state.file >= 0) w.state.fileError = WriteNetlistTitle(w.state.file);
    if (w.subcircuit) WriteSubcircuitHead(w);
    // Drops the selection made by the pre-check, so that what is selected afterwards comes from
    // the writing itself.
    ModelNotices.ClearSelection();
    w.icLine = LoadText(IDS_IC_LINE);
    w.nodesetLine = LoadText(IDS_NODESET_LINE);
    ScanDesignations(w);
    w.state.groundNode = GroundNode;
    w.n = firstUnused + 3;
    w.nextNode = w.n;
    DigitalSupplyNode(nullptr, nullptr, w.n, nullptr);
    w.state.line.clear();
    w.flags.assign(static_cast<size_t>(w.n) * 4, 0);
    // The state keeps a bare pointer into the vector, so flags must not be resized from here on.
    w.state.nodeFlags = w.flags.data();
    w.state.nodeCount = w.n;
    FlagWires(w);
    if (!FlagPins(w, owner)) {
        CloseNetlist(w, false);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return 0;
    }
    WriteBridges(w);
    WriteDeviceLines(w);
    if (!w.subcircuit) WriteAnalyses(w);
    if (!w.state.fileError && w.state.usedModels[0]) ModelNotices.WriteModelSection(w.state);
    WriteEnd(w);
    Finish(w, owner);
    return !w.state.fileError && w.state.problemMask == 0;
}
