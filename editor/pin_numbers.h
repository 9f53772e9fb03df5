// The package pin numbers of a placed device, part by part, as the pin
// data dialog lists them: one row "   NAME\tNUMBER" per connectable pin.
#pragma once
#include <string>
#include <vector>

struct ObjList;

// The text a small dialog edits in place, set by its caller to a buffer of
// kDialogTextSize characters.
constexpr int kDialogTextSize = 256;
extern char* DialogTextParam;

// The rows of one part (parts below 1 count as the first group).
std::vector<std::string> FillPinList(const ObjList* device, int part);
// The same rows with the numbers of the device's library entry.
std::vector<std::string> DefaultPinList(const ObjList* device);
// Stores the numbers after each row's tab into the part's group (0 for a
// row without one); true when any number changed.
bool StorePinList(ObjList* device, int part, const std::vector<std::string>& rows);
// Makes the part's numbers the device's own (indices 1 to P).
void UsePartPins(ObjList* device, int part);

// The pin name and number of a row, trimmed ("none" for an empty name);
// false for a row without a tab.
bool SplitPinRow(const std::string& row, std::string* name, std::string* number);
// Puts a new number after the row's tab and the blanks that follow it.
std::string WithPinNumber(const std::string& row, const std::string& number);
// A pin number as typed: a whole number from 1 to 99999.
bool ReadPinNumber(const char* text, int* number);
