/*
 * Finds the node that a name or a bus pin stands for. A bus pin goes from its number to a bus name
 * in the Bus Data, then to a one-pin device carrying that bus, and last to a digital supply. The
 * supplies share the DigitalSupplies table: a call with a null name sets it up, after which the
 * first request for a pending supply creates its node and source line and later requests return
 * that same node.
 */
#include "analog/netlist_nodes.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "analog/analog_state.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

struct SupplyName {
    const char* name;
    const char* sourceFormat;
    char* optionText;
    int offsetBelowN;  // the supply's node is N minus this
};

const SupplyName kSupplies[kDigitalSupplyCount] = {
    {"DVCC", "VDVCC %d 0 DC %g\r\n", DvccText, 1},
    {"DVDD", "VDVDD %d 0 DC %g\r\n", DvddText, 2},
    {"DGND", "VDGND %d 0 DC %g\r\n", DgndText, 3},
};

int SupplyIndex(const char* name)
{
    // Five characters take in the terminator, so "DVCC1" is not mistaken for "DVCC".
    for (int i = 0; i < kDigitalSupplyCount; ++i)
        if (StrNICmp(name, kSupplies[i].name, 5)) return i;
    return -1;
}

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool Visible(const ObjList* d) { return d->Level == 0 && !(d->Flags & kFlagDeleted); }

int PinOneNode(const ObjList* d) { return StateWord(d, 1); }

// The bus name in front of the '=' that lists the pin at text[at].
bool BusNameBefore(const char* text, int at, char* busName, size_t size)
{
    if (at <= 0) return false;
    int equals = at - 1;
    // A pin further down a list has a comma in front, so the walk goes back to the '='. For pin 3
    // in "NAME=1,2,3" it goes from index 8 to 4, and the name is the four characters before that.
    if (text[equals] == ',') {
        while (equals >= 0 && text[equals] != '=') --equals;
        if (equals < 0) return false;
    } else if (text[equals] != '=') {
        return false;
    }
    int start = equals;
    while (start > 0 && IsAlnum(text[start - 1])) --start;
    const size_t length = static_cast<size_t>(equals - start);
    // A longer name is cut to fit. The size must be at least 1 for the subtraction; BusPinNode
    // returns earlier on a size of 0.
    const size_t kept = length < size ? length : size - 1;
    std::memcpy(busName, text + start, kept);
    busName[kept] = '\0';
    return true;
}

}  // namespace

int NodeOfBusName(const char* name)
{
    if (!name || !name[0]) return -1;
    if (StrNICmp(name, "gnd", 4)) return GroundNode;
    char word[300];
    // The ';' belongs to the searched word, so "D1" does not match a device that carries "D10;".
    std::snprintf(word, sizeof word, "%s;", name);
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Visible(d) || PinsWithDirection(d->Lib) != 1) continue;
        const char* bus = DeviceText(d, d->BusDataText);
        if (bus[0] && FindWord(word, bus) >= 0) return PinOneNode(d);
    }
    return -1;
}

int DigitalSupplyNode(const char* name, std::string* lineText, int n, int* created)
{
    if (created) *created = 0;
    if (!name) {
        for (int i = 0; i < kDigitalSupplyCount; ++i) {
            float value;
            DigitalSupply& s = DigitalSupplies[i];
            // A number is a voltage and leaves the supply to be made on first use. Other text is a
            // bus name, resolved now; if no device carries it, the node stays -1 and no supply is
            // made for it.
            if (ParseFloat(kSupplies[i].optionText, &value)) {
                s.pending = 1;
                s.node = -1;
            } else {
                s.pending = 0;
                s.node = NodeOfBusName(kSupplies[i].optionText);
            }
        }
        return -1;
    }
    const int i = SupplyIndex(name);
    if (i < 0) return -1;
    DigitalSupply& s = DigitalSupplies[i];
    if (s.node >= 0) return s.node;
    // Without a line to write to, the supply stays pending, so a later call that brings one can
    // still create it.
    if (!s.pending || !lineText) return -1;
    s.pending = 0;
    // The offsets keep the three supplies apart for the same n. With n = 20 and the text "5", DVCC
    // gets node 19 and the line "VDVCC 19 0 DC 5".
    s.node = n - kSupplies[i].offsetBelowN;
    if (created) *created = 1;
    float value = 0;
    ParseFloat(kSupplies[i].optionText, &value);
    char line[96];
    std::snprintf(line, sizeof line, kSupplies[i].sourceFormat, s.node, static_cast<double>(value));
    lineText->append(line);
    return s.node;
}

int BusPinNode(ObjList* device, int pin, char* busName, size_t busNameSize,
               std::string* lineText, int n, int* created)
{
    if (created) *created = 0;
    if (busNameSize) busName[0] = '\0';
    const char* bus = DeviceText(device, device->BusDataText);
    if (!bus[0] || busNameSize == 0) return -1;
    char number[16];
    std::snprintf(number, sizeof number, "%d", pin);
    const size_t digits = std::strlen(number);
    // FindWord looks only in front of the number; a longer number ('31' for
    // pin 3) is passed over here.
    for (int from = 0;;) {
        // The result counts from bus + from, hence the sum below. For pin 3 in "A=31;B=3" the hit
        // at index 2 is followed by a digit, so the search resumes at 3 and ends at index 7, bus
        // "B".
        const int found = FindWord(number, bus + from);
        if (found < 0) return -1;
        const int at = from + found;
        from = at + 1;
        if (std::isdigit(static_cast<unsigned char>(bus[at + digits]))) continue;
        if (!BusNameBefore(bus, at, busName, busNameSize)) return -1;
        break;
    }
    const int node = NodeOfBusName(busName);
    // A bus drawn in the circuit comes before a supply of the same name.
    if (node != -1) return node;
    return DigitalSupplyNode(busName, lineText, n, created);
}

ObjList* FindProbeByName(const char* name)
{
    if (!OLHead || !name) return nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Kind == kKindScope && std::strcmp(GetLabelValue(d), name) == 0) return d;
    return nullptr;
}
