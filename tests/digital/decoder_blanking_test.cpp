// Ripple blanking of the shipped BCD-to-seven-segment decoders over many
// ticks: the low a blanked zero puts on BI/RBO goes when the digit changes.
#include <gtest/gtest.h>

#include <string>

#include "tests/digital/tick_script.h"

namespace {

using DecoderBlanking = TickScript;

#define SEGMENTS "a,b,c,d,e,f,g"

TEST_F(DecoderBlanking, ADigitAfterABlankedZeroShowsSteadily)
{
    // Dark segments float on the active-low parts and are low on the others.
    const struct {
        const char* entry;
        const char* five;  // 5 lights a c d f g
        const char* dark;
    } parts[] = {{"7447", "0Z00Z00", "ZZZZZZZ"}, {"74LS247", "0Z00Z00", "ZZZZZZZ"},
                 {"7448", "1011011", "0000000"}, {"74LS248", "1011011", "0000000"}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.entry);
        ASSERT_NE(Place(p.entry), nullptr);
        Switches("D C B A LT RBI");
        std::string script = std::string("LT,RBI=10 D,C,B,A=0000 +3 BI/RBO?0 " SEGMENTS "?") + p.dark +
                             " D,C,B,A=0101 +2";
        for (int tick = 0; tick < 12; ++tick) script += std::string(" +1 BI/RBO?Z " SEGMENTS "?") + p.five;
        EXPECT_EQ(Run(script), "");
    }
}

// Two digits, the tens digit's BI/RBO into the units digit's RBI: a zero in
// the tens place blanks and lets the units blank a zero too; 30 and 17
// show both digits, 07 only the 7, 00 nothing.
TEST_F(DecoderBlanking, CascadedDigitsBlankOnlyLeadingZeros)
{
    ASSERT_NE(Place("7448"), nullptr);
    Switches("D C B A LT RBI");
    ObjList* tens = part;
    ObjList* units = AddFrom(Shipped("7448"));
    ASSERT_NE(units, nullptr);
    Connect(tens, PinOf("BI/RBO"), units, PinOf("RBI"));
    const char* unitPins[4] = {"uD", "uC", "uB", "uA"};
    for (int k = 0; k < 4; ++k) SwitchOn(unitPins[k], units, 1 + k);
    SwitchOn("uLT", units, 5);
    // The script reads the tens digit by name; the units digit's segments
    // a..g are its pins 13 down to 7.
    const struct {
        const char* tensDigit;
        const char* unitsDigit;
        const char* tensSegments;
        int unitsSegments;  // a..g, bit 0 = a
    } rows[] = {
        {"0011", "0000", "1111001", 0x3F},  // 30
        {"0001", "0111", "0110000", 0x07},  // 17
        {"0000", "0111", "0000000", 0x07},  // 07
        {"0000", "0000", "0000000", 0x00},  // 00
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.tensDigit) + " " + r.unitsDigit);
        const std::string script = std::string("LT,RBI,uLT=101 D,C,B,A=") + r.tensDigit + " uD,uC,uB,uA=" + r.unitsDigit +
                                   " +6 " SEGMENTS "?" + r.tensSegments;
        EXPECT_EQ(Run(script), "");
        int segments = 0;
        for (int k = 0; k < 7; ++k) segments |= (Now(units, 13 - k) == 1 ? 1 : 0) << k;
        EXPECT_EQ(segments, r.unitsSegments);
    }
}

}  // namespace
