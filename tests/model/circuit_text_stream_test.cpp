// Reading and writing the numbers of a circuit text.
#include "model/circuit_text_stream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/records.h"

namespace {

TEST(ReadIntsTest, ReadsTheRunOrStopsAtTheFirstMissingNumber)
{
    struct Case {
        const char* text;
        int count;
        bool read;
        std::vector<int32_t> values;  // what stands in the buffer afterwards
        int next;                      // the number read after the run, or -99
        size_t pos;                    // after the run, or past the space before the one missing
    } cases[] = {
        {"1 -2\n 3 9", 3, true, {1, -2, 3, 0}, 9, 7},
        {"  7", 0, true, {0, 0, 0, 0}, 7, 0},
        {"4 5", 3, false, {4, 5, 0, 0}, -99, 3},
        {"6 x 8", 3, false, {6, 0, 0, 0}, -99, 2},
        {"6 \n\t  x 8", 3, false, {6, 0, 0, 0}, -99, 6},
        {"-2147483648 2147483647", 2, true, {INT32_MIN, INT32_MAX, 0, 0}, -99, 22},
        {"12345678 -1234567890 2", 3, true, {12345678, -1234567890, 2, 0}, -99, 22},
        {" 1 2\n3 4", 4, true, {1, 2, 3, 4}, -99, 8},
        {"\n0 0 12 0 -3 0", 4, true, {0, 0, 12, 0}, -3, 9},
        {" 1 2 3", 4, false, {1, 2, 3, 0}, -99, 6},
        {" 1 2x 3", 3, false, {1, 2, 0, 0}, -99, 4},
        {" 1 23 4", 2, true, {1, 23, 0, 0}, 4, 5},
        {" 3960 -10\n123456789 7", 3, true, {3960, -10, 123456789, 0}, 7, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource source;
        source.text = c.text;
        std::vector<int32_t> out(4, 0);
        EXPECT_EQ(ReadInts(&source, c.count, out.data()), c.read);
        EXPECT_EQ(out, c.values);
        EXPECT_EQ(source.pos, c.pos);
        int next = -99;
        if (c.read) ReadInt(&source, &next);
        EXPECT_EQ(next, c.next);
    }
}

// The number readers take what the C library's strtol and strtod take, with
// the same values at their range limits, and stop where those stop.
const char* const kNumberTexts[] = {
    "0", "-0", "+5", "+-5", "-+5", "-", "+", "", "   ", "\t\n 7", "12abc", "007", "-007",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
    "9223372036854775807", "9223372036854775808", "-9223372036854775809", "99999999999999999999999",
    "999999999999999999", "-999999999999999999", "1000000000000000000", "-1000000000000000000",
    "000000000000000000000042", "-00000000000000000000042", "12 34", "-7\n",
    "1.5", "-1.5e3", "+2.25E-2", ".5", "5.", "1.e5", "e5", "1e", "1e+", "1e-x", ".", "-.",
    "1e400", "-1e400", "1e-400", "-1e-400", "2.5e-320", "4.9e-324", "1.7976931348623157e308",
    "0x1A", "0x1p3", "-0X.8p1", "0x", "0xg", "inf", "-INF", "+Infinity", "infinit", "nan", "NaN(abc)",
    "-nan", "nan(", "0.1234567890123456789012345", "123456789012345678901234567890",
    // With eight bytes or more after the first digit: the digits are found
    // eight bytes at a time, so the edges are seven and eight digits, the
    // characters just below '0' and above '9', and bytes where a carry of
    // the digit mask would spill.
    "1234567 rest", "-1234567 rest", "12345678 rest", "-12345678 rest", "9999999\n0 0 0",
    "0000000000000042 x", "42/     ", "42:     ", "7\xfa\xfb\xfc\xfd\xfe\xff\xff", "-9\xff\xff\xff\xff\xff\xff\xff",
    "+42       ", "- 5      ", "--5      ", "-x       ", "\n\n  305 17 4", "1000000 ", "0       ",
    // One digit after one separator is taken apart from the rest: what
    // follows it, a number at the very end of the text and other forms
    // after one separator.
    " 7", "\n7", "\t7 ", " 7 8", " 78", " 7x", " 7.5", " 7-", " 0", " 07", " -7", " +7", " x", " ",
    "\n\n7", " 7\n", " 9999999999", " 5\xff", "\v3\f",
    // Up to nine digits after one separator are taken digit by digit.
    " 42", " 4096\n", " 123456789", " 999999999 1", " 1234567890", " 0000000007", " 000000007",
    " 2147483648", " -2147483649", " 99999999999999999999", " 12x", " 12.5", " 12-3",
    " -0", " -", " -x", " --5", " -+5", " -123456789", " -1234567890", " -999999999 2", "\n-5 6", " -5",
};

TEST(NumberReadersTest, ReadAsTheCLibraryDoes)
{
    for (const char* text : kNumberTexts) {
        SCOPED_TRACE(text);
        const char* start = text + std::strspn(text, " \t\n\r\v\f");
        char* end = nullptr;
        const long expectedLong = std::strtol(start, &end, 10);
        const bool longRead = end != start;
        const size_t longEnd = static_cast<size_t>(end - text);
        TextSource source;
        source.text = text;
        long value = 12345;
        EXPECT_EQ(ReadLong(&source, &value), longRead);
        EXPECT_EQ(source.pos, longRead ? longEnd : static_cast<size_t>(start - text));
        if (longRead) {
            EXPECT_EQ(value, expectedLong);
        }
        source.pos = 0;
        int small = 0;
        EXPECT_EQ(ReadInt(&source, &small), longRead);
        if (longRead) {
            EXPECT_EQ(small, static_cast<int>(static_cast<unsigned long>(expectedLong)));
        }

        const double expectedReal = std::strtod(start, &end);
        const bool realRead = end != start;
        source.pos = 0;
        double real = 12345;
        EXPECT_EQ(ReadReal(&source, &real), realRead);
        EXPECT_EQ(source.pos, realRead ? static_cast<size_t>(end - text) : static_cast<size_t>(start - text));
        if (!realRead) continue;
        if (std::isnan(expectedReal)) {
            EXPECT_TRUE(std::isnan(real));
            EXPECT_EQ(std::signbit(real), std::signbit(expectedReal));
        } else {
            EXPECT_EQ(std::memcmp(&real, &expectedReal, sizeof real), 0) << real << " " << expectedReal;
        }
    }
}

// The sink writes every field as the C library's printf would.
TEST(SinkPrintfTest, WritesAsPrintfDoes)
{
    const double reals[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.5, 1e-5, 0.0001, 0.00012345678, 123456.0,
                            1234567.0, 999999.5, 9.999995, 3.14159265358979, 1e100, -1.5e-300, 5e-324,
                            DBL_MAX, -DBL_MIN, 1e15, 123456789012.0, 4.9, 100.0, 1e6, 1e-4,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                            static_cast<double>(3.9f), static_cast<double>(0.1f)};
    for (double r : reals) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g %g\n", r, -r);
        TextSink sink;
        EXPECT_TRUE(SinkPrintf(&sink, "%g %g\n", r, -r));
        EXPECT_EQ(SinkFinish(&sink), expected);
    }
    const std::string longText(700, 'x');
    struct Case {
        int i;
        unsigned u;
        long l;
        char c;
        const char* s;
    } cases[] = {
        {0, 0, 0, 'a', ""},
        {-1, 1, -1, '\n', "GND;"},
        {INT_MIN, UINT_MAX, LONG_MIN, ' ', "with %d inside"},
        {INT_MAX, 4000000000u, LONG_MAX, '\t', longText.c_str()},
        {-128, 65536, 2147483647L, 'z', "1"},
    };
    for (const Case& c : cases) {
        std::vector<char> expected(1024);
        std::snprintf(expected.data(), expected.size(), "%d %u\t%ld%c%s|%d%%", c.i, c.u, c.l, c.c, c.s, c.i);
        TextSink sink;
        EXPECT_TRUE(SinkText(&sink, "kept "));
        EXPECT_TRUE(SinkPrintf(&sink, "%d %u\t%ld%c%s|%d%%", c.i, c.u, c.l, c.c, c.s, c.i));
        EXPECT_EQ(SinkFinish(&sink), std::string("kept ") + expected.data());
    }
}

// A word written on its own reads as the format would write it.
TEST(SinkPrintfTest, WordsAsTheirFormats)
{
    TextSink words, formatted;
    for (double value : {0.0, -2.5, 1e-7, 123456789.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(SinkWordReal(&words, ' ', value));
        SinkPrintf(&formatted, "%c%g", ' ', value);
    }
    EXPECT_EQ(SinkFinish(&words), SinkFinish(&formatted));
    words.failed = true;
    EXPECT_FALSE(SinkWordReal(&words, ' ', 1.0));
    EXPECT_EQ(SinkFinish(&words), SinkFinish(&formatted));
}

// The typed calls write what the formats they stand for write.
TEST(SinkPrintfTest, TypedCallsWriteAsTheirFormats)
{
    TextSink typed, formatted;
    EXPECT_TRUE(SinkInts(&typed, {0, -1, INT_MIN, INT_MAX, 17}));
    SinkPrintf(&formatted, "%d %d %d %d %d\n", 0, -1, INT_MIN, INT_MAX, 17);
    EXPECT_TRUE(SinkInts(&typed, {UINT32_MAX, 0x80000000u, 65535u}, '\0'));
    SinkPrintf(&formatted, "%u %u %u", UINT32_MAX, 0x80000000u, 65535u);
    EXPECT_TRUE(SinkInts(&typed, {42}, ' '));
    SinkPrintf(&formatted, "%d ", 42);
    EXPECT_TRUE(SinkText(&typed, "\n"));
    SinkPrintf(&formatted, "%s", "\n");
    // More digits than one gathered run holds.
    std::vector<long long> many;
    for (int i = 0; i < 40; ++i) many.push_back(i % 9 ? LLONG_MIN + i : i);
    const std::initializer_list<long long> wide = {many[0], many[1], many[2], many[3], many[4], many[5], many[6],
        many[7], many[8], many[9], many[10], many[11], many[12], many[13], many[14], many[15], many[16], many[17],
        many[18], many[19], many[20], many[21], many[22], many[23], many[24], many[25], many[26], many[27]};
    EXPECT_TRUE(SinkInts(&typed, wide));
    for (size_t i = 0; i < wide.size(); ++i) SinkText(&formatted, (std::to_string(many[i]) + (i + 1 < wide.size() ? " " : "\n")).c_str());
    EXPECT_EQ(SinkFinish(&typed), SinkFinish(&formatted));

    std::vector<int32_t> words = {5, -6, 7, 8, 9, 10, 11, 12, 13, 14, INT32_MIN, INT32_MAX, 15};
    words.resize(100, INT32_MIN);
    struct Row {
        int held, count;
    } rows[] = {{13, 13}, {3, 12}, {0, 2}, {13, 0}, {1, 1}, {100, 100}, {90, 100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.held * 100 + r.count);
        TextSink row, loop;
        EXPECT_TRUE(SinkWordRow(&row, r.held ? words.data() : nullptr, r.held, r.count));
        for (int i = 0; i < r.count; ++i) SinkPrintf(&loop, "%c%d", i % 10 == 0 ? '\n' : ' ', i < r.held ? words[i] : 0);
        EXPECT_EQ(SinkFinish(&row), SinkFinish(&loop));
    }

    // A chain of points against one line of two numbers per point, in
    // both line-end forms; a count short of the chain stops the row, and
    // a long chain outgrows the first room.
    std::vector<XYPair> chain(400);
    for (size_t i = 0; i < chain.size(); ++i) {
        const int32_t x = i % 3 == 0 ? INT32_MIN + static_cast<int32_t>(i) : static_cast<int32_t>(i * 7) - 50;
        chain[i] = {x, i % 5 == 0 ? INT32_MAX : -static_cast<int32_t>(i), i + 1 < chain.size() ? &chain[i + 1] : nullptr};
    }
    struct PointRow {
        size_t first;
        int count;
        int written;
    } pointRows[] = {{0, 0, 0}, {399, 1, 1}, {397, 3, 3}, {0, 2, 2}, {10, 5, 5}, {0, 400, 400}, {395, 9, 5}};
    for (const PointRow& r : pointRows) {
        for (const bool fileLineEnds : {false, true}) {
            SCOPED_TRACE(r.first * 1000 + static_cast<size_t>(r.count) * 10 + fileLineEnds);
            TextSink row, perPoint;
            row.fileLineEnds = perPoint.fileLineEnds = fileLineEnds;
            EXPECT_TRUE(SinkPointRow(&row, &chain[r.first], r.count));
            for (int i = 0; i < r.written; ++i) SinkInts(&perPoint, {chain[r.first + i].X, chain[r.first + i].Y});
            EXPECT_EQ(SinkFinish(&row), SinkFinish(&perPoint));
        }
    }

    const std::string longText(700, 'y');
    for (const std::string& text : {std::string(), std::string("R1"), std::string("with %d and spaces "), longText}) {
        TextSink counted, printed;
        EXPECT_TRUE(SinkCountedText(&counted, text.c_str(), text.size()));
        if (text.empty()) SinkPrintf(&printed, "0\n");
        else SinkPrintf(&printed, "%d %s\n", static_cast<int>(text.size()), text.c_str());
        EXPECT_EQ(SinkFinish(&counted), SinkFinish(&printed));
    }

    TextSink failed;
    failed.failed = true;
    EXPECT_FALSE(SinkInts(&failed, {1, 2}));
    EXPECT_FALSE(SinkText(&failed, "x"));
    EXPECT_FALSE(SinkWordRow(&failed, words.data(), 3, 3));
    EXPECT_FALSE(SinkCountedText(&failed, "ab", 2));
    EXPECT_FALSE(SinkPointRow(&failed, chain.data(), 2));
    EXPECT_EQ(SinkFinish(&failed), "");
}

// Numbers of every length and sign read as printf's decimals, the short
// ones the writer puts down itself included.
TEST(SinkPrintfTest, DecimalsOfEveryLengthAsPrintf)
{
    std::vector<long long> values = {LLONG_MIN, LLONG_MIN + 1, LLONG_MAX, INT_MIN, INT_MAX, 0};
    for (long long power = 1;; power *= 10) {
        for (long long v : {power - 1, power, power + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
        if (power > LLONG_MAX / 10) break;
    }
    for (long long v = -120; v <= 120; ++v) values.push_back(v);
    for (long long v : values) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%lld", v);
        char text[kDecimalRoom + 1];
        const char* end = PutDecimal(text, v);
        ASSERT_LE(end - text, static_cast<ptrdiff_t>(kDecimalRoom)) << v;
        EXPECT_EQ(std::string(text, static_cast<size_t>(end - text)), expected);
    }
}

// A sink of the file's own line ends writes what a sink of LF line ends
// writes after the text-mode translation, by every call and however its
// room grows: line ends of the calls and of their texts alike, at the
// start and end of a text and at the edge of the room.
TEST(SinkPrintfTest, FileLineEndsAreTheTranslatedText)
{
    const std::vector<int32_t> words = {1, -22, 333, INT32_MIN, INT32_MAX, 6, 7, 8, 9, 10, 11, 12};
    const std::string roomEdge(4093, 'r');
    auto writeAll = [&](TextSink* sink) {
        SinkPrintf(sink, "%d\n%s|%c%g\n", -7, "in\nside\n", '\n', 2.5);
        SinkInts(sink, {0, -1, INT_MIN, INT_MAX});
        SinkInts(sink, {12}, ' ');
        SinkWordRow(sink, words.data(), 11, 23);
        SinkWordReal(sink, '\n', -0.125);
        SinkWordReal(sink, ' ', 1e300);
        for (const char* text : {"", "\n", "a\nb", "\nlead", "trail\n", "\n\n", "no end", "cr\r\nlf"}) {
            SinkCountedText(sink, text, std::strlen(text));
            SinkText(sink, text);
        }
        SinkText(sink, roomEdge.c_str());
        SinkText(sink, "\n\n\n");
        SinkCountedText(sink, roomEdge.c_str(), roomEdge.size());
    };
    TextSink plain, file;
    file.fileLineEnds = true;
    writeAll(&plain);
    writeAll(&file);
    const std::string& text = SinkFinish(&plain);
    ASSERT_NE(text.find('\n'), std::string::npos);
    EXPECT_TRUE(SinkFinish(&file) == TextModeBytes(text));
    // Room made ahead holds nothing of the text.
    TextSink reserved;
    reserved.fileLineEnds = true;
    SinkReserve(&reserved, 1 << 20);
    writeAll(&reserved);
    EXPECT_TRUE(SinkFinish(&reserved) == TextModeBytes(text));
}

// A failed sink takes nothing more, and a conversion the sink does not
// write fails it rather than writing something else.
TEST(SinkPrintfTest, AFailedSinkTakesNothingMore)
{
    TextSink sink;
    sink.failed = true;
    EXPECT_FALSE(SinkPrintf(&sink, "%d\n", 5));
    EXPECT_EQ(SinkFinish(&sink), "");
    TextSink hex;
    EXPECT_FALSE(SinkPrintf(&hex, "%x\n", 5));
    EXPECT_TRUE(hex.failed);
    EXPECT_FALSE(SinkPrintf(&hex, "%d\n", 5));
}

}  // namespace
