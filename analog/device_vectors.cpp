/*
 * Builds the lower-case names under which a device's current or power is found in the results. The
 * device's kind, element class and SPICE letter pick a suffix, RawSaveLevel picks between the two
 * forms, and the name is assembled around the designation. Given a plot, a current or power name
 * is looked up there and emptied when absent. A separate function shortens finished names for
 * output.
 */
#include "analog/device_vectors.h"

#include <cctype>
#include <string>

#include "analog/raw_text.h"
#include "analog/result_records.h"
#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

// The suffix of a device's current vector at one pin: the "#" form of save
// level 3, the "@" form of the other levels (either may be missing), and
// how many pins the device names.
struct VectorSuffix {
    const char* level3;
    const char* other;
    int pins;
};

constexpr int kClassCapacitor = 2, kClassInductor = 3, kClassDiode = 4, kClassNpn = 5, kClassPnp = 6;
constexpr int kClassFirstFet = 7, kClassLastFet = 12, kClassZener = 13;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsModelKind(int kind) { return kind == kKindMacro || kind == kKindModelDevice; }

// Pin 1 is collector or drain and pin 2 base or gate; any other number falls to emitter or source.
VectorSuffix TransistorSuffix(bool bipolar, int pin)
{
    if (bipolar) {
        if (pin == 2) return {"#base", "ib", 3};
        if (pin == 1) return {"#collector", "ic", 3};
        return {"#emitter", "ie", 3};
    }
    if (pin == 2) return {"#gate", "ig", 3};
    if (pin == 1) return {"#drain", "id", 3};
    return {"#source", "is", 3};
}

VectorSuffix SuffixOf(const ObjList* d, int pin)
{
    const int kind = d->Kind;
    const int cls = ElementClassOfDevice(d);
    const bool currentLetter = std::toupper(static_cast<unsigned char>(d->SpiceLetter)) == 'I';
    // A multimeter takes the branch current here unless its SPICE letter is I; then it goes on to
    // the tests below.
    if (kind == kKindPower || kind == kKindSignalGenerator || kind == kKindDcSupply ||
        (kind == kKindMultimeter && !currentLetter))
        return {"#branch", "i", 1};
    if (kind == kKindDcCurrentSource || cls == kElementClassCurrentSource) return {"#branch", "v", 1};
    if (IsModelKind(kind)) {
        // These classes have no level 3 form, so their name stays empty at that level.
        if (cls == kElementClassResistor || cls == kClassCapacitor || cls == kClassInductor)
            return {nullptr, "i", 1};
        if (cls == kElementClassVoltageSource) return {"#branch", "i", 1};
        // Without a leading # this suffix gets the @ form at level 3 too: D1 with letter D gives
        // "@d1[id]" at either kind of level.
        if (cls == kClassDiode || cls == kClassZener) return {"id", "id", 1};
        if (cls == kClassNpn || cls == kClassPnp) return TransistorSuffix(true, pin);
        if (cls >= kClassFirstFet && cls <= kClassLastFet) return TransistorSuffix(false, pin);
        return {nullptr, nullptr, 0};
    }
    if (kind == kKindLed) return {"id", "id", 1};
    return {nullptr, nullptr, 0};
}

bool StartsWithLetter(const char* designation, char letter)
{
    return designation[0] && Lower(designation[0]) == Lower(letter);
}

// "@" [letter] designation "[" suffix "]", the letter left out when the
// designation already starts with it.
std::string AtForm(const ObjList* d, const char* designation, const char* suffix)
{
    // Letter R with designation R1 gives "@R1[i]", with designation LOAD "@RLOAD[i]"; lower-casing
    // follows in PutLower.
    std::string name = "@";
    if (d->SpiceLetter && !StartsWithLetter(designation, d->SpiceLetter)) name += d->SpiceLetter;
    name += designation;
    name += "[";
    name += suffix;
    name += "]";
    return name;
}

// letter designation suffix ("q1#base"), the letter not doubled.
std::string HashForm(const ObjList* d, const char* designation, const char* suffix)
{
    std::string name;
    if (d->SpiceLetter && !StartsWithLetter(designation, d->SpiceLetter)) name += d->SpiceLetter;
    return name + designation + suffix;
}

void PutLower(char* out, size_t size, std::string text)
{
    for (char& c : text) c = Lower(c);
    CopyString(out, size, text.c_str());
}

bool PlotHas(const ResultPlot* plot, const char* name)
{
    // A device without a vector for the pin has an empty name, which must not match anything.
    if (!name[0]) return false;
    for (const ResultVector* v = plot->vectors; v; v = v->next)
        if (v->name && StrEqualNoCase(v->name, name)) return true;
    return false;
}

void Clear(char* out, size_t size)
{
    if (size) out[0] = '\0';
}

}  // namespace

int MakeDeviceVectorName(const ObjList* device, char* out, size_t size, int pin, const ResultPlot* check)
{
    Clear(out, size);
    if (!device) return 0;
    if (device->Kind == kKindGround) return 1;
    const char* designation = DeviceText(device, device->DesignationText);
    if (!designation[0]) return 0;
    const VectorSuffix suffix = SuffixOf(device, pin);
    const char* chosen = RawSaveLevel == 3 ? suffix.level3 : suffix.other;
    if (chosen) {
        PutLower(out, size, chosen[0] == '#' ? HashForm(device, designation, chosen)
                                             : AtForm(device, designation, chosen));
    }
    // The pin count is returned even when the current save level has no name for the device, as
    // for a resistor at level 3, so the buffer has to be tested too.
    if (!check) return suffix.pins;
    if (!PlotHas(check, out)) Clear(out, size);
    return 0;
}

int MakeDeviceVectorList(const ObjList* device, char* out, size_t size, const ResultPlot* check)
{
    Clear(out, size);
    if (!device) return 0;
    if (device->Kind == kKindAllVariables) {
        CopyString(out, size, "ALL");
        return 1;
    }
    const char* designation = DeviceText(device, device->DesignationText);
    if (std::toupper(static_cast<unsigned char>(device->SpiceLetter)) == 'X') {
        const char* label = GetLabelValue(device);
        if (RawSaveLevel != 3 || !check || !label[0]) return 0;
        // Label amp and designation U1 give "amp,u1,xu1"; the plot is required but not searched
        // for this text.
        PutLower(out, size, std::string(label) + "," + designation + ",X" + designation);
        return 1;
    }
    const int cls = ElementClassOfDevice(device);
    // Zeners, class 13, lie outside the range and get no power request.
    if (RawSaveLevel == 3 || cls < 1 || cls > kClassLastFet || !designation[0]) return 0;
    PutLower(out, size, AtForm(device, designation, "p"));
    // The result stays 1 when the plot lacks the vector; only the empty buffer shows it.
    if (check && !PlotHas(check, out)) Clear(out, size);
    return 1;
}

void MakeOutputVectorName(char* out, size_t size, const char* name, char mode)
{
    std::string text = name && name[0] == '@' ? name + 1 : name ? name : "";
    // "V(out)" becomes "vdB(out)" with mode B and "phP(out)" with mode P; a name with another
    // first letter gets no prefix.
    if (mode && !text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == 'V')
        text = (mode == 'B' ? std::string("vdB") : std::string("ph") + mode) + text.substr(1);
    // The cut comes after the prefix is added, so "V(node12)" in mode B ends as "vdB(node".
    if (text.size() > 8) text.resize(8);
    for (char& c : text) {
        if (c == '[') c = '(';
        else if (c == ']') c = ')';
        else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '(' && c != ')') c = '_';
    }
    CopyString(out, size, text.c_str());
}
