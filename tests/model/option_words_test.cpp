// The two option words: each switch's bit, the title-box mode, the raw save
// level, and what unpacking leaves alone.
#include "model/circuit_settings.h"
#include "model/option_words.h"

#include <gtest/gtest.h>

namespace {

// A row ties one global switch to its option word, 1 or 2, and to the single bit it takes there.
// Both bit tests walk the same rows, so a new switch needs one new row to be covered in both
// directions.
struct SwitchBit {
    int* flag;
    int word;
    uint32_t bit;
};

// The gaps in word 1 belong to settings that are not plain rows here: 0x8 and 0x10 carry
// RawSaveLevel, 0x200000 carries ShowPageBreaks, and the top two bits carry the title-box mode.
const SwitchBit kBits[] = {
    {&PlotWindowsShown, 1, 0x1},      {&AutoDesignation, 1, 0x2},    {&RshuntOptionSet, 1, 0x4},
    {&ShowDeviceNames, 1, 0x20},      {&HideDeviceNames, 1, 0x40},   {&ShowDeviceLabels, 1, 0x80},
    {&HideDeviceLabels, 1, 0x100},    {&ShowDesignations, 1, 0x200}, {&HideDesignations, 1, 0x400},
    {&ShowDescriptions, 1, 0x800},    {&HideDescriptions, 1, 0x1000}, {&ShowPinNames, 1, 0x2000},
    {&HidePinNames, 1, 0x4000},       {&ShowPinNumbers, 1, 0x8000},  {&HidePinNumbers, 1, 0x10000},
    {&ShowPropDelays, 1, 0x20000},    {&ShowNodeNumbers, 1, 0x40000}, {&AnalogMode, 1, 0x80000},
    {&ShowBusLabels, 1, 0x100000},    {&AutoRefresh, 1, 0x800000},   {&WaveWindowOpen, 1, 0x1000000},
    {&SimTraceOn, 1, 0x2000000},      {&ShowGrid, 1, 0x4000000},     {&ShowPinDots, 1, 0x8000000},
    {&WaveFileAscii, 2, 0x1},         {&StopWhenDone, 2, 0x2},       {&PersistentWaveform, 2, 0x4},
};

// The settings are globals that outlive a test, so a leftover value would add its bit to the next
// packed word. The three settings without a row are cleared by name.
void ClearSwitches() {
    for (const SwitchBit& b : kBits) *b.flag = 0;
    RawSaveLevel = 0;
    ShowPageBreaks = 0;
    TitleBlock.Mode = 0;
}

TEST(OptionWordsTest, EachSwitchPacksToItsOwnBitAlone) {
    for (const SwitchBit& b : kBits) {
        ClearSwitches();
        *b.flag = 1;
        // Starts as junk so that packing must overwrite the second word, not merge bits into it or
        // leave it untouched.
        uint32_t word2 = 0xdead;
        const uint32_t word1 = PackOptionFlags(&word2);
        EXPECT_EQ(b.word == 1 ? b.bit : 0u, word1) << std::hex << b.bit;
        EXPECT_EQ(b.word == 2 ? b.bit : 0u, word2) << std::hex << b.bit;
    }
    ClearSwitches();
    ShowPageBreaks = 1;
    // A null pointer is accepted when the caller wants just the first word.
    EXPECT_EQ(0x200000u, PackOptionFlags(nullptr));
}

TEST(OptionWordsTest, EachBitUnpacksToItsSwitchExceptTheWaveWindow) {
    for (const SwitchBit& b : kBits) {
        ClearSwitches();
        UnpackOptionFlags(b.word == 1 ? b.bit : 0, b.word == 2 ? b.bit : 0);
        for (const SwitchBit& other : kBits) {
            // The row's address identifies the switch under test. WaveWindowOpen packs to
            // 0x1000000, but unpacking that bit leaves it at 0, so its row expects zeros
            // throughout.
            const int expected = (&other == &b && b.flag != &WaveWindowOpen) ? 1 : 0;
            EXPECT_EQ(expected, *other.flag) << std::hex << b.bit << " vs " << other.bit;
        }
    }
}

TEST(OptionWordsTest, TitleModeAndRawLevel) {
    struct Case {
        int mode;
        uint32_t top;
    } cases[] = {{0, 0}, {1, 0x80000000u}, {2, 0xC0000000u}};
    for (const Case& c : cases) {
        ClearSwitches();
        TitleBlock.Mode = c.mode;
        EXPECT_EQ(c.top, PackOptionFlags(nullptr) & 0xC0000000u);
        // A mode outside 0 to 2 shows that unpacking stores the mode even when the bits say 0.
        TitleBlock.Mode = 7;
        UnpackOptionFlags(c.top, 0);
        EXPECT_EQ(c.mode, TitleBlock.Mode);
    }
    // The mode is still 2 from the last case; 0x40000000 without the top bit must bring it back to
    // 0.
    UnpackOptionFlags(0x40000000u, 0);
    EXPECT_EQ(0, TitleBlock.Mode);
    for (int level = 0; level <= 3; ++level) {
        ClearSwitches();
        RawSaveLevel = level;
        const uint32_t word1 = PackOptionFlags(nullptr);
        // The level sits in bits 3 and 4, so level 2 packs to 0x10 and level 3 to 0x18.
        EXPECT_EQ(static_cast<uint32_t>(level) << 3, word1);
        RawSaveLevel = 0;
        UnpackOptionFlags(word1, 0);
        EXPECT_EQ(level, RawSaveLevel);
    }
}

TEST(OptionWordsTest, BothOfAShowHidePairSurviveAndUnusedBitsAreIgnored) {
    ClearSwitches();
    ShowDeviceNames = HideDeviceNames = 1;
    const uint32_t word1 = PackOptionFlags(nullptr);
    ClearSwitches();
    // word1 is 0x60 here. The added bits have no switch, and packing again must give 0x60, so they
    // are dropped, not carried along.
    UnpackOptionFlags(word1 | 0x400000u | 0x10000000u | 0x20000000u, 0xfffffff8u);
    EXPECT_EQ(1, ShowDeviceNames);
    EXPECT_EQ(1, HideDeviceNames);
    uint32_t word2 = 1;
    EXPECT_EQ(word1, PackOptionFlags(&word2));
    EXPECT_EQ(0u, word2);
}

}  // namespace
