// What the sheet shows and how wires meet buses, as the display, connector
// name and bus dialogs edit it: the display bits of the selected devices,
// an input/output connector's name, a bus wire's number and the line a wire
// joins on a bus.
#pragma once
#include <cstddef>
#include <cstdint>

struct ObjList;
struct WireList;

// The six display bits in the order of the dialog's boxes: name,
// label-value, designation, description, pin names, pin numbers.
constexpr int kDisplayBitCount = 6;
extern const uint32_t kDisplayBits[kDisplayBitCount];

// Whether a selected device takes display changes (no picture, no hidden
// macro member).
bool TakesDisplayData(const ObjList* device);
bool AnySelectedTakesDisplayData();
// A box's state over the eligible selected devices: checked when all have
// the bit, unchecked when none, indeterminate when they differ.
int DisplayBoxState(uint32_t bit);
// Applies the boxes to every eligible selected device; an indeterminate
// box leaves each device's bit. True when any bit changed.
bool ApplyDisplayBoxes(const int* states);

// An input/output connector's name: eight characters in state words 10 to
// 17, shown without the blanks around it.
void ConnectorName(const ObjList* device, char* out, size_t size);
// True when the name differs from the stored one and was stored.
bool StoreConnectorName(ObjList* device, const char* name);

constexpr int kBusNumberLowest = 1, kBusNumberHighest = 32767;
// The bus wire number of a bus wire, else 0; its store, true when it
// changed.
int BusWireNumber(const WireList* wire);
bool SetBusWireNumber(WireList* wire, int number);
// Which ends of a wire lie on a bus (1 end 1, 2 end 2, 3 both), the text
// naming the buses, and the line number the field starts with.
int DescribeBusConnection(const WireList* wire, char* text, size_t size, int* line);
// Sets the line number of the ends on a bus and the slant of the joint;
// true when anything changed.
bool ApplyBusConnection(WireList* wire, int line, bool slant);
