// Refreshing placed devices from their library entries after a load.
#include "model/load_repairs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/support/scripted_seam.h"

namespace {

class LoadRepairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
    }
    void TearDown() override { FreeCircuitLists(); }

    // Builds an entry by hand and links it last, so entries stand in the library in the order they
    // are added. Its memory comes from the heap because the entry outlives this call in the list.
    // Pin 0 is not a connection; pins 1 and 2 are.
    ObjLib* AddEntry(int kind, const char* name, int parts, const char* spice, char letter) {
        ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        e->Kind = kind;
        CopyString(e->Name, name);
        e->PinCount = 3;
        e->Pins = static_cast<PinRecord*>(std::calloc(3, sizeof(PinRecord)));
        for (int i = 0; i < 3; ++i) {
            SetPinName(&e->Pins[i], "");
            e->Pins[i].Direction = i ? 'l' : 0;
        }
        // Row 0 holds the default pins, then two pins per part.
        e->PinTableCount = 2 * (parts + 1) + 1;
        e->PinTable = AllocInts(e->PinTableCount + 1);
        e->PinTableAlloc = e->PinTableCount + 1;
        // Each word holds 100 plus its own index, so a word copied into a device tells where it
        // came from. With four parts the count is 2 * 5 + 1 = 11, and the words run up to 110.
        for (int i = 1; i < e->PinTableCount; ++i) e->PinTable[i] = 100 + i;
        e->PartsPerPackage = parts;
        e->SpiceLetter = letter;
        e->Flags = kFlagAnalog | kFlagSelected;
        // The block opens with a zero byte, so offset 0 reads as an empty text and the SPICE text
        // starts at offset 1. "QMODEL" makes a block of 1 + 6 + 1 = 8 bytes.
        const std::string block = std::string(1, '\0') + spice + '\0';
        e->Strings = static_cast<char*>(std::malloc(block.size()));
        std::memcpy(e->Strings, block.data(), block.size());
        e->StringsSize = static_cast<int32_t>(block.size());
        e->SpiceDataText = 1;
        LinkLibEntryLast(ObjLibHead, e);
        return e;
    }
};

TEST_F(LoadRepairsTest, PackagesAndPartsAreNumberedPerEntry) {
    // Numbering goes entry by entry in library order: Quad comes first and takes package 1,
    // although s heads the device list. Single then opens package 2 at part 1, even though Quad's
    // fourth part is still free.
    ObjLib* quad = AddEntry(20, "Quad", 4, "QMODEL", 'X');
    ObjLib* single = AddEntry(21, "Single", 2, "SMODEL", 'Y');
    ObjList* a = NewObject(quad, 0, 0, 0);
    ObjList* b = NewObject(quad, 0, 0, 0);
    ObjList* c = NewObject(quad, 0, 0, 0);
    ObjList* s = NewObject(single, 0, 0, 0);
    RefreshPlacedFromLibrary();
    // List order is s, c, b, a (each new device goes first).
    struct Expect {
        ObjList* device;
        int package, part;
    } cases[] = {{c, 1, 1}, {b, 1, 2}, {a, 1, 3}, {s, 2, 1}};
    for (const Expect& e : cases) {
        EXPECT_EQ(e.package, e.device->PackageNumber);
        EXPECT_EQ(e.part, e.device->PartNumber);
        EXPECT_TRUE(e.device->Flags & kFlagAnalog);
    }
    // Part 2 of a two-pin symbol takes table words 5 and 6.
    EXPECT_EQ(105, b->PinTable[1]);
    EXPECT_EQ(106, b->PinTable[2]);
    EXPECT_EQ(0, b->PinTable[0]);
    EXPECT_EQ(0, b->PinTable[b->PinTableCount]);
}

TEST_F(LoadRepairsTest, SpiceDataOfUDevicesIsAlwaysTheEntrys) {
    struct Case {
        char letter;
        const char* expected;
        char expectedLetter;
    } cases[] = {{'U', "LIBMODEL", 'M'}, {'Q', "OWN", 'Q'}};
    for (const Case& c : cases) {
        // Fresh lists leave each case with one entry and one device.
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* e = AddEntry(208, "Part", 1, "LIBMODEL", 'M');
        ObjList* d = NewObject(e, 0, 0, 0);
        // The device's own text must be in place before the refresh, which replaces it for letter
        // U, together with the letter, and keeps both for Q.
        SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, "OWN", nullptr, nullptr, nullptr);
        d->SpiceLetter = c.letter;
        RefreshPlacedFromLibrary();
        EXPECT_STREQ(c.expected, DeviceText(d, d->SpiceDataText));
        EXPECT_EQ(c.expectedLetter, d->SpiceLetter);
    }
}

}  // namespace
