/*
 * Turns palette ids and display elements into colour names, colour values and palette ids. The
 * lookups check their number first and answer an unknown one with a fixed default, so callers need
 * no range check.
 */
#include "model/palette.h"

#include "model/circuit_settings.h"

// The order is fixed by the ids: entry 0 is id 10, so a row moved here changes the colour of every
// later lookup.
const PaletteEntry PaletteTable[kPaletteCount] = {
    {"Red", 255, 0, 0, kPenDot, 0},
    {"Yellow", 255, 255, 0, kPenDot, 0},
    {"Green", 0, 255, 0, kPenDash, 0},
    {"Blue", 0, 0, 255, kPenSolid, 0},
    {"Cyan", 0, 255, 255, kPenDashDot, 0},
    {"Magenta", 255, 0, 255, kPenDashDotDot, 0},
    {"White", 255, 255, 255, kPenSolid, 1},
    {"Gray", 125, 125, 125, kPenDot, 1},
    {"LtGray", 180, 180, 180, kPenDot, 1},
    {"DkGray", 70, 70, 70, kPenDot, 1},
    {"Black", 0, 0, 0, kPenSolid, 1},
    {"LtBlue", 0, 128, 255, kPenDot, 0},
    {"Pink", 255, 0, 128, kPenDot, 0},
    {"Orange", 255, 128, 0, kPenDash, 0},
    {"Brown", 128, 64, 0, kPenDash, 0},
};

const char* PaletteColorName(int id)
{
    return IsPaletteId(id) ? PaletteTable[id - kFirstPaletteId].Name : "Unknown";
}

uint32_t PaletteColorValue(int id, int colorDisplay)
{
    if (!IsPaletteId(id)) return 0;
    if (!colorDisplay) return id == kPaletteWhite ? 1 : 0;
    const PaletteEntry& e = PaletteTable[id - kFirstPaletteId];
    // Red goes in the lowest byte: Orange (255, 128, 0) gives 0x000080FF.
    return uint32_t(e.Red) | (uint32_t(e.Green) << 8) | (uint32_t(e.Blue) << 16);
}

int ElementColor(int element)
{
    return element >= 0 && element < kElementCount ? ElementColors[element] : kPaletteBlack;
}
