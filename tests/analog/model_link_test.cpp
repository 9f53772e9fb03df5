// The linking file's pieces: pin lists in both forms, the rows read back
// into description, package, bus data and pin numbers, typed digits, the
// part scroll, library file names and the listing of library files.
#include "analog/model_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Pads the list with zeros to kLinkPinSlots, so comparing whole vectors also shows whether a parse
// cleared the slots after its last number. The list given must not be longer than the slots.
std::vector<int32_t> Numbers(std::initializer_list<int32_t> values)
{
    std::vector<int32_t> numbers(kLinkPinSlots, 0);
    size_t i = 0;
    for (const int32_t v : values) numbers[i++] = v;
    return numbers;
}

TEST(ModelLink, PinListsGroupedOrPlain)
{
    // pins is the number of pins per part. Six numbers at three pins make parts A and B; three
    // numbers make one part and need no letters. One-pin parts stay plain too, and a zero ends the
    // list, so {14, 1, 2, 0, 5} loses its 5. With bus true the leading blank is left out.
    struct Case {
        std::vector<int32_t> numbers;
        int pins;
        bool bus;
        const char* text;
    } cases[] = {
        {Numbers({1, 2, 3, 4, 5, 6}), 3, false, " (A:1,2,3)(B:4,5,6)\n"},
        {Numbers({1, 2, 3, 4, 5, 6}), 3, true, "(A:1,2,3)(B:4,5,6)\n"},
        {Numbers({1, 2, 3}), 3, false, " 1,2,3\n"},
        {Numbers({7, 8}), 1, false, " 7,8\n"},
        {Numbers({14, 1, 2, 0, 5}), 2, false, " 14,1,2\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, LinkPinListText(c.numbers.data(), c.pins, c.bus)) << c.text;
}

TEST(ModelLink, ARowGivesBackWhatTheCommentHolds)
{
    // The nines stand for an earlier part's pins. The same numbers and fields serve the later
    // calls too, so each row must clear what the one before it left, such as the package TO92.
    std::vector<int32_t> numbers = Numbers({9, 9, 9});
    LinkRowFields fields;
    ParseLinkRow("2N2222\tFile:Bjts.lib\t*Small NPN pkg:TO92 [D0](A:1,2,3)(B:4,5,6)", 3, numbers.data(), &fields);
    EXPECT_EQ("Small NPN", fields.description);
    EXPECT_EQ("TO92", fields.package);
    EXPECT_EQ("D0", fields.busData);
    EXPECT_EQ(Numbers({1, 2, 3, 4, 5, 6}), numbers);

    ParseLinkRow("1N4148\tDIODE\t* Fast", 2, numbers.data(), &fields);
    EXPECT_EQ("Fast", fields.description);
    EXPECT_EQ("", fields.package);
    EXPECT_EQ(Numbers({}), numbers);

    // Part Z is the 26th, so at 100 pins each its first number would belong at slot 2500.
    ParseLinkRow("U1\tSUB2\t*Big pkg:P (Z:5,6)", 100, numbers.data(), &fields);
    EXPECT_EQ(Numbers({}), numbers) << "a part past the slots ends the reading";
    ParseLinkRow("U1\tSUB2\t*Big pkg:P 1,0,3", 3, numbers.data(), &fields);
    EXPECT_EQ(Numbers({1}), numbers) << "a number below 1 ends the reading";
}

TEST(ModelLink, ASixtyFourPinLinkRoundTrips)
{
    std::vector<int32_t> numbers(kLinkPinSlots, 0);
    // Counting down from 128 makes each slot's number differ from its position plus one in nearly
    // every place, so a shifted or reordered part shows. Part A starts 128,127 and part B starts
    // at 64.
    for (int i = 0; i < 128; ++i) numbers[i] = 128 - i;
    const std::string comment = LinkCommentText(" Wide bus ", "PGA128", "D0", numbers.data(), 64);
    ASSERT_EQ(0u, comment.find("Wide bus pkg:PGA128 [D0](A:128,127,")) << comment;
    // Filled with 7 so that a slot the parse leaves unwritten fails the comparison with the zeros
    // in numbers.
    std::vector<int32_t> back(kLinkPinSlots, 7);
    LinkRowFields fields;
    ParseLinkRow("WIDE\tSUB64\t*" + comment, 64, back.data(), &fields);
    EXPECT_EQ(numbers, back);
    EXPECT_EQ("Wide bus", fields.description);
    EXPECT_EQ("PGA128", fields.package);
    EXPECT_EQ("D0", fields.busData);
}

TEST(ModelLink, TypedDigitsMoveLeft)
{
    int number = 0;
    std::vector<int> shown;
    // Three digits are kept: typing 4 after 123 gives 1234, and the leading 1 drops out to leave
    // 234.
    for (const int digit : {1, 2, 3, 4}) shown.push_back(number = TypeLinkDigit(number, digit));
    EXPECT_EQ((std::vector<int>{1, 12, 123, 234}), shown);
    EXPECT_EQ(72, TypeLinkDigit(7, 2));
}

TEST(ModelLink, TheNextPartOnlyAfterACompleteOne)
{
    std::vector<int32_t> numbers = Numbers({1, 2});
    // The third pin of part A is still 0, so the part is incomplete until the next line fills it.
    EXPECT_FALSE(CanShowNextLinkPart(0, numbers.data(), 3));
    numbers[2] = 3;
    EXPECT_TRUE(CanShowNextLinkPart(0, numbers.data(), 3));
    EXPECT_FALSE(CanShowNextLinkPart(1, numbers.data(), 3)) << "part C waits for part B";
    EXPECT_FALSE(CanShowNextLinkPart(0, numbers.data(), 0));
    std::vector<int32_t> full(kLinkPinSlots, 1);
    EXPECT_FALSE(CanShowNextLinkPart(0, full.data(), 1024)) << "the next part would pass the slots";
    EXPECT_FALSE(CanShowNextLinkPart(25, full.data(), 1)) << "no letter after Z";
}

TEST(ModelLink, LibraryFileNames)
{
    // Either kind of slash ends the folder, and the name gets one capital with the rest in lower
    // case.
    EXPECT_EQ("Bjts.lib", LinkFileName("C:\\FQ\\MODELS\\BJTS.LIB"));
    EXPECT_EQ("Opamps.lib", LinkFileName("/models/opAmps.Lib"));
}

// Lists library bytes under a model type filter or a family letter; the tests set one and leave
// the other as "" or 0.
std::vector<std::string> Listed(const std::string& bytes, const std::string& filter, char letter)
{
    LibraryText text;
    ReadLibraryText(bytes, &text);
    LinkListing listing;
    ListLinkEntries(text, filter, letter, &listing);
    std::vector<std::string> rows;
    for (const LinkRow& row : listing.rows) rows.push_back(row.text);
    return rows;
}

TEST(ModelLink, LinkingFilesShowNamesWithoutTheirLetter)
{
    // One Q is taken off QQ2N2222, leaving Q2N2222, and DD1 is of another letter. The comment line
    // directly above the entry becomes the third field, while the heading line before it is left
    // out.
    const std::string file =
        "* Q2N2222 linking file\n"
        "*Small NPN pkg:TO92 1,2,3\n"
        ".PARAM QQ2N2222 File:Bjts.lib\n"
        ".PARAM DD1 File:Diodes.lib\n";
    EXPECT_EQ((std::vector<std::string>{"Q2N2222\tFile:Bjts.lib\t*Small NPN pkg:TO92 1,2,3"}),
              Listed(file, "", 'Q'));
}

TEST(ModelLink, TheModelTypeFilter)
{
    // XFOUR counts as SUB4 because its fourth node stands on the continuation line and PARAMS:
    // ends the count. XINNER lies inside it and is skipped. AP and ODD appear under each of the
    // three filters, and D1 answers to ZENER though its row says DIODE.
    const std::string file =
        ".SUBCKT XTHREE 1 2 3\n"
        ".ENDS\n"
        ".SUBCKT XFOUR 1 2 3\n"
        "+ 4 PARAMS: G=1\n"
        ".SUBCKT XINNER 1\n"
        ".ENDS\n"
        ".ENDS XFOUR\n"
        ".SUBCKT XNAMED IN OUT VCC VEE\n"
        ".ENDS\n"
        ".PARAM AP\n"
        ".MODEL QA NPN(BF=100)\n"
        ".MODEL ODD LTRA\n"
        ".MODEL SW1 CSW\n"
        ".MODEL D1 D\n";
    EXPECT_EQ((std::vector<std::string>{"XFOUR\tSUB4", "XNAMED\tSUB4", "AP\tPARAM", "ODD\tLTRA"}),
              Listed(file, "SUB4", 0));
    EXPECT_EQ((std::vector<std::string>{"AP\tPARAM", "ODD\tLTRA", "SW1\tCSW"}), Listed(file, "CSW", 0));
    EXPECT_EQ((std::vector<std::string>{"AP\tPARAM", "ODD\tLTRA", "D1\tDIODE"}), Listed(file, "ZENER", 0));
}

}  // namespace
