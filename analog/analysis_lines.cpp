/*
 * Writes the netlist's analysis and .SAVE lines and picks transient settings from a circuit's
 * sources. FormatAnalysisLine turns one selected analysis of AnalysisSettings into text; when the
 * caller passes a problems word, a bad DC source or a lacking AC source sets a bit there and puts
 * a message before the line, which is still made. The .SAVE lines are gathered from the wires'
 * nodes and then from the devices, whose vector names come through ModelNotices, so its slots must
 * be filled first.
 */
#include "analog/analysis_lines.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "analog/template_expansion.h"
#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// The independent sources a sweep can step: the supplies, generators and
// DC sources, and the SPICE parts whose letter makes them a current (I) or
// voltage (V) source.
bool IsIndependentSource(const ObjList* d)
{
    switch (d->Kind) {
    case kKindPower:
    case kKindSignalGenerator:
    case kKindDcSupply:
    case kKindDcCurrentSource: return true;
    default: break;
    }
    const int elementClass = ElementClassOfDevice(d);
    return elementClass == kElementClassCurrentSource || elementClass == kElementClassVoltageSource;
}

}  // namespace

// Returns the first match in ring order, so with duplicate designations the later ones are not
// reached. Devices without a designation are passed over.
ObjList* FindSourceByDesignation(const char* designation)
{
    if (!OLHead || !designation || !designation[0]) return nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if ((d->Flags & kFlagDeleted) || !IsIndependentSource(d)) continue;
        const char* own = DeviceText(d, d->DesignationText);
        // A length past both texts compares them whole, terminators included.
        if (own[0] && StrNICmp(own, designation, 1 << 20)) return d;
    }
    return nullptr;
}

namespace {

constexpr size_t kSaveLineWidth = 80;

std::string Eng(float value)
{
    char text[kEngTextSize];
    return FormatEngValue(value, text, 2);
}

// A source is named by its prefix letter and designation, or by the
// designation alone when it already starts with the letter.
std::string SourceName(const char* designation, bool* found)
{
    ObjList* source = FindSourceByDesignation(designation);
    *found = source != nullptr;
    // An unknown designation is returned as typed with found false, so the line can still be
    // written. With the letter V, "in" becomes "Vin" while "v1" stays as it is.
    if (!source || !source->SpiceLetter) return designation;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(source->SpiceLetter)));
    if (std::toupper(static_cast<unsigned char>(designation[0])) == letter) return designation;
    return std::string(1, letter) + designation;
}

std::string Format4(int id, const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d)
{
    char format[128], line[256];
    LoadStringText(id, format, sizeof format);
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    return line;
}

std::string LoadText(int id)
{
    char text[256];
    LoadStringText(id, text, sizeof text);
    return text;
}

std::string DcLine(const AnalysisSettingsRecord& a, uint32_t* problems)
{
    bool found1 = false, found2 = true;
    const std::string first = SourceName(a.Sweep1Source, &found1);
    std::string line = Format4(IDS_ANALYSIS_DC, first, Eng(a.Sweep1Start), Eng(a.Sweep1Stop),
                               Eng(a.Sweep1Step));
    if (a.Sweep2Source[0]) {
        const std::string second = SourceName(a.Sweep2Source, &found2);
        // Takes off the CR LF so that the second sweep continues the same line.
        line.resize(line.size() - 2);
        line += Format4(IDS_ANALYSIS_DC_SECOND, second, Eng(a.Sweep2Start), Eng(a.Sweep2Stop),
                        Eng(a.Sweep2Step));
    }
    if (problems && !(found1 && found2)) {
        *problems |= kProblemDcSource;
        line = LoadText(IDS_INVALID_DC_SOURCE) + line;
    }
    return line;
}

std::string AcLine(const AnalysisSettingsRecord& a, uint32_t* problems, int acSourceCount)
{
    char format[128], line[256];
    LoadStringText(IDS_ANALYSIS_AC, format, sizeof format);
    std::snprintf(line, sizeof line, format, SweepTypeName(a.AcSweepType), a.AcPoints,
                  Eng(a.AcStart).c_str(), Eng(a.AcStop).c_str());
    if (problems && acSourceCount <= 0) {
        *problems |= kProblemAcSource;
        return LoadText(IDS_NO_AC_SOURCE) + line;
    }
    return line;
}

std::string TranLine(const AnalysisSettingsRecord& a)
{
    std::string line = Format4(IDS_ANALYSIS_TRAN, Eng(a.TranStep), Eng(a.TranStop),
                               Eng(a.TranStart), Eng(a.TranMaxStep));
    if (a.Flags & kAnalysisUic) {
        line.resize(line.size() - 2);
        line += " UIC\r\n";
    }
    return line;
}

// The frequency a generator sets the time scale with; 0 or less: none.
float GeneratorFrequency(const ObjList* device, const char* circuitFolder)
{
    if (HeldStateWords(device) < 36) return 0;
    int32_t block[20];
    // The frequency lies as float bits in an integer word; memcpy reads them without converting
    // the number.
    SaveStateBlock(block, device->State);
    float f;
    std::memcpy(&f, &block[1], sizeof f);
    const int waveform = StateWord(device, 3);
    // Waveform 5 without a value takes it from the "%=" clause: the second number in braces when
    // it is above 0, else what ScanPwlFile reports for the named file in the circuit's folder.
    // "a.txt{0 5 1}" gives 5.
    if (f == 0 && waveform == 5) {
        const char* spice = DeviceText(device, device->SpiceDataText);
        const char* at = std::strstr(spice, "%=");
        if (at) {
            std::string name;
            const char* p = at + 2;
            while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.')) name += *p++;
            float a = 0, b = 0, c = 0;
            if (*p == '{') std::sscanf(p + 1, "%f %f %f", &a, &b, &c);
            if (b > 0) {
                f = b;
            } else if (!name.empty()) {
                float last = 0, lo = 0, hi = 0;
                const std::string path = std::string(circuitFolder) + name;
                if (ScanPwlFile(path.c_str(), &last, &lo, &hi) > 0) f = last;
            }
        }
    }
    // For these waveforms f holds a time span, turned here into the frequency that makes
    // DefaultTransient's stop time equal to it: 0.002 s with 5 cycles gives 2500, and 5 / 2500 is
    // 0.002 s again.
    if (waveform == 4 || waveform == 5) f = f > 0 ? TranCyclesDisplayed / f : 0;
    return f;
}

bool Visible(const ObjList* d) { return !(d->Flags & kFlagDeleted) && d->Level != -1; }

// Gathers items, each with its own leading blank, into .SAVE lines. No destructor writes the last
// line, so the user must call Flush; state is held by reference and must outlive this object.
struct SaveLine {
    NetlistState& state;
    std::string line = ".SAVE";
    void Add(const std::string& item)
    {
        // Tested before adding: 76 characters and the 6 of " V(12)" would make 82, so the line
        // goes out first. CR LF is not counted, and an item too long for a line still gets one of
        // its own.
        if (line.size() + item.size() > kSaveLineWidth) Flush();
        line += item;
    }
    void Flush()
    {
        // ".SAVE" alone is 5 characters, so a line without items is not written.
        if (line.size() > 5) {
            line += "\r\n";
            WriteNetlistText(state, line.c_str());
        }
        line = ".SAVE";
    }
};

// Wires give only the lowest and highest node, and each number between them is saved: nodes 3 and
// 6 yield V(3) to V(6). Wires that are deleted, on level -1 or without a device at either end do
// not count.
void AddNodeVoltages(SaveLine& save)
{
    const int lowestNode = save.state.groundNode == 2 ? 3 : 2;
    int lo = 0, hi = 0;
    bool any = false;
    for (WireList* w = WLHead ? WLHead->Next : nullptr; w && w != WLHead; w = w->Next) {
        if ((w->Flags & kWireDeleted) || w->Level == -1 || !(w->Dev1 || w->Dev2)) continue;
        if (w->Node < lowestNode) continue;
        if (!any || w->Node < lo) lo = w->Node;
        if (!any || w->Node > hi) hi = w->Node;
        any = true;
    }
    for (int node = lo; node <= hi; ++node) {
        char item[24];
        std::snprintf(item, sizeof item, " V(%d)", node);
        save.Add(item);
    }
}

bool NamedInModelList(const ObjList* d, const char* list)
{
    std::string entry = "X";
    entry += GetLabelValue(d);
    entry += ",";
    return FindWord(entry.c_str(), list) >= 0;
}

// Whether ngspice's AC analysis computes a device vector: it answers for a
// diode's, a base's, a collector's and a drain's current and a current
// source's voltage, but has no small-signal current of resistors,
// capacitors, inductors and voltage sources ("@v1[i]"), of an emitter or a
// MOS gate or source, and no power; it warns of each, and the warning
// stops the run's results. Names without brackets (branches, "ALL") pass.
bool AcCanSave(const std::string& name)
{
    const size_t open = name.find('[');
    if (open == std::string::npos) return true;
    // Relies on the bracket ending the name: in "@q1[ic]" open is 3 and the size 7, so two
    // characters, "ic", are taken.
    const std::string parameter = name.substr(open + 1, name.size() - open - 2);
    return parameter == "id" || parameter == "ib" || parameter == "ic" || parameter == "v";
}

void AddDeviceVector(SaveLine& save, const char* name)
{
    if (!name[0]) return;
    // The filter applies as soon as AC is selected, even beside other analyses, because the .SAVE
    // lines are not written per analysis.
    if ((AnalysisSettings.Analyses & kAnalysisAc) && !AcCanSave(name)) return;
    save.Add(std::string(" ") + name);
}

void AddDeviceVectors(SaveLine& save)
{
    for (ObjList* d = OLHead ? OLHead->Next : nullptr; d && d != OLHead; d = d->Next) {
        if (!Visible(d) || d->Kind == kKindGround) continue;
        if (d->SpiceLetter == 'X' || d->SpiceLetter == 'x' || (d->Status & kStatusChosenWithX))
            continue;
        if (RawSaveLevel == 0 && d->SpiceLetter != 'V') continue;
        if (NamedInModelList(d, save.state.usedModels)) continue;
        char text[1024];
        if (RawSaveLevel == 2 && ModelNotices.MakeDeviceVectorList(d, text, sizeof text) >= 0)
            AddDeviceVector(save, text);
        // This first call serves to learn the count; the loop then asks for each name from 1 up,
        // and a count of 0 or less adds none.
        const int count = ModelNotices.MakeDeviceVectorName(d, 1, text, sizeof text);
        for (int k = 1; k <= count; ++k) {
            ModelNotices.MakeDeviceVectorName(d, k, text, sizeof text);
            AddDeviceVector(save, text);
        }
    }
}

}  // namespace

// Bit 0 is tested before bit 1, so 3 gives DEC; 0 gives LIN.
const char* SweepTypeName(int sweepKind)
{
    if (sweepKind & 1) return "DEC";
    if (sweepKind & 2) return "OCT";
    return "LIN";
}

// An analysis that is not selected gives an empty text. Problem bits are added to *problems and
// not cleared here, so the caller must set it to 0 before the first line.
void FormatAnalysisLine(char* buffer, size_t size, uint32_t* problems, uint32_t bit,
                        int acSourceCount)
{
    const AnalysisSettingsRecord& a = AnalysisSettings;
    std::string line;
    if (static_cast<uint32_t>(a.Analyses) & bit) {
        switch (bit) {
        case kAnalysisOp:
            if (!((a.MeterMode & 7) != 0 && (a.Analyses & kAnalysisTran)))
                line = LoadText(IDS_ANALYSIS_OP);
            break;
        case kAnalysisDc: line = DcLine(a, problems); break;
        case kAnalysisAc: line = AcLine(a, problems, acSourceCount); break;
        case kAnalysisTran: line = TranLine(a); break;
        default: break;
        }
    }
    CopyString(buffer, size, line.c_str());
}

int CircuitIsStatic()
{
    for (ObjList* d = OLHead ? OLHead->Next : nullptr; d && d != OLHead; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        if (d->Kind == kKindDataSequencer || d->Kind == kKindSignalGenerator || d->Kind == kKindInitialCondition ||
            d->Kind == kKindNodeset)
            return 0;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(d->SpiceLetter)));
        // The test for a zero letter is needed because strchr would find the string's terminator
        // and report a match.
        if (letter && std::strchr("JKMQXZ", letter)) return 0;
    }
    return 1;
}

void DefaultTransient(AnalysisSettingsRecord& settings, const char* circuitFolder)
{
    // A circuit without a device list counts as static, so OLHead is not null past this point.
    if (CircuitIsStatic()) {
        settings.Analyses = (settings.Analyses & ~static_cast<int32_t>(kAnalysisTran)) | kAnalysisOp;
        return;
    }
    float points = static_cast<float>(TranPointsPerCycle) * TranCyclesDisplayed;
    float lowest = -1;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        float f;
        if (d->Kind == kKindDataSequencer) {
            // Ten rows of 1 us at 50 points and 5 cycles need 500 points and give 5 / 10 us = 500
            // kHz, so the run becomes 5 / 500 kHz = 10 us, one pass through the rows, in steps of
            // 20 ns.
            const float tw = KeywordValue(DeviceText(d, d->ParametersText), "TW=", 1e-6f);
            const int rows = StateWord(d, 13) - StateWord(d, 12) + 1;
            const float rowPoints = static_cast<float>(TranPointsPerCycle) * rows;
            if (rowPoints > points) points = rowPoints;
            f = rows * tw > 0 ? TranCyclesDisplayed / (rows * tw) : 0;
        } else if (d->Kind == kKindSignalGenerator) {
            f = GeneratorFrequency(d, circuitFolder);
        } else {
            continue;
        }
        // The lowest frequency wins, as it needs the longest run; -1 marks that none was found
        // yet.
        if (f > 0 && (lowest < 0 || f < lowest)) lowest = f;
    }
    if (lowest < 0) lowest = 1e6f;
    settings.Analyses |= kAnalysisOp | kAnalysisTran;
    settings.TranStart = 0;
    settings.TranStop = TranCyclesDisplayed / lowest;
    settings.TranStep = settings.TranMaxStep = points > 0 ? settings.TranStop / points : 0;
    settings.MeterMode = (settings.MeterMode & ~7) | 1;
}

// Voltages and device vectors share one SaveLine, so a line may hold both, and the closing Flush
// writes the last one. The caller learns of a file error from the returned state.fileError.
int WriteSaveLines(NetlistState& state)
{
    SaveLine save{state};
    AddNodeVoltages(save);
    AddDeviceVectors(save);
    save.Flush();
    return state.fileError;
}
