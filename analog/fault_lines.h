// The fault circuitry of a faulty device in the netlist (pins stuck high or
// low, open or shorted), and the pin lists of its fault text.
#pragma once
#include <string>
#include <vector>

struct ObjList;
struct NetlistState;

// The pins of the device that a fault can name: its connectable pins,
// numbered from 1.
int FaultablePinCount(const ObjList* device);

// Marks flags[n] for every item of the pin list text ("1=A,3=C,": the
// number at the start of each item, split at the separators) with n from 1
// to highest; flags has room for highest + 1.
void ParsePinNumberList(const char* text, std::vector<bool>& flags, const char* separators, int highest);

// The pin numbers of the fault list under key ("5=" ... "8=") that name a
// faultable pin with a state word, in list order.
std::vector<int> FaultPinNumbers(const ObjList* device, const char* key);

// The fault list items of the device's pins not marked: "%d=%s" with the
// pin names when every pin has one, else "%d=pin%d" with the package pin
// numbers when every pin has one, else "%d=seq%d".
std::vector<std::string> FaultPinItems(const ObjList* device, const std::vector<bool>& marked);

// A fault value as the netlist and the dialogs show it: engineering
// notation when that keeps every digit of the value, else plain.
std::string FaultValueText(float value);

// Writes the HIGH, LOW, OPEN and SHORT circuitry of a faulty device in
// front of its line. The counters continue the netlist's new nodes,
// resistors and sources. An OPEN pin is moved onto its new node in the
// device's state words; the caller keeps the words and puts them back after
// the device's own line.
void WriteFaultLines(NetlistState& state, ObjList* device, int* nextNode, int* highestResistor,
                     int* highestSource);
