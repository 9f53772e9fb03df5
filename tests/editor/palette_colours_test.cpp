// Palette colours, their names, and the colour codes of symbol primitives.
#include <gtest/gtest.h>

#include "digital/sim_host.h"
#include "editor/editor_state.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/palette.h"

namespace {

// Expected answers for one palette id. The test below feeds id to PaletteColorName and to
// PaletteColorValue, whose second argument picks the field to compare with: 1 for colour, 0 for
// mono. Red sits in the low byte, so Orange, 0x0080ff, is red 255, green 128, blue 0.
struct PaletteCase {
    int id;
    const char* name;
    uint32_t colour;  // 0x00BBGGRR on a colour display
    uint32_t mono;
};

TEST(PaletteColours, ValuesNamesAndMonochrome) {
    // Ids 10 to 24 are the valid range. The rows for 9 and 25 pin down both edges, and an id
    // outside the range must give "Unknown" and 0 rather than read past the table.
    const PaletteCase cases[] = {
        {10, "Red", 0x0000ff, 0},      {11, "Yellow", 0x00ffff, 0},   {12, "Green", 0x00ff00, 0},
        {13, "Blue", 0xff0000, 0},     {14, "Cyan", 0xffff00, 0},     {15, "Magenta", 0xff00ff, 0},
        {16, "White", 0xffffff, 1},    {17, "Gray", 0x7d7d7d, 0},     {18, "LtGray", 0xb4b4b4, 0},
        {19, "DkGray", 0x464646, 0},   {20, "Black", 0x000000, 0},    {21, "LtBlue", 0xff8000, 0},
        {22, "Pink", 0x8000ff, 0},     {23, "Orange", 0x0080ff, 0},   {24, "Brown", 0x004080, 0},
        {9, "Unknown", 0, 0},          {25, "Unknown", 0, 0},         {0, "Unknown", 0, 0},
        {-16, "Unknown", 0, 0},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.name, PaletteColorName(c.id));
        EXPECT_EQ(c.colour, PaletteColorValue(c.id, 1));
        EXPECT_EQ(c.mono, PaletteColorValue(c.id, 0));
    }
}

TEST(PaletteColours, MonochromePenStylesTellColoursApart) {
    // The table is indexed from zero, so an id has kFirstPaletteId taken off before the lookup.
    EXPECT_EQ(kPenDot, PaletteTable[kPaletteRed - kFirstPaletteId].MonoStyle);
    EXPECT_EQ(kPenDash, PaletteTable[kPaletteGreen - kFirstPaletteId].MonoStyle);
    EXPECT_EQ(kPenDashDot, PaletteTable[kPaletteCyan - kFirstPaletteId].MonoStyle);
    EXPECT_EQ(kPenDashDotDot, PaletteTable[kPaletteMagenta - kFirstPaletteId].MonoStyle);
    EXPECT_EQ(kPenSolid, PaletteTable[kPaletteBlue - kFirstPaletteId].MonoStyle);
}

// ColourOfCode reads the globals ElementColors and DrawInColor, so the fixture saves them, lets a
// test overwrite them and puts them back for the tests that follow.
class ColourCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every element a colour of its own, so each code shows which it read.
        for (int i = 0; i < kElementCount; ++i) saved[i] = ElementColors[i];
        // Values from 100 up cannot be mistaken for a palette id (10 to 24) or for the numbers the
        // tests put in SymbolColours.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 100 + i;
        savedInColour = DrawInColor;
    }
    void TearDown() override
    {
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = saved[i];
        DrawInColor = savedInColour;
    }
    int saved[kElementCount];
    int savedInColour;
};

TEST_F(ColourCodes, ElementCodesDeviceAndKeyCap) {
    // Codes 2 and 3 must hand back 21 and 22 from here, while code 1 must read the kElemDevice
    // element. The 7 matches no expected value, so it would show up if it were returned.
    const SymbolColours colours{7, 21, 22, true};
    const struct {
        int code;
        int expected;
    } cases[] = {
        {0, 100 + kElemCircuitBkgnd}, {1, 100 + kElemDevice},    {2, 21},
        {3, 22},                      {4, 100 + kElemGate},      {5, 100 + kElemSymbol},
        {6, 100 + kElemInstrument},   {7, 100 + kElemMacro},     {8, 100 + kElemAsciiDisp},
        {100, 100 + kElemLow},        {101, 100 + kElemHigh},    {102, 100 + kElemSelect},
        {103, 100 + kElemObject},     {104, 100 + kElemPin},     {105, 100 + kElemDot},
        {106, 100 + kElemWire},
    };
    // These codes give the same result in both modes; even 21 and 22 come back unchanged with
    // DrawInColor at 0.
    for (int inColour : {1, 0}) {
        DrawInColor = inColour;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            EXPECT_EQ(c.expected, ColourOfCode(c.code, colours));
        }
    }
}

TEST_F(ColourCodes, PaletteCodesFollowColourOutput) {
    // With 20 in the three colour fields, the fallback is 20 whichever of them it is read from. In
    // colour, codes 10 to 24 stand for themselves; in black and white, 12 turns into 20 but White,
    // 16, stays. Codes outside the range fall back in both modes.
    const SymbolColours colours{20, 20, 20, false};
    const struct {
        int code;
        int inColour;
        int blackAndWhite;
    } cases[] = {
        {10, 10, 20}, {12, 12, 20}, {16, 16, 16}, {20, 20, 20}, {24, 24, 20},
        {9, 20, 20},  {25, 20, 20}, {99, 20, 20}, {4095, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DrawInColor = 1;
        EXPECT_EQ(c.inColour, ColourOfCode(c.code, colours));
        DrawInColor = 0;
        EXPECT_EQ(c.blackAndWhite, ColourOfCode(c.code, colours));
    }
}

}  // namespace

namespace {

TEST(TickDelays, ElapsedAcrossTheWrap) {
    // The difference is taken modulo 2^32: from 0xffffff80 to 0x10 is 0x90, or 144 ticks, still
    // short of 0x100. The 0x7fffffff rows cross the sign bit, where 99 ticks are too few and 100
    // are enough.
    const struct {
        uint32_t start, now, ms;
        bool elapsed;
    } cases[] = {
        {1000, 1000, 0, true},          {1000, 1199, 200, false},     {1000, 1200, 200, true},
        {0xffffff80u, 0x10u, 0x100, false}, {0xffffff80u, 0x80u, 0x100, true},
        {0x7fffffffu, 0x80000062u, 100, false}, {0x7fffffffu, 0x80000063u, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.now);
        EXPECT_EQ(c.elapsed, TicksSince(c.start, c.now) >= c.ms);
    }
}

}  // namespace
