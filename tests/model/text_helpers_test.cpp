/*
 * Checks the text helpers with tables of input and expected result, plus direct calls for null
 * input and fixed buffers. The trimming and upper-casing helpers change text in place, so they get
 * writable arrays and not literals.
 */
#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TrimCase {
    const char* in;
    const char* out;
};

TEST(TrimSpaces, RemovesEveryKindOfWhiteSpaceAtBothEnds)
{
    const TrimCase cases[] = {
        {"  abc  ", "abc"}, {"\t\r\n\v\fab c\f\v\n\r\t", "ab c"}, {"", ""}, {"   ", ""}, {"x", "x"}, {"a  b", "a  b"},
    };
    for (const TrimCase& c : cases) {
        // Holds the longest row, 14 characters and the terminator; a longer row needs a larger
        // array because strcpy does not check.
        char text[32];
        std::strcpy(text, c.in);
        TrimSpaces(text);
        EXPECT_STREQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(TrimLimit, TrimsThenCuts)
{
    EXPECT_EQ(TrimLimit(nullptr, 5), nullptr);
    char text[] = "  abcdef  ";
    EXPECT_STREQ(TrimLimit(text, 3), "abc");
    char shorter[] = " ab ";
    EXPECT_STREQ(TrimLimit(shorter, 3), "ab");
}

TEST(StrUpper, UpperCasesInPlace)
{
    char text[] = "c:\\Circuits\\amp.ckt";
    StrUpper(text);
    EXPECT_STREQ(text, "C:\\CIRCUITS\\AMP.CKT");
}

// expected is 1 for a match and 0 for a difference, unlike strcmp. A count of 0 or less matches,
// and so do equal texts shorter than n.
struct CompareCase {
    const char* a;
    const char* b;
    int n;
    int expected;
};

TEST(StrNICmp, ComparesExactlyNCharactersIgnoringCase)
{
    const CompareCase cases[] = {
        {"abc", "ABD", 2, 1}, {"abc", "abd", 3, 0}, {"abc", "xyz", 0, 1}, {"abc", "xyz", -3, 1},
        {"Meg", "MEG", 3, 1}, {"ab", "abc", 3, 0},  {"ab", "ab", 5, 1},
    };
    for (const CompareCase& c : cases) EXPECT_EQ(StrNICmp(c.a, c.b, c.n), c.expected) << c.a << " " << c.b << " " << c.n;
}

// expected is the index of the first hit, or -1. In "1pkg pkg" the hit at 1 follows a digit, so
// the result is 5.
struct WordCase {
    const char* word;
    const char* text;
    int expected;
};

TEST(FindWord, FindsWordsNotPrecededByALetterOrDigit)
{
    const WordCase cases[] = {
        {"pkg", "type:3 pkg:DIP8", 7}, {"pkg", "xpkg:DIP8", -1}, {"pkg", "pkgx", 0},      {"PKG", "a pkg:", 2},
        {"pkg", "1pkg pkg", 5},        {"pkg", "", -1},          {"alias", "_alias:", 1}, {"type", "type", 0},
    };
    for (const WordCase& c : cases) EXPECT_EQ(FindWord(c.word, c.text), c.expected) << c.word << " in " << c.text;
    EXPECT_EQ(FindWord(nullptr, "abc"), -1);
    EXPECT_EQ(FindWord("abc", nullptr), -1);
}

TEST(CopyString, CutsToTheBufferAndTerminates)
{
    char small[4];
    EXPECT_EQ(CopyString(small, "abcdef"), 3u);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(CopyString(small, nullptr), 0u);
    EXPECT_STREQ(small, "");
    char buffer[8] = "ab";
    // The result is the whole length: 2 characters kept, 5 added, and the eighth byte left for the
    // terminator.
    EXPECT_EQ(AppendString(buffer, "cdefghij"), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
}

}  // namespace
