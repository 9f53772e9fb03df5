/*
 * Expands a device's SPICE template into its netlist line. ExpandDeviceTemplate first prepares the
 * device's texts and writes its data file if it has one, then walks the template: Command handles
 * what follows a '%', OrdinaryCharacter copies the rest. The result gathers in state.line, but an
 * include command sends the part before it straight to the netlist. Placeholders stand in for
 * missing texts, and their problem bits count only when a command uses them. The parameters in
 * braces are shared by all steps and may change on the way, so data files come before the walk.
 */
#include "analog/template_expansion.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/netlist_nodes.h"
#include "analog/netlist_writer.h"
#include "analog/used_models.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/entry_names.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kWaveformPwl = 5;

// The character tests go through unsigned char because the C functions are undefined for negative
// values, which a char above 127 can have.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The format must hold exactly one "%s"; its "%%" comes out as a single '%'. Longer results are
// cut at 639 characters.
std::string Printf1(const char* format, const char* text)
{
    char buffer[640];
    std::snprintf(buffer, sizeof buffer, format, text);
    return buffer;
}

// One prepared text with the problem bit it carries when a command uses it.
struct Text {
    std::string text;
    uint32_t bits = 0;
};

struct DeviceTexts {
    Text label, value, designation, description, busData, package;
    std::string libraryName;  // without a trailing '~'
    std::string spiceData;
    std::string aliasModel, aliasLibrary;
    // Holds the braces too, as in "{A=1}", or is empty; the code that extends it relies on the
    // last character being '}'.
    std::string parameters;
    char letter = 0;
};

// A number at the front is enough: "4.7k" and "1N4148" both pass, "BC547" does not.
bool ReadsAsNumber(const std::string& text)
{
    float f;
    return std::sscanf(text.c_str(), "%f", &f) == 1;
}

// An empty text and one that starts with something other than a letter, such as "2R", get
// different placeholders but the same problem bit.
Text LetterText(const char* own, const char* invalid, const char* missing, uint32_t bit)
{
    Text t;
    if (!own[0]) t = {missing, bit};
    else if (!IsAlpha(own[0])) t = {invalid, bit};
    else t.text = own;
    return t;
}

// Puts the designation in place of each "%D" or "%d": "{N=%d}" with R1 becomes "{N=R1}". Inserted
// text is not scanned again, and a '%' before any other character stays.
void ReplaceDesignation(std::string& text, const std::string& designation)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && Upper(text[i + 1]) == 'D') {
            out += designation;
            ++i;
        } else {
            out += text[i];
        }
    }
    text = out;
}

DeviceTexts PrepareTexts(const ObjList* device)
{
    DeviceTexts t;
    char name[kNameSize + 1];
    CopyNameNoTilde(name, sizeof name, device->Lib ? device->Lib->Name : "");
    t.libraryName = name;
    t.spiceData = DeviceText(device, device->SpiceDataText);

    // A training fault's non-empty "0=" entry takes the place of the label; then comes the label
    // value, and last the placeholder.
    char fault[kFaultTextMax + 1] = "";
    const char* labelValue = GetLabelValue(device);
    if ((device->Status & kStatusTrainingFaults) &&
        GetFaultEntry(device, "0=", fault, sizeof fault) && fault[0])
        t.label.text = fault;
    else if (labelValue[0])
        t.label.text = labelValue;
    else {
        t.label = {Printf1("(NO LABEL FOR: %s)", name), kProblemLabel};
    }
    // The value is the label text once more, so a fault text can supply it too. The label's
    // placeholder starts with '(' and never reads as a number.
    if (ReadsAsNumber(t.label.text)) t.value.text = t.label.text;
    else t.value = {Printf1("(INVALID VALUE FOR: %s)", name), kProblemValue};

    t.designation = LetterText(DeviceText(device, device->DesignationText),
                               "(INVALID DESIGNATION)", "(NO DESIGNATION)", kProblemDesignation);
    t.description = LetterText(DeviceText(device, device->DescriptionText),
                               "(INVALID DESCRIPTION)", "(NO DESCRIPTION)", kProblemDescription);
    const char* bus = DeviceText(device, device->BusDataText);
    t.busData = bus[0] ? Text{bus, 0} : Text{"(NO BUS DATA)", kProblemBusData};
    const char* package = DeviceText(device, device->PackageText);
    t.package = package[0] ? Text{package, 0} : Text{"(NO PACKAGE)", kProblemPackage};
    t.letter = Upper(device->SpiceLetter);

    const std::string parameters = DeviceText(device, device->ParametersText);
    size_t from = 0;
    // The clause comes before the braces: "alias:D1N4148 {A=1}" gives the model D1N4148 and, as
    // the search goes on behind the name, the parameters "{A=1}". The name ends at the first
    // character that is neither letter nor digit.
    const int alias = FindWord("alias:", parameters.c_str());
    if (alias >= 0) {
        size_t i = static_cast<size_t>(alias) + 6;
        while (i < parameters.size() && IsAlnum(parameters[i])) t.aliasModel += parameters[i++];
        char library[256];
        ModelNotices.ParseAliasClause(parameters.c_str(), library, sizeof library);
        t.aliasLibrary = library;
        from = i;
    }
    const size_t open = parameters.find('{', from);
    if (open != std::string::npos) {
        // Without a closing brace the parameters stay empty, which lets a brace group in the
        // template supply them later.
        const size_t close = parameters.find('}', open);
        if (close != std::string::npos) {
            t.parameters = parameters.substr(open, close - open + 1);
            ReplaceDesignation(t.parameters, t.designation.text);
        }
    }
    return t;
}

// ---- Data files of memory and sequencer devices ------------------------

std::string DataFileName(const NetlistState& state, const std::string& designation)
{
    // The designation names a file: only its letters and digits are kept.
    std::string name;
    for (char c : designation)
        if (IsAlnum(c)) name += c;
    return state.circuitFolder + name + ".tmp";
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    return RewriteTextFile(path.c_str(), text) == kFileOk;
}

void WriteSequencerFile(const ObjList* device, const NetlistState& state, DeviceTexts& t)
{
    // Read from the device's own parameters, which are replaced at the end of this function.
    const float tw = KeywordValue(t.parameters.c_str(), "TW=", 1e-6f);
    const std::string file = DataFileName(state, t.designation.text);
    const int first = StateWord(device, 12), last = StateWord(device, 13);
    // State word 17 holds the highest byte index, hence the 1 added.
    const int byteCount = StateWord(device, 17) + 1;
    std::string text = "//time\t8\t7\t6\t5\t4\t3\t2\t1\n";
    int rows = 0;
    for (int address = first; address <= last; ++address, ++rows) {
        // Addresses outside the held bytes give a row of zeros instead of a read past the data.
        const unsigned byte =
            (address >= 0 && address < byteCount) ? device->DataBytes[address] : 0;
        char time[kEngTextSize];
        // Time counts rows, not addresses: first 4 and last 7 with a TW of 1e-6 give the times 0
        // to 3e-6 and a cycle of 4e-6.
        FormatG(rows * tw, time);
        text += time;
        // The highest bit comes first to match the column heads 8 to 1: a byte of 5 becomes 0 0 0
        // 0 0 1 0 1.
        for (int bit = 7; bit >= 0; --bit) {
            text += '\t';
            text += ((byte >> bit) & 1) ? '1' : '0';
        }
        text += '\n';
    }
    // The cycle length is 0 when the file could not be written.
    const float total = WriteTextFile(file, text) ? rows * tw : 0.0f;
    // Built in a buffer of its own because the arguments still read the old parameters. Whatever
    // those held besides the keywords asked for here is dropped.
    char parameters[768];
    std::snprintf(parameters, sizeof parameters,
                  "{FILE=\"%s\" VOL=%g VOH=%g srcdata=\"cycle=%g ttlh=%g tthl=%g vth=%g%s",
                  file.c_str(), KeywordValue(t.parameters.c_str(), "VOL=", 0.0f),
                  KeywordValue(t.parameters.c_str(), "VOH=", 5.0f), total,
                  KeywordValue(t.parameters.c_str(), "TTLH=", 1e-9f),
                  KeywordValue(t.parameters.c_str(), "TTHL=", 1e-9f),
                  KeywordValue(t.parameters.c_str(), "VTH=", 1.3f),
                  StateWord(device, 16) ? " clocked=1\"}" : "\"}");
    t.parameters = parameters;
}

void WriteMemoryFile(const ObjList* device, const NetlistState& state, DeviceTexts& t)
{
    const std::string file = DataFileName(state, t.designation.text);
    // The data must hold 1000 bytes for a RAM and 32 otherwise. Zeros at the end are left out, but
    // addresses 0 and 1 are written even when all bytes are 0.
    int last = device->Kind == kKindRam ? 999 : 31;
    while (last > 1 && device->DataBytes[last] == 0) --last;
    std::string text;
    for (int address = 0; address <= last; ++address) {
        char row[48];
        std::snprintf(row, sizeof row, "%d\tadr %d\n", device->DataBytes[address], address);
        text += row;
    }
    WriteTextFile(file, text);
    const std::string data = "DATA=\"" + file + "\"}";
    // Existing parameters lose their '}' and the data clause brings a new one: "{A=1}" becomes
    // "{A=1 DATA=...}", still one brace group.
    if (t.parameters.empty()) t.parameters = "{" + data;
    else t.parameters = t.parameters.substr(0, t.parameters.size() - 1) + " " + data;
}

void WriteDataFiles(const ObjList* device, const NetlistState& state, DeviceTexts& t)
{
    if (!device->DataBytes) return;
    // The sequencer's writer reads state words up to 17, so at least 18 must be held.
    if (device->Kind == kKindDataSequencer && HeldStateWords(device) > 17)
        WriteSequencerFile(device, state, t);
    else if (device->Kind == kKindRam || device->Kind == kKindProm)
        WriteMemoryFile(device, state, t);
}

// ---- PWL files ---------------------------------------------------------

// The numbers of every '+' line, in file order, one vector per line.
std::vector<std::vector<float>> PlusLineNumbers(const std::string& text)
{
    std::vector<std::vector<float>> lines;
    size_t at = 0;
    while (at < text.size()) {
        // CR and LF each end a line. The empty line this finds inside a CR LF pair has no '+' and
        // adds nothing.
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        if (text[at] == '+') {
            std::vector<float> numbers;
            size_t i = at + 1;
            while (i < end) {
                while (i < end && IsSpace(text[i])) ++i;
                if (i >= end) break;
                size_t j = i;
                while (j < end && !IsSpace(text[j])) ++j;
                numbers.push_back(static_cast<float>(ParseEngValue(text.substr(i, j - i).c_str())));
                i = j;
            }
            // A '+' with no numbers still adds an empty vector.
            lines.push_back(numbers);
        }
        at = end + 1;
    }
    return lines;
}

// A duration or amplitude of 0 or less leaves that scale factor at 1; the offset applies in either
// case.
struct PwlScaling {
    float offset = 0, duration = 0, amplitude = 0;
};

// Writes the scaled '+' lines; returns the count of numbers written.
int WriteScaledPwl(NetlistState& state, const std::string& path, const PwlScaling& s)
{
    float last = 0, lo = 0, hi = 0;
    if (ScanPwlFile(path.c_str(), &last, &lo, &hi) == 0) return 0;
    // With times up to 2, values from 0 to 5, offset 1, duration 4 and amplitude 10, time doubles
    // and a value v becomes (v - 2.5) * 2 + 1. The values then run from -4 to 6, a span of 10
    // around the offset.
    const float ft = (s.duration > 0 && last > 0) ? s.duration / last : 1.0f;
    const float middle = (lo + hi) / 2;
    const float range = hi - lo < 0 ? lo - hi : hi - lo;
    const float fa = (s.amplitude > 0 && range != 0) ? s.amplitude / range : 1.0f;
    std::string text;
    LoadWholeFile(path.c_str(), &text, kFileModeRead);
    int written = 0;
    // Kept across lines, because a time and its value may stand on different '+' lines.
    bool isTime = true;
    // Just below 0, so that a first time of 0 passes the strict test for rising times.
    float previous = -1e-28f;
    for (const auto& numbers : PlusLineNumbers(text)) {
        std::string line = "+";
        bool stop = false;
        for (float v : numbers) {
            const float out = isTime ? v * ft : (v - middle) * fa + s.offset;
            // Times must rise. The first that does not ends the output, as it ends the count in
            // ScanPwlFile; the numbers already in this line are still written.
            if (isTime && !(out > previous)) {
                stop = true;
                break;
            }
            if (isTime) previous = out;
            char number[32];
            std::snprintf(number, sizeof number, " %g", out);
            line += number;
            ++written;
            isTime = !isTime;
        }
        line += "\r\n";
        WriteNetlistText(state, line.c_str());
        if (stop) break;
    }
    return written;
}

// Handles "%=" at template[i] (just after the '='); returns the index of
// the character after the command.
size_t ExpandIncludedFile(ObjList* device, NetlistState& state, const std::string& tpl, size_t i)
{
    // A quoted name is taken as a whole path, and without a second quote it runs to the end of the
    // template. An unquoted one has only letters, digits and dots and is looked up in the
    // circuit's folder.
    std::string file;
    bool scale = false;
    PwlScaling scaling;
    if (i < tpl.size() && tpl[i] == '"') {
        const size_t close = tpl.find('"', i + 1);
        const size_t end = close == std::string::npos ? tpl.size() : close;
        file = tpl.substr(i + 1, end - i - 1);
        i = end;
    } else {
        std::string name;
        while (i < tpl.size() && (IsAlnum(tpl[i]) || tpl[i] == '.')) name += tpl[i++];
        if (!name.empty()) file = state.circuitFolder + name;
        // Only a signal generator set to the PWL waveform takes a scaling group, in the order
        // offset, duration, amplitude. Numbers left out stay 0.
        if (i < tpl.size() && tpl[i] == '{' && device->Kind == kKindSignalGenerator &&
            StateWord(device, 3) == kWaveformPwl) {
            scale = true;
            std::sscanf(tpl.c_str() + i + 1, "%f %f %f", &scaling.offset, &scaling.duration,
                        &scaling.amplitude);
            const size_t close = tpl.find('}', i);
            i = close == std::string::npos ? tpl.size() : close;
        }
    }
    if (file.empty() || !FileReadable(file.c_str())) {
        // This bit goes straight into the run's mask rather than into the bits the walk collects.
        state.problemMask |= kProblemIncludeFile;
        SelectDeviceOrOwner(device);
        // Goes out ahead of the text still held in state.line, so SPICE reads that line as a
        // comment.
        WriteNetlistText(state, "*");
        MessageBoxId(state.owner, IDS_NO_INCLUDE_FILE, 0, file.c_str());
        return i;
    }
    // The device line begun so far must be in the netlist before the points or the include that
    // continue it.
    if (!state.fileError && !state.line.empty()) {
        WriteNetlistText(state, state.line.c_str());
        WriteNetlistText(state, "\r\n");
    }
    if (!scale) {
        // In quotes: the circuit's folder may have blanks in its name.
        state.line = ".INCLUDE \"" + file + "\"\r\n";
    } else if (WriteScaledPwl(state, file, scaling) > 1) {
        // More than one number means at least one full pair was written. The points are already in
        // the netlist, so nothing may stay in the line to be written after them.
        state.line.clear();
    } else {
        char fallback[160];
        LoadStringText(IDS_DEFAULT_PWL_DATA, fallback, sizeof fallback);
        state.line = fallback;
    }
    // The separator may itself be the blank in front of an " AC " part.
    const size_t separator = i;
    if (i < tpl.size()) ++i;  // the closing quote, the '}' or the separator
    // What follows the command goes on a continuation line of its own; blanks alone do not start
    // one.
    size_t rest = i;
    while (rest < tpl.size() && IsSpace(tpl[rest])) ++rest;
    if (rest < tpl.size()) {
        AppendLine(state, "+ ");
        const size_t blank = tpl[separator] == ' ' ? separator : i;
        if (blank + 3 < tpl.size() && tpl[blank] == ' ' && Upper(tpl[blank + 1]) == 'A' &&
            Upper(tpl[blank + 2]) == 'C' && tpl[blank + 3] == ' ')
            ++state.acSourceCount;
    }
    return i;
}

// ---- The '%' commands --------------------------------------------------

struct Walk {
    ObjList* device;
    NetlistState& state;
    // A reference, so parameters taken from the template in the middle of the walk reach the model
    // commands that follow.
    DeviceTexts& t;
    const std::string& tpl;
    uint32_t bits = 0;
};

void Use(Walk& w, const Text& text)
{
    AppendLine(w.state, text.text.c_str());
    w.bits |= text.bits;
}

// The bad command leaves a readable mark in the line, with the whole template in it, and the walk
// goes on.
void Invalid(Walk& w, const char* format, uint32_t bit)
{
    AppendLine(w.state, Printf1(format, w.t.spiceData.c_str()).c_str());
    w.bits |= bit;
}

// The list entry is the letter, the library name, '|', the output name and the parameters: 'Q',
// "BC547" and "QBC547" give "QBC547|QBC547". With parameters the name in the line also gets the
// list's number, such as "XMEM#3", so that uses with different parameters can be told apart.
void AddModelEntry(Walk& w, char first, const std::string& library, const std::string& output)
{
    std::string entry(1, first);
    entry += library + "|" + output + w.t.parameters;
    int index = 0;
    w.state.problemMask |= static_cast<uint32_t>(
        AddUsedModel(kUsedModelListSize, w.state.usedModels, entry.c_str(), &index));
    AppendLine(w.state, output.c_str());
    if (!w.t.parameters.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "#%d", index);
        AppendLine(w.state, number);
    }
}

void ModelName(Walk& w)
{
    // An alias replaces the label entirely, so a missing label raises no problem bit here.
    if (!w.t.aliasModel.empty()) {
        AddModelEntry(w, w.t.aliasModel[0], w.t.aliasLibrary, w.t.aliasModel);
        return;
    }
    // The output name is the letter and the label, with 'X' instead of the device's letter when
    // the status asks for it: 'Q' and "BC547" give "QBC547".
    std::string output(1, (w.device->Status & kStatusChosenWithX) ? 'X' : w.t.letter);
    output += w.t.label.text;
    w.bits |= w.t.label.bits;
    AddModelEntry(w, w.device->SpiceLetter, w.device->Lib ? w.device->Lib->Name : "", output);
}

// At tpl[i] the 'X' of "%X"; returns the index after the command.
size_t SubcircuitName(Walk& w, size_t i)
{
    // The 'X' is part of the name: "%XAMP:LIB 1" gives the name XAMP from the library LIB. Without
    // a ':' the device's own library name is used.
    std::string word;
    while (i < w.tpl.size() && w.tpl[i] != ' ' && w.tpl[i] != ':') word += w.tpl[i++];
    std::string library = w.device->Lib ? w.device->Lib->Name : "";
    if (i < w.tpl.size() && w.tpl[i] == ':') {
        library.clear();
        for (++i; i < w.tpl.size() && w.tpl[i] != ' '; ++i) library += w.tpl[i];
    }
    // A blank that ends the word stays in the line: it separates what follows.
    AddModelEntry(w, 'X', library, word);
    return i;
}

void Designation(Walk& w)
{
    // The element letter must lead the name. With the letter Q, "Q1" stays as it is and "T1"
    // becomes "QT1"; the X status puts one more 'X' in front, as in "XQT1".
    if (w.device->Status & kStatusChosenWithX) AppendLine(w.state, 'X');
    const std::string& d = w.t.designation.text;
    if (d.empty() || Upper(d[0]) != w.t.letter) AppendLine(w.state, w.t.letter);
    Use(w, w.t.designation);
}

void WriteNode(Walk& w, int node)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", node);
    AppendLine(w.state, number);
}

// At tpl[i] the first digit; returns the index after the command.
size_t PinNode(Walk& w, size_t i)
{
    long n = 0;
    while (i < w.tpl.size() && std::isdigit(static_cast<unsigned char>(w.tpl[i]))) {
        // Further digits are passed over but no longer added, so the number stays below 1000000
        // and fits an int.
        if (n < 100000) n = n * 10 + (w.tpl[i] - '0');
        ++i;
    }
    // Pins count from 1, which makes "%0" an invalid command.
    if (n == 0) {
        Invalid(w, "(INVALID %% COMMAND IN: %s)", kProblemCommand);
        return i;
    }
    const bool bus = i < w.tpl.size() && Upper(w.tpl[i]) == 'B';
    int node;
    if (bus) {
        int created = 0;
        char busName[kBusDataTextMax + 1];
        // The writer made the supplies and refused unknown bus pins before
        // any line; a line made on its own leaves such a pin on ground.
        node = BusPinNode(w.device, static_cast<int>(n), busName, sizeof busName, nullptr, 0,
                          &created);
        if (node < 0) node = 0;
        ++i;
    } else if (n > PinsWithDirection(w.device->Lib)) {
        Invalid(w, "(INVALID %%[NODE INDEX] IN: %s)", kProblemNodeIndex);
        return i;
    } else {
        node = StateWord(w.device, static_cast<int>(n));
    }
    // SPICE knows ground only as node 0. This comes before the suffix, so a grounded pin looks up
    // entry 0 of its row.
    if (node == w.state.groundNode) node = 0;
    if (i < w.tpl.size()) {
        const char suffix = Upper(w.tpl[i]);
        // The suffix picks a row in a flat table of nodeCount entries per row: with 50 nodes, node
        // 7 and 'O' read entry 2 * 50 + 7 = 107. Without a table the suffix is still consumed and
        // the plain node is written.
        const int row = suffix == 'I' ? 1 : suffix == 'O' ? 2 : suffix == 'V' ? 3 : 0;
        if (row) {
            ++i;
            if (w.state.nodeFlags && node >= 0 && node < w.state.nodeCount)
                node = w.state.nodeFlags[row * w.state.nodeCount + node];
        }
    }
    WriteNode(w, node);
    return i;
}

// At tpl[i] the character after '['; returns the index after the ']'.
size_t ProbeNode(Walk& w, size_t i)
{
    char sign = 0;
    if (i < w.tpl.size() && (w.tpl[i] == '+' || w.tpl[i] == '-')) sign = w.tpl[i++];
    const size_t close = w.tpl.find(']', i);
    ObjList* probe = nullptr;
    if (close != std::string::npos) probe = FindProbeByName(w.tpl.substr(i, close - i).c_str());
    if (!probe) {
        Invalid(w, "(INVALID %%[probe name] IN: %s)", kProblemCommand);
    } else {
        // A probe's first state word is its plus node and the second its minus node; no sign means
        // plus.
        int node = StateWord(probe, sign == '-' ? 2 : 1);
        if (node == w.state.groundNode) node = 0;
        WriteNode(w, node);
    }
    // Without a ']' the rest of the template counts as part of the bad command.
    return close == std::string::npos ? w.tpl.size() : close + 1;
}

// At tpl[i] the command character; returns the index after the command.
size_t Command(Walk& w, size_t i)
{
    // A '%' as the last character has no command behind it.
    if (i >= w.tpl.size()) {
        Invalid(w, "(INVALID %% COMMAND IN: %s)", kProblemCommand);
        return i;
    }
    if (std::isdigit(static_cast<unsigned char>(w.tpl[i]))) return PinNode(w, i);
    switch (Upper(w.tpl[i])) {
    case 'B': Use(w, w.t.busData); break;
    case 'D': Designation(w); break;
    case 'I': Use(w, w.t.description); break;
    case 'L': Use(w, w.t.label); break;
    case 'M':
    case 'S': ModelName(w); break;
    case 'N': AppendLine(w.state, w.t.libraryName.c_str()); break;
    case 'P': Use(w, w.t.package); break;
    // Only the first word of the value is used, so "10k 5W" writes "10k".
    case 'V': {
        std::string v = w.t.value.text;
        size_t start = 0;
        while (start < v.size() && IsSpace(v[start])) ++start;
        size_t end = start;
        while (end < v.size() && !IsSpace(v[end])) ++end;
        AppendLine(w.state, v.substr(start, end - start).c_str());
        w.bits |= w.t.value.bits;
        break;
    }
    // The commands with text of their own return where they stopped. This one starts on the 'X'
    // itself because that letter belongs to the name.
    case 'X': return SubcircuitName(w, i);
    case '=': return ExpandIncludedFile(w.device, w.state, w.tpl, i + 1);
    case '[': return ProbeNode(w, i + 1);
    default: Invalid(w, "(INVALID %% COMMAND IN: %s)", kProblemCommand); break;
    }
    return i + 1;
}

void OrdinaryCharacter(Walk& w, size_t i)
{
    const char c = w.tpl[i];
    // Counts an AC part of a voltage or current source. The character before must not be a letter
    // or digit, so "DAC " does not count.
    if (!IsAlnum(c) && (w.t.letter == 'V' || w.t.letter == 'I') && i + 3 < w.tpl.size() &&
        Upper(w.tpl[i + 1]) == 'A' && Upper(w.tpl[i + 2]) == 'C' && w.tpl[i + 3] == ' ')
        ++w.state.acSourceCount;
    // The first closed brace group becomes the parameters when the device has none. It is copied
    // into the line as well, and only model commands after it see it.
    if (c == '{' && w.t.parameters.empty()) {
        const size_t close = w.tpl.find('}', i);
        if (close != std::string::npos) w.t.parameters = w.tpl.substr(i, close - i + 1);
    }
    AppendLine(w.state, c);
}

}  // namespace

float KeywordValue(const char* text, const char* key, float fallback)
{
    const int at = FindWord(key, text);
    if (at < 0) return fallback;
    const char* number = text + at + std::strlen(key);
    float f;
    // This only tests that a number follows the key; the value comes from ParseEngValue. A missing
    // key and a key without a number both give the fallback.
    if (std::sscanf(number, "%f", &f) != 1) return fallback;
    return static_cast<float>(ParseEngValue(number));
}

// Returns how many numbers come before the first time that does not rise. "+0 1 2 5" followed by
// "+1 3" gives 4, a last time of 2, a minimum of 1 and a maximum of 5. Without any number the
// three results are left untouched.
int ScanPwlFile(const char* path, float* lastTime, float* minimum, float* maximum)
{
    std::string text;
    if (LoadWholeFile(path, &text, kFileModeRead) != kFileOk) return 0;
    int count = 0;
    bool isTime = true;
    for (const auto& numbers : PlusLineNumbers(text)) {
        for (float v : numbers) {
            if (isTime) {
                // The first time has nothing to compare with and is taken whatever it is.
                if (count > 0 && !(v > *lastTime)) return count;
                *lastTime = v;
            } else if (count == 1) {
                *minimum = *maximum = v;
            } else {
                if (v < *minimum) *minimum = v;
                if (v > *maximum) *maximum = v;
            }
            ++count;
            isTime = !isTime;
        }
    }
    return count;
}

uint32_t ExpandDeviceTemplate(ObjList* device, NetlistState& state)
{
    state.line.clear();
    DeviceTexts t = PrepareTexts(device);
    // Such a device gives only a comment line and no problem bits, and its data file is not
    // written.
    if (!IsAlpha(t.letter)) {
        char line[160];
        std::snprintf(line, sizeof line, "*(INVALID SPICE PREFIX FOR: %s %s)\r\n",
                      t.designation.text.c_str(), t.label.text.c_str());
        state.line = line;
        return 0;
    }
    // Must run before the walk: it puts the data file's name into the parameters that the model
    // commands add to their entries.
    WriteDataFiles(device, state, t);
    const std::string tpl = t.spiceData;
    Walk w{device, state, t, tpl};
    for (size_t i = 0; i < tpl.size();) {
        if (tpl[i] == '%') {
            // Command gets the position after the '%' and never returns an earlier one, so the
            // walk moves on even over a bad command.
            i = Command(w, i + 1);
        } else {
            OrdinaryCharacter(w, i);
            ++i;
        }
    }
    // Cuts a long line so that with its CR LF it is at most kNetlistLineCap characters and still
    // ends properly.
    if (state.line.size() + 2 > kNetlistLineCap) state.line.resize(kNetlistLineCap - 2);
    state.line += "\r\n";
    return w.bits;
}
