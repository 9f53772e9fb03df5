/*
 * Runs letters through SpiceModelType and checks both results of each call: the keyword it
 * returns, or null, and how far it moves the rectangle's right edge to the left.
 */
#include "model/spice_model_type.h"

#include <gtest/gtest.h>

namespace {

struct ModelCase {
    char letter;
    int includePassives;
    const char* keyword;  // null: none
    int shift;
};

TEST(SpiceModelType, KeywordAndRectangleShiftOfEveryLetter)
{
    // Case matters: 'Q' and 'q' differ. C and R have a keyword only with includePassives, yet C
    // shifts by 28 either way.
    const ModelCase cases[] = {
        {'A', 0, "SIMCODE", 0}, {'C', 0, nullptr, 28},   {'C', 1, "CAP", 28},      {'D', 0, "DIODE", 14},
        {'d', 0, "ZENER", 14},  {'J', 0, "NJFET", 14},   {'j', 0, "PJFET", 14},    {'M', 0, "NMOS", 21},
        {'m', 0, "PMOS", 21},   {'O', 0, "LTRA", 21},    {'Q', 0, "NPN", 28},      {'q', 0, "PNP", 28},
        {'R', 0, nullptr, 0},   {'R', 1, "RESISTOR", 0}, {'S', 0, "SW", 35},       {'U', 0, "URC", 28},
        {'W', 0, "CSW", 28},    {'Z', 0, "NMESFET", 0},  {'z', 0, "PMESFET", 0},   {'X', 1, nullptr, 0},
        {'a', 1, nullptr, 0},   {'s', 0, nullptr, 0},    {'\0', 1, nullptr, 0},
    };
    for (const ModelCase& c : cases) {
        // Made afresh for each row, as the call changes it: 'D' turns right from 100 into 86.
        Rect32 rect = {10, 20, 100, 40};
        const char* keyword = SpiceModelType(c.letter, &rect, c.includePassives);
        if (c.keyword)
            EXPECT_STREQ(keyword, c.keyword) << c.letter;
        else
            EXPECT_EQ(keyword, nullptr) << c.letter;
        EXPECT_EQ(rect.right, 100 - c.shift) << c.letter;
        EXPECT_EQ(rect.left, 10);
    }
}

TEST(SpiceModelType, AcceptsNoRectangle)
{
    EXPECT_STREQ(SpiceModelType('Q', nullptr, 0), "NPN");
}

}  // namespace
