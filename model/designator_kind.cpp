/*
 * Turns a device's SPICE letter into a class number, falling back on the class held in its library
 * entry when the letter gives 0.
 */
#include "model/designator_kind.h"

#include "model/device_kinds.h"
#include "model/pin_geometry.h"
#include "model/records.h"

namespace {
struct LetterClass {
    char letter;
    int lowerCase;
    int upperCase;
};
// Where a letter has two variants, its case chooses between them.
constexpr LetterClass kLetterClasses[] = {
    {'B', 14, 15}, {'C', 2, 2},   {'D', 13, 4},  {'E', 16, 16}, {'F', 17, 17}, {'G', 18, 18},
    {'H', 19, 19}, {'I', 20, 20}, {'J', 8, 7},   {'K', 21, 21}, {'L', 3, 3},   {'M', 10, 9},
    {'O', 22, 22}, {'Q', 6, 5},   {'S', 23, 23}, {'T', 24, 24}, {'U', 25, 25}, {'V', 26, 26},
    {'W', 27, 27}, {'X', 28, 28}, {'Z', 12, 11},
};
}  // namespace

int SpiceKindOfDesignator(const ObjList* device)
{
    if (!device) return 0;
    // A macro's letter counts only when its library entry exists and has bit 0x2 set in Source.
    const bool userModel = device->Kind == kKindMacro && device->Lib && (device->Lib->Source & 0x2);
    if (device->Kind != kKindModelDevice && !userModel) return 0;
    const char letter = device->SpiceLetter;
    const bool lower = letter >= 'a' && letter <= 'z';
    const char upper = lower ? static_cast<char>(letter - 'a' + 'A') : letter;
    // R is settled here by its pins, whatever its case, so the table has no row for it.
    if (upper == 'R') return PinsWithDirection(device->Lib) == 2 ? kElementClassResistor : 29;
    // For example 'd' gives 13 and 'D' gives 4, while a letter without a row, such as 'A', falls
    // through to 0.
    for (const LetterClass& entry : kLetterClasses)
        if (entry.letter == upper) return lower ? entry.lowerCase : entry.upperCase;
    return 0;
}

int ElementClassOfDevice(const ObjList* device)
{
    if (!device) return 0;
    const int byLetter = SpiceKindOfDesignator(device);
    if (byLetter) return byLetter;
    return device->Lib ? device->Lib->ElementClass : 0;
}
