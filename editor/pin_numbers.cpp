/*
 * Turns a device's table of pin numbers into tab-separated rows and back. With P pins per part, as
 * PinsWithDirection counts them, the table holds groups of P numbers counted from index 1: the
 * device's own come first and those of part n follow P * n places later. Rows are matched to pins
 * by position, not by name, so their order must not change between FillPinList and StorePinList.
 */
#include "editor/pin_numbers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "model/pin_geometry.h"
#include "model/records.h"

char* DialogTextParam = nullptr;

namespace {

std::string Row(const char* name, int number)
{
    char row[64];
    // Names are padded to 12 characters but not cut there, so a longer one pushes the tab along;
    // the buffer limits the row to 63 characters.
    std::snprintf(row, sizeof row, "   %-12s\t%d", name ? name : "", number);
    return row;
}

int PinNumberAt(const ObjList* device, int index)
{
    // A missing table or an index outside it reads as 0.
    return index >= 0 && index < device->PinTableCount && device->PinTable ? device->PinTable[index] : 0;
}

// With 14 pins, part 2 starts at 28, so its first pin is at index 29.
int GroupStart(const ObjList* device, int part) { return part < 1 ? 0 : PinsWithDirection(device->Lib) * part; }

std::string Trimmed(const std::string& text)
{
    // The casts are needed because isspace is undefined for negative char values. A text of blanks
    // only gives an empty string.
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

}  // namespace

std::vector<std::string> FillPinList(const ObjList* device, int part)
{
    std::vector<std::string> rows;
    const int pins = PinsWithDirection(device->Lib), start = GroupStart(device, part);
    for (int i = 1; i <= pins; ++i) rows.push_back(Row(device->Lib->Pins[i].PinName, PinNumberAt(device, i + start)));
    return rows;
}

std::vector<std::string> DefaultPinList(const ObjList* device)
{
    std::vector<std::string> rows;
    const ObjLib* entry = device->Lib;
    const int pins = PinsWithDirection(entry);
    for (int i = 1; i <= pins; ++i) {
        // The numbers come from the entry's first group whatever part is being edited.
        const int number = i < entry->PinTableCount && entry->PinTable ? entry->PinTable[i] : 0;
        rows.push_back(Row(entry->Pins[i].PinName, number));
    }
    return rows;
}

bool StorePinList(ObjList* device, int part, const std::vector<std::string>& rows)
{
    const int pins = PinsWithDirection(device->Lib), start = GroupStart(device, part);
    bool changed = false;
    // Pins without a row keep their numbers when the list is short.
    for (int i = 1; i <= pins && i <= static_cast<int>(rows.size()); ++i) {
        const size_t tab = rows[i - 1].find('\t');
        // atoi stops at the first character that is not a digit, so "12a" stores 12 and an empty
        // number stores 0.
        const int number = tab == std::string::npos ? 0 : std::atoi(rows[i - 1].c_str() + tab + 1);
        const int index = i + start;
        // Pins beyond the table and equal numbers are passed over, so the result is true only
        // after a real change.
        if (index >= device->PinTableCount || !device->PinTable || device->PinTable[index] == number) continue;
        device->PinTable[index] = number;
        changed = true;
    }
    return changed;
}

void UsePartPins(ObjList* device, int part)
{
    const int pins = PinsWithDirection(device->Lib), start = GroupStart(device, part);
    // Stops where the table ends, leaving later pins as they were. Parts below 1 start at 0 and
    // copy each number onto itself.
    for (int i = 1; i <= pins && i + start < device->PinTableCount; ++i)
        if (device->PinTable) device->PinTable[i] = device->PinTable[i + start];
}

bool SplitPinRow(const std::string& row, std::string* name, std::string* number)
{
    const size_t tab = row.find('\t');
    if (tab == std::string::npos) return false;
    *name = Trimmed(row.substr(0, tab));
    if (name->empty()) *name = "none";
    *number = Trimmed(row.substr(tab + 1));
    return true;
}

std::string WithPinNumber(const std::string& row, const std::string& number)
{
    size_t at = row.find('\t');
    if (at == std::string::npos) return row;
    // The blanks after the tab are kept and everything behind them is replaced: a number field of
    // " 7" given "12" becomes " 12".
    ++at;
    while (at < row.size() && std::isspace(static_cast<unsigned char>(row[at]))) ++at;
    return row.substr(0, at) + Trimmed(number);
}

bool ReadPinNumber(const char* text, int* number)
{
    const std::string t = Trimmed(text);
    // Five digits at most keep the conversion from overflowing. Signs and decimal points fail the
    // digit test below.
    if (t.empty() || t.size() > 5) return false;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *number = std::atoi(t.c_str());
    // Zero is refused, but it has already been written to number by then.
    return *number >= 1;
}
