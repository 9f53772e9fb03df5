// Links of a device type to models and subcircuits of SPICE library files:
// the linking file's rows, the package pin numbers of every part of a
// link, and the comment line that carries them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analog/model_files.h"

struct DeviceMenuNode;

// The class-tree device node the linking dialog works on; its opener sets
// it just before and clears it after.
extern DeviceMenuNode* ModelDataNode;

// The package pin numbers of every pin of every part: part k holds entries
// k x P to k x P + P - 1; 0 is not numbered.
constexpr int kLinkPinSlots = 2048;
extern int32_t LinkPinNumbers[kLinkPinSlots];

// The pin list of a link's comment line with its line end: grouped by part
// letters when a second part is numbered (entry pins + 1), else plain.
std::string LinkPinListText(const int32_t* numbers, int pins, bool busData);

// The comment text of a link (without its '*'): description, package, bus
// data in brackets when there is any, and the pin list.
std::string LinkCommentText(const std::string& description, const std::string& package,
                            const std::string& busData, const int32_t* numbers, int pins);

// What a linking list row says: its description, package name and bus
// data; the pin numbers go into numbers (cleared first).
struct LinkRowFields {
    std::string description, package, busData;
};
void ParseLinkRow(const std::string& row, int pins, int32_t* numbers, LinkRowFields* fields);

// A three-digit pin number with a digit typed: the digits move left and the
// typed one comes last ("007" and 2 give "072").
int TypeLinkDigit(int number, int digit);

// Parts numbered completely from part A on, and whether the part after the
// shown one (0 = A) may be shown.
int CompleteLinkParts(const int32_t* numbers, int pins);
bool CanShowNextLinkPart(int part, const int32_t* numbers, int pins);

// A library file's name as a link names it: name and extension without the
// folder, the first character upper case and the rest lower case.
std::string LinkFileName(const std::string& path);

// The rows of a library file (source list) or of a linking file (with a
// letter: the names without their first character, with the comment).
struct LinkRow {
    std::string text;       // name, tab, type text [, tab, comment]
    std::string entryName;  // the name as the file holds it
};
struct LinkListing {
    std::vector<LinkRow> rows;
    int tabStops[2] = {50, 200};
};
// filter: a type text the rows must show (rows whose type gives no keyword
// always pass); empty for none. letter: the device's SPICE letter or 0.
void ListLinkEntries(const LibraryText& text, const std::string& filter, char letter, LinkListing* out);
