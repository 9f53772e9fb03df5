// The save and plot lines of run-time test points and multimeters.
#include "analog/test_point_lines.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/used_models.h"
#include "model/device_kinds.h"
#include "model/palette.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

constexpr int kHitTolerance = 3;
// State word of a test point: 0 for a static one, 1 for a dynamic one. CollectEntries compares it
// directly with its mode.
constexpr int kDynamicWord = 10;
constexpr size_t kVectorTextSize = 1024;
constexpr int kMeterListLimit = 2048;
constexpr int kEntryListLimit = 1024;
constexpr size_t kSaveLineWidth = 80;
constexpr size_t kScriptListLength = 250;
constexpr size_t kPlotLineLength = 252;

bool Visible(const ObjList* d) { return !(d->Flags & kFlagDeleted) && d->Level != -1; }

bool IsSubcircuitInstance(const ObjList* d)
{
    return d->SpiceLetter == 'X' || d->SpiceLetter == 'x' || (d->Status & kStatusChosenWithX);
}

bool IsTestPoint(const ObjList* d) { return d->Kind == kKindTestPoint && Visible(d); }
bool IsStatic(const ObjList* d) { return StateWord(d, kDynamicWord) == 0; }

// Attached: on a device, a pin end or a wire; the vector follows the same
// order.
bool Attached(ObjList* testPoint, bool forSave, std::string* vector)
{
    vector->clear();
    char text[kVectorTextSize] = "";
    int x = testPoint->X - CircuitScrollX, y = testPoint->Y - CircuitScrollY;
    ObjList* device = nullptr;
    // For saving, a subcircuit instance counts as attached but leaves the vector empty, so a
    // caller that saves must test for an empty vector as well as the result. The plot path passes
    // forSave as false and gets the names.
    if (ModelNotices.FindDeviceAtPoint(&x, &y, &device, kKindTestPoint)) {
        if (!(forSave && IsSubcircuitInstance(device))) ModelNotices.MakeDeviceVectorList(device, text, sizeof text);
        *vector = text;
        return true;
    }
    int pin = 0, node = 0;
    if (ModelNotices.FindPinEndAtPoint(&x, &y, kHitTolerance, kHitTolerance, &device, &pin, &node, nullptr)) {
        if (!(forSave && IsSubcircuitInstance(device)))
            ModelNotices.MakeDeviceVectorName(device, pin, text, sizeof text);
        *vector = text;
        return true;
    }
    WireList* wire = nullptr;
    if (ModelNotices.FindWireSegmentAtPoint(&x, &y, kHitTolerance, kHitTolerance, &wire, &node)) {
        // The netlist writes ground as node 0.
        std::snprintf(text, sizeof text, "V(%d)", node == GroundNode ? 0 : node);
        *vector = text;
        return true;
    }
    return false;
}

std::string NodeVoltage(int node)
{
    char text[32];
    std::snprintf(text, sizeof text, "V(%d)", node == GroundNode ? 0 : node);
    return text;
}

// Adds the entry within the limit; false when it did not fit (reported).
bool AddEntry(std::vector<char>& list, int limit, const std::string& entry)
{
    if (entry.empty()) return true;
    int index = 0;
    return AddUsedModel(limit, list.data(), entry.c_str(), &index) == 0;
}

// Puts the analysis words in a fixed order behind a bar: data holding *TRAN and *AC gives "|AC
// TRAN", since the leading blank of the first word becomes the bar. With no word found the result
// is empty and the vector stays bare.
std::string AnalysesOf(const ObjList* testPoint)
{
    const char* spice = DeviceText(testPoint, testPoint->SpiceDataText);
    std::string words;
    if (FindWord("*AC", spice) >= 0) words += " AC";
    if (FindWord("*DC", spice) >= 0) words += " DC";
    if (FindWord("*TRAN", spice) >= 0) words += " TRAN";
    if (!words.empty()) words[0] = '|';
    return words;
}

// Walks the device ring once and gathers the vectors. Mode 0 takes static test points, 1 dynamic
// ones and 2 both; multimeters take part only in file mode. The first entry that does not fit ends
// the walk with false, and WriteDynamicSaveLines then drops the partial list.
bool CollectEntries(std::vector<char>& list, int mode, bool fileMode, bool withAnalyses)
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Visible(d)) continue;
        if (fileMode && d->Kind == kKindMultimeter) {
            // A meter with the letter V is saved by the vector name of its pin 1; another meter
            // gives the voltages of its two nodes, state words 1 and 4, and a ground node is
            // skipped because its voltage is 0 by definition.
            if (d->SpiceLetter == 'V' || d->SpiceLetter == 'v') {
                char name[kVectorTextSize] = "";
                ModelNotices.MakeDeviceVectorName(d, 1, name, sizeof name);
                if (!AddEntry(list, kEntryListLimit, name)) return false;
                continue;
            }
            if (StateWord(d, 1) != GroundNode &&
                !AddEntry(list, kMeterListLimit, NodeVoltage(StateWord(d, 1))))
                return false;
            if (StateWord(d, 4) != GroundNode &&
                !AddEntry(list, kEntryListLimit, NodeVoltage(StateWord(d, 4))))
                return false;
            continue;
        }
        if (d->Kind != kKindTestPoint) continue;
        if (mode != 2 && StateWord(d, kDynamicWord) != mode) continue;
        std::string vector;
        if (!Attached(d, true, &vector) || vector.empty()) continue;
        // Only a dynamic test point with data text carries its analyses, and only in the list for
        // a script: node 3 with *AC in its data becomes "V(3)|AC".
        if (withAnalyses && !IsStatic(d) && DeviceText(d, d->SpiceDataText)[0])
            vector += AnalysesOf(d);
        if (!AddEntry(list, kEntryListLimit, vector)) return false;
    }
    return true;
}

// An entry is kept when its comma is reached; text after the last comma is dropped, so the list
// must end each entry with one.
std::vector<std::string> Entries(const char* list)
{
    std::vector<std::string> entries;
    std::string entry;
    for (const char* p = list; *p; ++p) {
        if (*p == ',') {
            entries.push_back(entry);
            entry.clear();
        } else {
            entry += *p;
        }
    }
    return entries;
}

void WriteSaveEntries(NetlistState& state, const char* list)
{
    std::string line = ".SAVE ";
    bool first = true;
    for (const std::string& entry : Entries(list)) {
        // The width is tested before an entry goes in, so entries stay whole and a line may run
        // past 80 characters by its last one.
        if (line.size() >= kSaveLineWidth) {
            line += "\r\n";
            WriteNetlistText(state, line.c_str());
            line = ".SAVE ";
            first = true;
        }
        if (!first) line += ' ';
        line += entry;
        first = false;
    }
    if (line.size() > 6) {
        line += "\r\n";
        WriteNetlistText(state, line.c_str());
    }
}

// The script's copy: at most 250 characters, cut at a blank, "+," in front
// when cut.
void CopyForScript(char* text, const char* list)
{
    const size_t length = std::strlen(list);
    if (length <= kScriptListLength) {
        CopyString(text, kScriptListLength + 3, list);
        return;
    }
    size_t cut = 0;
    for (size_t p = 0; p <= kScriptListLength; p += 2)
        if (list[p] == ' ') cut = p;
    std::string kept = "+," + std::string(list, cut);
    CopyString(text, kScriptListLength + 3, kept.c_str());
}

// ---- Plot directives -----------------------------------------------------

struct PlotNode {
    float minimum, maximum;
    int analysis;  // 1 TRAN, 2 AC, 3 DC, 4 AC(dB)
    bool combine;
    std::string text;
};

constexpr const char* kAnalysisWords[] = {"", "TRAN", "AC", "DC", "AC(dB)"};

struct PlotRequest {
    bool selected = false;
    float values[3] = {-1, 1, 0};
};

bool IsSplit(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string> Tokens(const char* text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (const char* p = text;; ++p) {
        if (!*p || IsSplit(*p)) {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
            if (!*p) break;
        } else {
            token += *p;
        }
    }
    return tokens;
}

int AnalysisOfToken(const std::string& t)
{
    // The count reaches past the terminator, so the whole token must match: "*AC" is not taken for
    // "AC(dB)".
    const int n = static_cast<int>(t.size()) + 1;
    for (int a = 1; a <= 4; ++a)
        if (t[0] == '*' && StrNICmp(t.c_str() + 1, kAnalysisWords[a], n)) return a;
    return 0;
}

// Reads all tokens before making plots, so *Combine counts for every analysis of the test point
// wherever it stands. "*TRAN 0 5 2" with label A on V(3) makes a TRAN plot from 0 to 5 with the
// text "A=V(3)|2".
void AddTestPointPlots(std::vector<PlotNode>& plots, ObjList* testPoint, const std::string& vector)
{
    PlotRequest requests[5];
    bool combine = false;
    const std::vector<std::string> tokens = Tokens(DeviceText(testPoint, testPoint->SpiceDataText));
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (StrNICmp(tokens[i].c_str(), "*Combine", 9)) {
            combine = true;
            continue;
        }
        const int analysis = AnalysisOfToken(tokens[i]);
        if (!analysis) continue;
        PlotRequest& r = requests[analysis];
        r.selected = true;
        // Takes up to three numbers and moves i past them; the first token that is not a number
        // stays for the outer loop. In "*TRAN 0 5 *AC" TRAN gets 0 to 5, and AC is then read with
        // its default range of -1 to 1.
        for (int k = 0; k < 3 && i + 1 < tokens.size(); ++k) {
            float value;
            if (!ParseFloat(tokens[i + 1].c_str(), &value)) break;
            r.values[k] = value;
            ++i;
        }
    }
    const std::string text = std::string(1, GetLabelValue(testPoint)[0]) + "=" + vector;
    for (int analysis = 1; analysis <= 4; ++analysis) {
        const PlotRequest& r = requests[analysis];
        if (!r.selected) continue;
        std::string plotText = text;
        if (r.values[2] != 0) {
            char third[40];
            std::snprintf(third, sizeof third, "|%g", static_cast<double>(r.values[2]));
            plotText += third;
        }
        bool joined = false;
        // Joining needs *Combine on both sides, the same analysis and exactly the same range;
        // "A=V(3)" and "B=V(4)" then share one line as "A=V(3) B=V(4)".
        if (combine) {
            for (PlotNode& node : plots) {
                if (node.combine && node.analysis == analysis && node.minimum == r.values[0] &&
                    node.maximum == r.values[1]) {
                    node.text += " " + plotText;
                    joined = true;
                    break;
                }
            }
        }
        // New plots go in front: the list is written from its head.
        if (!joined)
            plots.insert(plots.begin(), PlotNode{r.values[0], r.values[1], analysis, combine, plotText});
    }
}

}  // namespace

int TestPointAttached()
{
    if (!OLHead) return 0;
    std::string vector;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (IsTestPoint(d) && IsStatic(d) && Attached(d, false, &vector)) return 1;
    return 0;
}

int WriteDynamicSaveLines(NetlistState& state, char* text)
{
    if (state.fileError || !OLHead) return 0;
    const bool fileMode = text == nullptr;
    // The file gets .SAVE lines only when a static test point is attached; once one is, dynamic
    // test points and multimeters are saved too.
    if (fileMode && !TestPointAttached()) return 0;
    int mode = 2;
    // The text is both request and result: "dynamic static" gives mode 2, "dynamic" mode 1,
    // anything else mode 0. The words are read before the text is emptied, and it stays empty when
    // no vector is found.
    if (!fileMode) {
        const bool dynamic = FindWord("dynamic", text) >= 0;
        mode = dynamic ? (FindWord("static", text) >= 0 ? 2 : 1) : 0;
        text[0] = '\0';
    }
    std::vector<char> list(kMeterListLimit + 1, '\0');
    if (!CollectEntries(list, mode, fileMode, !fileMode) || !list[0]) return 0;
    if (fileMode)
        WriteSaveEntries(state, list.data());
    else
        CopyForScript(text, list.data());
    return 1;
}

int WritePlotDirectives(NetlistState& state)
{
    if (state.fileError || !OLHead) return 0;
    std::vector<PlotNode> plots;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!IsTestPoint(d) || IsStatic(d) || !DeviceText(d, d->SpiceDataText)[0]) continue;
        // The label's first letter names the trace in AddTestPointPlots, so a label that starts
        // with anything else makes no plot. The cast keeps isalpha defined for negative
        // characters.
        if (!std::isalpha(static_cast<unsigned char>(GetLabelValue(d)[0]))) continue;
        std::string vector;
        if (!Attached(d, false, &vector)) continue;
        AddTestPointPlots(plots, d, vector);
    }
    int written = 0;
    for (const PlotNode& node : plots) {
        char minimum[kEngTextSize], maximum[kEngTextSize];
        std::string line = std::string("*PLOT ") + kAnalysisWords[node.analysis] + " " +
                           FormatEngValue(node.minimum, minimum, 1) + " " +
                           FormatEngValue(node.maximum, maximum, 1) + " " + node.text;
        if (line.size() > kPlotLineLength) line.resize(kPlotLineLength);
        line += "\r\n";
        WriteNetlistText(state, line.c_str());
        ++written;
    }
    // Without plots the stop request is dropped, so no *STOP-WHEN-DONE follows below; the global
    // stays 0 after the call, and it is cleared even when writing has failed.
    if (written == 0) StopWhenDone = 0;
    if (state.fileError) return written;
    if (!IsColorDisplay) {
        WriteNetlistText(state, "*MONO\r\n");
    } else {
        const uint32_t colour = PaletteColorValue(ElementColors[kElemWaveBkgnd], 1);
        char line[64];
        // The low byte is red: 0x00C08040 is written as "64 128 192".
        std::snprintf(line, sizeof line, "*BKGND=RGB %u %u %u\r\n", colour & 0xff,
                      (colour >> 8) & 0xff, (colour >> 16) & 0xff);
        WriteNetlistText(state, line);
    }
    if (StopWhenDone) WriteNetlistText(state, "*STOP-WHEN-DONE\r\n");
    return written;
}
