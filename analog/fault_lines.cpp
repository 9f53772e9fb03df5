/*
 * Turns a device's stored fault text into netlist lines and handles the pin lists in it. Each
 * fault kind takes its pins from one entry and its value from another, with a default from the
 * circuit settings, and adds resistors, plus sources for stuck pins, numbered from the caller's
 * counters. Stuck pins are tied to the circuit's nodes first, then open faults move pins to new
 * nodes, and shorts read the state words after that move. A file error ends the writing.
 */
#include "analog/fault_lines.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analog/netlist_state.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/pin_geometry.h"
#include "model/records.h"

namespace {

float FaultValue(const ObjList* device, const char* key, float fallback)
{
    char text[kFaultTextMax + 1];
    if (!GetFaultEntry(device, key, text, sizeof text) || !text[0]) return fallback;
    return static_cast<float>(ParseEngValue(text));
}

// The netlist writes ground as node 0, while the state words hold state.groundNode for it.
int NodeOrZero(int node, int ground) { return node == ground ? 0 : node; }

void Write(NetlistState& state, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Write(NetlistState& state, const char* format, ...)
{
    char line[kFaultTextMax + 64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteNetlistText(state, line);
}

// The comment naming the pins, left out while a password guards the faults.
void WriteComment(NetlistState& state, const ObjList* device, const char* kind, const char* key)
{
    if (FaultPassword[0]) return;
    char pins[kFaultTextMax + 1];
    GetFaultEntry(device, key, pins, sizeof pins);
    Write(state, "*%s FAULT: %s\r\n", kind, pins);
}

void WriteStuckPins(NetlistState& state, ObjList* device, const char* kind, const char* key, const char* valueKey,
                    float fallback, int* nextNode, int* highestResistor, int* highestSource)
{
    const std::string value = FaultValueText(FaultValue(device, valueKey, fallback));
    WriteComment(state, device, kind, key);
    for (int pin : FaultPinNumbers(device, key)) {
        const int node = device->State[pin];
        // A pin on ground gets no source and uses up no numbers.
        if (node == state.groundNode) continue;
        // For node 4, with the node, resistor and source counters at 20, 7 and 2, this writes "R8
        // 4 21 1m" and "V3 21 0 DC" with the value. The small resistor keeps the source from being
        // tied straight to the node.
        const int added = ++*nextNode;
        ++*highestResistor;
        ++*highestSource;
        Write(state, "R%d %d %d 1m\r\nV%d %d 0 DC %s\r\n", *highestResistor, node, added, *highestSource, added,
              value.c_str());
        if (state.fileError) return;
    }
}

void WriteOpenPins(NetlistState& state, ObjList* device, int* nextNode, int* highestResistor)
{
    const std::string value = FaultValueText(FaultValue(device, "3=", FaultOpenValue));
    WriteComment(state, device, "OPEN", "7=");
    for (int pin : FaultPinNumbers(device, "7=")) {
        const int old = NodeOrZero(device->State[pin], state.groundNode);
        const int added = ++*nextNode;
        // The device's own line then connects to the new node, so this resistor is the pin's path
        // to the circuit. The word changes before the write, so the caller has to restore it after
        // a file error too.
        device->State[pin] = added;
        ++*highestResistor;
        Write(state, "R%d %d %d %s\r\n", *highestResistor, old, added, value.c_str());
        if (state.fileError) return;
    }
}

void WriteShortedPins(NetlistState& state, ObjList* device, int* highestResistor)
{
    const std::string value = FaultValueText(FaultValue(device, "4=", FaultShortValue));
    WriteComment(state, device, "SHORT", "8=");
    const std::vector<int> pins = FaultPinNumbers(device, "8=");
    // Neighbours in the list are joined in a chain: pins 2, 5 and 7 give resistors 2-5 and 5-7,
    // and a single pin gives none. A pin that is also open is shorted at its new node, on the
    // device's side.
    for (size_t i = 1; i < pins.size() && !state.fileError; ++i) {
        ++*highestResistor;
        Write(state, "R%d %d %d %s\r\n", *highestResistor, NodeOrZero(device->State[pins[i - 1]], state.groundNode),
              NodeOrZero(device->State[pins[i]], state.groundNode), value.c_str());
    }
}

bool HasEntry(const ObjList* device, const char* key) { return GetFaultEntry(device, key, nullptr, 0) != 0; }

}  // namespace

std::string FaultValueText(float value)
{
    char text[kEngTextSize];
    FormatEngValue(value, text, 2);
    // The engineering text is kept only if parsing it returns the same float; otherwise up to
    // seven significant digits are printed.
    if (static_cast<float>(ParseEngValue(text)) != value) std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

int FaultablePinCount(const ObjList* device) { return device ? PinsWithDirection(device->Lib) : 0; }

void ParsePinNumberList(const char* text, std::vector<bool>& flags, const char* separators, int highest)
{
    for (const char* p = text; p && *p;) {
        int n = 0;
        while (*p >= '0' && *p <= '9' && n < 100000) n = n * 10 + (*p++ - '0');
        if (n >= 1 && n <= highest && static_cast<size_t>(n) < flags.size()) flags[static_cast<size_t>(n)] = true;
        p += std::strcspn(p, separators);
        if (*p) ++p;
    }
}

std::vector<int> FaultPinNumbers(const ObjList* device, const char* key)
{
    std::vector<int> pins;
    char text[kFaultTextMax + 1];
    if (!GetFaultEntry(device, key, text, sizeof text)) return pins;
    const int highest = FaultablePinCount(device);
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // end equals p when the item has no number. The limit on state words is needed because the
        // writers index State with these numbers. Repeated pins are kept.
        if (end != p && n >= 1 && n <= highest && n < HeldStateWords(device)) pins.push_back(static_cast<int>(n));
        p += std::strcspn(p, ",");
        if (*p) ++p;
    }
    return pins;
}

std::vector<std::string> FaultPinItems(const ObjList* device, const std::vector<bool>& marked)
{
    const int count = FaultablePinCount(device);
    // One form serves the whole list: a single unnamed pin turns all items to package numbers, and
    // a single missing number then turns them to the seq form. The leading number, which the
    // parsers read back, is the same in each form.
    bool allNamed = count > 0, allNumbered = count > 0;
    for (int i = 1; i <= count; ++i) {
        const PinRecord& pin = device->Lib->Pins[i];
        if (!pin.PinName || !pin.PinName[0]) allNamed = false;
        if (!device->PinTable || i > device->PinTableCount || device->PinTable[i] == 0) allNumbered = false;
    }
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) {
        if (static_cast<size_t>(i) < marked.size() && marked[static_cast<size_t>(i)]) continue;
        char item[kFaultTextMax];
        if (allNamed)
            std::snprintf(item, sizeof item, "%d=%s", i, device->Lib->Pins[i].PinName);
        else if (allNumbered)
            std::snprintf(item, sizeof item, "%d=pin%d", i, device->PinTable[i]);
        else
            std::snprintf(item, sizeof item, "%d=seq%d", i, i);
        items.push_back(item);
    }
    return items;
}

void WriteFaultLines(NetlistState& state, ObjList* device, int* nextNode, int* highestResistor, int* highestSource)
{
    if (!device || !(device->Status & kStatusTrainingFaults) || !device->Strings || !device->FaultText) return;
    if (HasEntry(device, "5="))
        WriteStuckPins(state, device, "HIGH", "5=", "1=", FaultHighValue, nextNode, highestResistor, highestSource);
    if (!state.fileError && HasEntry(device, "6="))
        WriteStuckPins(state, device, "LOW", "6=", "2=", FaultLowValue, nextNode, highestResistor, highestSource);
    if (!state.fileError && HasEntry(device, "7=")) WriteOpenPins(state, device, nextNode, highestResistor);
    if (!state.fileError && HasEntry(device, "8=")) WriteShortedPins(state, device, highestResistor);
}
