// Package pin numbers part by part: the rows the pin data dialog lists,
// storing them back, the entry's defaults and the one-row edit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/pin_numbers.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

// Gives the tests one placed device with three named pins and a hand-made pin table. Slot 0 is
// unused, slots 1 to 3 are the numbers in use, and pin i of part p is at 3 * p + i, so part 2
// fills slots 7 to 9. Tests read rows from a part's group, store them back or copy the group into
// the slots in use.
class PinNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* entry = AddTestLibEntry(1, "Gate", 3);
        SetPinName(&entry->Pins[1], "A");
        SetPinName(&entry->Pins[2], "B");
        SetPinName(&entry->Pins[3], "Y");
        device = PlaceLast(entry);
        // Own numbers 1 to 3, then two parts of three.
        std::free(device->PinTable);
        // One unused slot, three in use and two parts of three make 10; the count must agree with
        // the allocation.
        device->PinTableCount = 10;
        device->PinTable = AllocInts(10);
        const int numbers[10] = {0, 1, 2, 3, 1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 10; ++i) device->PinTable[i] = numbers[i];
    }
    void TearDown() override { FreeCircuitLists(); }
    ObjList* device = nullptr;
};

TEST_F(PinNumbersTest, RowsOfEachPart)
{
    EXPECT_EQ((std::vector<std::string>{"   A           \t1", "   B           \t2", "   Y           \t3"}),
              FillPinList(device, 1));
    EXPECT_EQ((std::vector<std::string>{"   A           \t4", "   B           \t5", "   Y           \t6"}),
              FillPinList(device, 2));
    EXPECT_EQ(FillPinList(device, 1), FillPinList(device, 0)) << "below 1 is the first group";
}

TEST_F(PinNumbersTest, StoreAndUseAPart)
{
    std::vector<std::string> rows = FillPinList(device, 2);
    rows[1] = WithPinNumber(rows[1], " 14 ");
    // A row without a tab has no number, so pin Y of part 2 is stored as 0.
    rows[2] = "   Y without a tab";
    EXPECT_TRUE(StorePinList(device, 2, rows));
    EXPECT_EQ(4, device->PinTable[7]);
    EXPECT_EQ(14, device->PinTable[8]);
    EXPECT_EQ(0, device->PinTable[9]) << "no number reads as 0";
    // The result reports whether a number changed, not whether the rows could be stored.
    EXPECT_FALSE(StorePinList(device, 2, rows)) << "nothing changes the second time";
    // Copies slots 7 to 9 over slots 1 to 3; the part groups themselves stay as they are.
    UsePartPins(device, 2);
    EXPECT_EQ(4, device->PinTable[1]);
    EXPECT_EQ(14, device->PinTable[2]);
    EXPECT_EQ(0, device->PinTable[3]);
    EXPECT_EQ(1, device->PinTable[4]) << "part 1 keeps its numbers";
}

TEST_F(PinNumbersTest, DefaultsComeFromTheEntry)
{
    // Changes the number of pin B in part 1 on the device, so its table is no longer the one SetUp
    // made.
    device->PinTable[5] = 40;
    const std::vector<std::string> rows = DefaultPinList(device);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("   A           \t1", rows[0]);
}

TEST_F(PinNumbersTest, OneRowEdit)
{
    std::string name, number;
    ASSERT_TRUE(SplitPinRow("   CLK         \t12", &name, &number));
    EXPECT_EQ("CLK", name);
    EXPECT_EQ("12", number);
    // An empty name is reported as "none"; a row with no tab is refused.
    ASSERT_TRUE(SplitPinRow("\t7", &name, &number));
    EXPECT_EQ("none", name);
    EXPECT_FALSE(SplitPinRow("no tab", &name, &number));
    // The text after the tab is replaced by the number right-aligned to three places, so the old "
    // 12" leaves nothing behind.
    EXPECT_EQ("   CLK         \t  9", WithPinNumber("   CLK         \t  12", "9"));
    EXPECT_EQ("no tab", WithPinNumber("no tab", "9"));
    int n = 0;
    EXPECT_TRUE(ReadPinNumber(" 42 ", &n));
    EXPECT_EQ(42, n);
    // The whole text must be a positive number: trailing letters are refused, and so are six
    // digits.
    for (const char* bad : {"", "0", "-1", "4x", "123456"}) EXPECT_FALSE(ReadPinNumber(bad, &n)) << bad;
}

}  // namespace
