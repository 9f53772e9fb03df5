/*
 * Checks the conversion between numbers and engineering text with scale suffixes, in both
 * directions, through tables of inputs and expected results. Parsing is compared as float where
 * rounding is allowed and as exact double where the single-precision factor itself is the point.
 * Formatting is compared character by character, because padding, sign column and unit letter are
 * part of the result. The last tests cover the compact labels and the tidying of exponents.
 */
#include "model/eng_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct ParseCase {
    const char* text;
    double expected;
};

TEST(ParseEngValue, ReadsSuffixes)
{
    // Case does not tell milli from mega: 2M is 0.002, and only meg in either case gives 1e6. A
    // space ends the number, so "10 k" stays 10; an unknown letter scales by 1, and letters after
    // the suffix are ignored, as in 1MegOhm.
    const ParseCase cases[] = {
        {"4.7k", 4700.0},   {"1.5MEG", 1.5e6},  {"1.5meg", 1.5e6}, {"2m", 0.002},   {"2M", 0.002},
        {"10 k", 10.0},     {"3x", 3.0},        {"abc", 0.0},      {"", 0.0},       {"5", 5.0},
        {"1e3", 1000.0},    {"2.2u", 2.2e-6},   {"33n", 33e-9},    {"10p", 10e-12}, {"1f", 1e-15},
        {"2g", 2e9},        {"-4.7K", -4700.0}, {"1MegOhm", 1e6},
    };
    // Compared as float with a few units of rounding allowed, because the factors are single
    // precision: 2m gives 2.0 times 1e-3f, which is not the double 0.002.
    for (const ParseCase& c : cases) EXPECT_FLOAT_EQ(static_cast<float>(ParseEngValue(c.text)), c.expected) << c.text;
}

TEST(ParseEngValue, FactorsAreSinglePrecision)
{
    // 1e12 has no exact float: the single-precision factor gives this value.
    EXPECT_EQ(ParseEngValue("1t"), 999999995904.0);
    // Exact comparison, so a factor changed to the double 1e-3 fails here though it would pass the
    // table above.
    EXPECT_EQ(ParseEngValue("2m"), 2.0 * static_cast<double>(1e-3f));
    EXPECT_EQ(ParseEngValue(nullptr), 0.0);
}

TEST(ParseEngValue, MegIsFoundByTheFirstMOfTheText)
{
    // The letter after the first m of the whole text decides milli or mega.
    EXPECT_FLOAT_EQ(static_cast<float>(ParseEngValue("5me")), 5e6f);
    // Here x follows the m, so the factor is milli; with e in that place, as in 5me, it is mega
    // even without the g.
    EXPECT_FLOAT_EQ(static_cast<float>(ParseEngValue("5mx")), 5e-3f);
}

TEST(ParseFloat, RefusesTextWithoutANumber)
{
    // 42 is a marker: the refused calls below must leave it as it is, so a caller keeps its old
    // value when 0 is returned.
    float out = 42.0f;
    EXPECT_EQ(ParseFloat(nullptr, &out), 0);
    EXPECT_EQ(ParseFloat("", &out), 0);
    EXPECT_EQ(ParseFloat("abc", &out), 0);
    // The text is good here, but with nowhere to put the number the call reports 0 as well.
    EXPECT_EQ(ParseFloat("4.7k", nullptr), 0);
    EXPECT_EQ(out, 42.0f);
    EXPECT_EQ(ParseFloat("4.7k", &out), 1);
    EXPECT_FLOAT_EQ(out, 4700.0f);
}

// The mode is a char that holds either a small number, 0 to 3, or a unit letter that is appended
// after the suffix.
struct FormatCase {
    float value;
    char mode;
    const char* expected;
};

TEST(FormatEngValue, EveryMode)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Mode 0 keeps four significant digits, a blank in the sign column and a blank for a missing
    // suffix, so 1 becomes " 1.000 ". Mode 1 drops those blanks, and modes 2 and 3 also drop
    // trailing zeros. Beyond the suffixes an exponent is written, as for 1e16 and 2.5e-15, and
    // 1e-20 reads as zero.
    const FormatCase cases[] = {
        {4700.0f, 2, "4.7k"},
        {1.0f, 2, "1"},
        {0.0015f, 2, "1.5m"},
        {0.0f, 2, "0"},
        {-22000.0f, 2, "-22k"},
        {2.2e6f, 2, "2.2Meg"},
        {100.0f, 2, "100"},
        {4700.0f, 0, " 4.700k"},
        {4700.0f, 'V', " 4.700kV"},
        {-0.5f, 'S', "-500.0mS"},
        {1.0f, 0, " 1.000 "},
        {1.0f, 1, "1.000"},
        {47.0f, 1, "47.00"},
        {150000.0f, 3, "150k"},
        {4700.0f, 3, "4.7k"},
        {1.0f, 3, "1"},
        {100.0f, 3, "100"},
        {-150000.0f, 3, "-150k"},
        {1e16f, 0, " 1e16"},
        {1e16f, 2, "1e16"},
        {2.5e16f, 'V', " 2.5e16V"},
        {1e-6f, 0, " 1.000u"},  // compared against single-precision thresholds
        {1e-6f, 2, "1u"},
        {1e12f, 0, " 1.000t"},
        {1e9f, 2, "1g"},
        {33e-9f, 2, "33n"},
        {10e-12f, 2, "10p"},
        {2.5e-15f, 0, " 2.50e-15"},
        {2.5e-15f, 2, "2.5e-15"},
        {25e-15f, 0, " 25.0e-15"},
        {250e-15f, 0, " 250e-15"},
        {3e-18f, 0, " 3.00e-18"},
        {1e-20f, 0, " 0.000 "},
        {inf, 0, " inf"},
        {-inf, 2, "-inf"},
        {nan, 2, "nan"},
        {inf, 'V', " infV"},
    };
    for (const FormatCase& c : cases) {
        char out[kEngTextSize];
        // The mode is printed as int because a char of 0 to 3 would put a control character into
        // the failure message.
        EXPECT_STREQ(FormatEngValue(c.value, out, c.mode), c.expected) << c.value << " mode " << int(c.mode);
    }
}

struct ShortCase {
    float value;
    const char* expected;
};

TEST(FormatEngValueShort, CompactScaleLabels)
{
    // Very small values give "0" without a sign, even for -1e-13, and 0.9999999 rounds up to "1"
    // instead of switching to 1000m.
    const ShortCase cases[] = {
        {4700.0f, "4.7k"}, {-4700.0f, "-4.7k"}, {1.5f, "1.5"},   {123.0f, "123"},   {15.0f, "15"},
        {0.5f, "500m"},    {1e-13f, "0"},       {-1e-13f, "0"},  {2e16f, "2e16"},   {0.9999999f, "1"},
        {2.0f, "2"},       {-1.25f, "-1.25"},   {1.25e6f, "1.25Meg"}, {-12.5f, "-12.5"}, {999.0f, "999"},
    };
    for (const ShortCase& c : cases) {
        char out[kEngTextSize];
        const int length = FormatEngValueShort(c.value, out);
        EXPECT_STREQ(out, c.expected) << c.value;
        // The return value is the text length without the closing null, unlike FormatEngValue,
        // whose result is the text.
        EXPECT_EQ(length, static_cast<int>(std::strlen(out))) << c.value;
    }
}

TEST(FormatG, TidiesTheExponent)
{
    // The exponent gets a capital E and loses its plus sign and leading zeros, so 1e-05 becomes
    // 1E-5. 150000 is short enough to need no exponent.
    const ShortCase cases[] = {{150000.0f, "150000"}, {1e16f, "1E16"}, {1e-5f, "1E-5"}, {0.5f, "0.5"}, {-2.5e10f, "-2.5E10"}};
    for (const ShortCase& c : cases) {
        char out[kEngTextSize];
        EXPECT_STREQ(FormatG(c.value, out), c.expected) << c.value;
    }
}

struct StripCase {
    const char* in;
    const char* out;
};

TEST(StripExponentZeros, Table)
{
    // A zero exponent goes away together with its E, but what follows stays: 2E+00V becomes 2V.
    // Zeros inside the exponent are kept, as in 1e100, and an E without digits is left alone.
    const StripCase cases[] = {
        {"1.5E+05", "1.5E5"}, {"1E-05", "1E-5"}, {"2E+00", "2"},   {"3e-00", "3"},     {"abc", "abc"},
        {"1.5E+10", "1.5E10"}, {"2E+00V", "2V"}, {"7E5", "7E5"},   {"1e+100", "1e100"}, {"4E", "4E"},
    };
    for (const StripCase& c : cases) {
        // The text is changed in place, so each case works on a writable copy and not on the
        // string literal.
        char text[32];
        std::strcpy(text, c.in);
        StripExponentZeros(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

}  // namespace
