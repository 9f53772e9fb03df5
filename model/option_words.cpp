/*
 * Packs the global option switches into two 32-bit words and sets them again from such words. Two
 * tables pair each plain switch with its bit, and both directions walk the same tables, so a
 * switch added there is packed and unpacked alike. Settings with more than two states are coded by
 * hand next to the loops and need a matching change in both functions.
 */
#include "model/option_words.h"

#include "model/circuit_settings.h"

namespace {

struct OptionBit {
    int* flag;
    uint32_t bit;
};

// The plain 0/1 switches of word 1. RawSaveLevel, the title box mode and
// ShowPageBreaks (a byte) are handled on their own.
const OptionBit kWord1Bits[] = {
    {&PlotWindowsShown, 0x1},        {&AutoDesignation, 0x2},     {&RshuntOptionSet, 0x4},
    {&ShowDeviceNames, 0x20},        {&HideDeviceNames, 0x40},    {&ShowDeviceLabels, 0x80},
    {&HideDeviceLabels, 0x100},      {&ShowDesignations, 0x200},  {&HideDesignations, 0x400},
    {&ShowDescriptions, 0x800},      {&HideDescriptions, 0x1000}, {&ShowPinNames, 0x2000},
    {&HidePinNames, 0x4000},         {&ShowPinNumbers, 0x8000},   {&HidePinNumbers, 0x10000},
    {&ShowPropDelays, 0x20000},      {&ShowNodeNumbers, 0x40000}, {&AnalogMode, 0x80000},
    {&ShowBusLabels, 0x100000},      {&AutoRefresh, 0x800000},    {&SimTraceOn, 0x2000000},
    {&ShowGrid, 0x4000000},          {&ShowPinDots, 0x8000000},
};

// Bits may repeat those of word 1, since these go into a separate word.
const OptionBit kWord2Bits[] = {
    {&WaveFileAscii, 0x1}, {&StopWhenDone, 0x2}, {&PersistentWaveform, 0x4},
};

// RawSaveLevel takes two neighbouring bits: level 2 sets only 0x10, and (0x10 >> 3) & 3 gives 2
// again. Levels above 3 do not survive.
constexpr uint32_t kRawLevelLow = 0x8;
constexpr uint32_t kRawLevelHigh = 0x10;
constexpr uint32_t kPageBreaksBit = 0x200000;
constexpr uint32_t kWaveWindowBit = 0x1000000;
constexpr uint32_t kTitleAllPages = 0x40000000;
constexpr uint32_t kTitleShown = 0x80000000;

}  // namespace

uint32_t PackOptionFlags(uint32_t* word2) {
    uint32_t word1 = 0;
    for (const OptionBit& b : kWord1Bits)
        if (*b.flag != 0) word1 |= b.bit;
    if (RawSaveLevel & 1) word1 |= kRawLevelLow;
    if (RawSaveLevel & 2) word1 |= kRawLevelHigh;
    if (ShowPageBreaks != 0) word1 |= kPageBreaksBit;
    if (WaveWindowOpen != 0) word1 |= kWaveWindowBit;
    // Mode 2 sets both title bits, and any other non-zero mode sets only the shown bit and is read
    // back as 1.
    if (TitleBlock.Mode == 2) word1 |= kTitleAllPages;
    if (TitleBlock.Mode != 0) word1 |= kTitleShown;
    uint32_t second = 0;
    for (const OptionBit& b : kWord2Bits)
        if (*b.flag != 0) second |= b.bit;
    // A caller that needs only word 1 may pass null.
    if (word2) *word2 = second;
    return word1;
}

void UnpackOptionFlags(uint32_t word1, uint32_t word2) {
    // Any non-zero switch comes back as exactly 1.
    for (const OptionBit& b : kWord1Bits) *b.flag = (word1 & b.bit) ? 1 : 0;
    for (const OptionBit& b : kWord2Bits) *b.flag = (word2 & b.bit) ? 1 : 0;
    RawSaveLevel = static_cast<int>((word1 >> 3) & 3);
    ShowPageBreaks = (word1 & kPageBreaksBit) ? 1 : 0;
    // The shown bit decides first: without it the all-pages bit is ignored.
    if (!(word1 & kTitleShown))
        TitleBlock.Mode = 0;
    else
        TitleBlock.Mode = (word1 & kTitleAllPages) ? 2 : 1;
}
