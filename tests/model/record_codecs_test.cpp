// Library entries and devices through the file: write then read, the older
// layouts, and damaged images.
#include "model/record_codecs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/record_images.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Stores the value low byte first, as the images do: 0x340 becomes 40 03 00 00. A string that is
// too short grows with zero bytes, so this can also append.
void Put32(std::string& bytes, size_t at, int32_t v)
{
    if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}

std::string Int32(int32_t v)
{
    std::string s;
    Put32(s, 0, v);
    return s;
}

// Gives a test its own scratch directory, empty circuit lists and known version globals. Most
// tests build a record or raw bytes, put them in a file, read them back through the codec and
// check the result.
class RecordCodecsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = EnterScratchDir();
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // The readers choose a layout from these globals, not from the bytes, and the globals
        // outlive a test. Tests of older layouts overwrite them after this point and before they
        // read.
        DeviceLibVersion = 4.2f;
        UserLibVersion = 11;
        ReadFileVersion = 5.0f;
    }
    void TearDown() override
    {
        // A failed ASSERT leaves its test at once with the file still open, and some tests end
        // without closing. Slots still in use are closed here so the next test starts with none
        // taken.
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
    }

    // Returns an open file slot, which the caller closes or leaves to TearDown. It uses its own
    // file name, so a record written to out.bin stays as it was.
    int OpenBytes(const std::string& bytes)
    {
        WriteBytes("rec.bin", bytes);
        int ref = -1;
        EXPECT_EQ(FileOpen("rec.bin", &ref, kFileModeRead), 0);
        return ref;
    }

    // The result of the delete is not checked, since out.bin need not exist yet. A test can
    // therefore call this again for a second file.
    int Create()
    {
        FileDelete("out.bin");
        EXPECT_EQ(FileCreate("out.bin"), 0);
        int ref = -1;
        EXPECT_EQ(FileOpen("out.bin", &ref, kFileModeWrite), 0);
        return ref;
    }

    std::string dir;
};

// Builds an entry with pins, a pin table, texts, SimCode and extension data filled in, so one
// round trip covers these variable parts. Its blocks come from the heap because the caller hands
// the entry to FreeLibEntry.
ObjLib* SampleEntry()
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = 2;
    std::strcpy(e->Name, "2-In NAND");
    e->PinCount = 4;
    e->Pins = static_cast<PinRecord*>(std::calloc(4, sizeof(PinRecord)));
    // Pin 0 has no direction, so three of the four pins count as in use. PinsInUse is left at 0
    // here, and the round trip must come back with 3.
    const char dirs[] = {0, 'l', 'l', 'r'};
    for (int i = 0; i < 4; ++i) {
        e->Pins[i].X = i * 10;
        e->Pins[i].Direction = dirs[i];
        SetPinName(&e->Pins[i], i == 3 ? "OUT" : "");
    }
    e->PartsPerPackage = 4;
    // Word 0 belongs to no row. Rows of three pins follow: 1, 2, 3 as the first row, then one row
    // for each of the four parts, which makes 1 + 3 * 5 = 16 words.
    const int32_t table[] = {0, 1, 2, 3, 1, 2, 3, 4, 5, 6, 9, 10, 8, 12, 13, 11};
    e->PinTableCount = 16;
    e->PinTable = AllocInts(17);
    std::memcpy(e->PinTable, table, sizeof table);
    // The leading zero byte keeps offset 0 free to mean "no text". "74LS00" then starts at 1 and
    // "DIP14" at 8, the offsets set below; the block is 14 bytes long.
    const std::string block = std::string(1, '\0') + "74LS00" + '\0' + "DIP14" + '\0';
    e->Strings = static_cast<char*>(std::malloc(block.size()));
    std::memcpy(e->Strings, block.data(), block.size());
    e->StringsSize = static_cast<int32_t>(block.size());
    e->LabelText = 1;
    e->PackageText = 8;
    e->SimCodeCount = 2;
    e->SimCode = AllocInts(2);
    e->SimCode[0] = 9501;
    e->ExtRealCount = 1;
    e->ExtReals = static_cast<double*>(std::calloc(1, sizeof(double)));
    e->ExtReals[0] = 2.5;
    e->ExtTextCount = 2;
    e->ExtTexts = static_cast<char**>(std::calloc(2, sizeof(char*)));
    // Slot 0 stays null, so the test can tell a text that is absent from one that is empty.
    e->ExtTexts[1] = DuplicateText("extra");
    return e;
}

TEST_F(RecordCodecsTest, LibEntryWriteThenReadEquals)
{
    ObjLib* e = SampleEntry();
    int ref = Create();
    ASSERT_EQ(WriteLibRecord254(ref, e), 0);
    ASSERT_EQ(FileClose(ref), 0);
    ASSERT_EQ(FileOpen("out.bin", &ref, kFileModeRead), 0);
    ObjLib back{};
    ASSERT_EQ(ReadLibRecord254(ref, &back), 0);
    ObjLib next{};
    // Reaching the end of the file on the second read shows that the first one consumed exactly
    // the bytes that were written.
    EXPECT_EQ(ReadLibRecord254(ref, &next), kFileEndOfFile);
    EXPECT_STREQ(back.Name, "2-In NAND");
    EXPECT_EQ(back.PinCount, 4);
    EXPECT_EQ(back.PinsInUse, 3);
    EXPECT_STREQ(back.Pins[3].PinName, "OUT");
    EXPECT_EQ(back.Pins[3].Direction, 'r');
    ASSERT_EQ(back.PinTableCount, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back.PinTable[i], e->PinTable[i]);
    EXPECT_STREQ(LibEntryText(&back, back.LabelText), "74LS00");
    EXPECT_STREQ(LibEntryText(&back, back.PackageText), "DIP14");
    EXPECT_EQ(back.SimCode[0], 9501);
    EXPECT_DOUBLE_EQ(back.ExtReals[0], 2.5);
    EXPECT_EQ(back.ExtTexts[0], nullptr);
    EXPECT_STREQ(back.ExtTexts[1], "extra");
    // back and next live on the stack, so just the blocks they own are released. FreeLibEntry is
    // for the entry that was itself allocated.
    ClearLibEntry(&back);
    ClearLibEntry(&next);
    FreeLibEntry(e);
}

TEST_F(RecordCodecsTest, SinglePartTableGrowsToTwoRows)
{
    ObjLib* e = SampleEntry();
    e->PartsPerPackage = 1;
    // Cuts the table to word 0 and the first row of three.
    e->PinTableCount = 4;
    int ref = Create();
    ASSERT_EQ(WriteLibRecord254(ref, e), 0);
    FileClose(ref);
    FileOpen("out.bin", &ref, kFileModeRead);
    ObjLib back{};
    ASSERT_EQ(ReadLibRecord254(ref, &back), 0);
    // A row for the single part is added as a copy of the first: 1 + 3 * 2 = 7 words.
    ASSERT_EQ(back.PinTableCount, 7);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(back.PinTable[3 + i], back.PinTable[i]);
    // Index 7 lies one past the count. The table has a spare word there, and it must be zero.
    EXPECT_EQ(back.PinTable[7], 0);
    ClearLibEntry(&back);
    FreeLibEntry(e);
}

TEST_F(RecordCodecsTest, DeviceWriteThenReadEquals)
{
    ObjList d{};
    d.Kind = 205;
    d.X = 50, d.Y = 60, d.PartsPerPackage = 1;
    d.StateCount = 3;
    d.State = AllocInts(65);
    d.StateAlloc = 65;
    d.State[2] = 33;
    d.PinTableCount = 10;
    d.PinTable = AllocInts(11);
    // The last of the ten words in use, so a table that comes back one word short is noticed.
    d.PinTable[9] = 4;
    // The texts go by position: label first, designation second, Spice Data fifth. Null leaves a
    // text unset.
    SetDeviceStrings(&d, "10V", "M1", nullptr, nullptr, "%D %1", nullptr, nullptr, nullptr);
    d.ExtIntCount = 1;
    d.ExtInts = AllocInts(1);
    d.ExtInts[0] = -5;
    int ref = Create();
    ASSERT_EQ(WriteObjectRecord242(ref, &d), 0);
    FileClose(ref);
    FileOpen("out.bin", &ref, kFileModeRead);
    ObjList back{};
    ASSERT_EQ(ReadObjectRecord242(ref, &back), 0);
    EXPECT_EQ(back.X, 50);
    EXPECT_EQ(back.State[2], 33);
    // A multimeter keeps 21 words in use whatever its table holds.
    EXPECT_EQ(back.StateCount, 21);
    EXPECT_EQ(back.PinTable[9], 4);
    EXPECT_STREQ(GetLabelValue(&back), "10V");
    EXPECT_STREQ(DeviceText(&back, back.DesignationText), "M1");
    EXPECT_STREQ(DeviceText(&back, back.SpiceDataText), "%D %1");
    EXPECT_EQ(back.ExtInts[0], -5);
    ClearObject(&back);
    ClearObject(&d);
}

TEST_F(RecordCodecsTest, DamagedImagesAreRefused)
{
    ObjLib* e = SampleEntry();
    int ref = Create();
    ASSERT_EQ(WriteLibRecord254(ref, e), 0);
    FileClose(ref);
    FreeLibEntry(e);
    // The good image is kept whole; a case patches or cuts its own copy, so damage does not add up
    // from case to case.
    const std::string good = ReadBytes("out.bin");

    struct Damage {
        const char* what;
        size_t at;
        int32_t value;
    };
    // The offsets are those of PinCount, PinTableCount, SimCodeCount and ExtIntCount in the entry
    // image. The last case hits the word right behind the first pin image, which holds the length
    // of that pin's name. A table of 1 << 30 words would need 2^32 bytes, a size that wraps to 0
    // in 32 bits.
    const Damage cases[] = {
        {"negative pin count", 32, -1}, {"huge pin count", 32, 0x7fffffff},
        {"negative table", 148, -4}, {"huge table", 148, 1 << 30},
        {"huge SimCode", 198, 1 << 28}, {"negative extension", 226, -1},
        {"pin name length", kLibImageSize + kPinImageSize, 100000},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        Put32(bad, c.at, c.value);
        int r = OpenBytes(bad);
        ObjLib back{};
        EXPECT_EQ(ReadLibRecord254(r, &back), kFileDamaged);
        // Runs after a refused read too, so whatever was allocated before the reader stopped is
        // released.
        ClearLibEntry(&back);
        FileClose(r);
    }
    // The cuts fall inside the entry image, right behind it where the pins should start, inside
    // the first pin, and one byte before the end. A record that has begun must report damage, not
    // the normal end of file.
    for (size_t cut : {size_t(10), kLibImageSize, kLibImageSize + 3, good.size() - 1}) {
        SCOPED_TRACE(cut);
        int r = OpenBytes(good.substr(0, cut));
        ObjLib back{};
        EXPECT_EQ(ReadLibRecord254(r, &back), kFileDamaged);
        ClearLibEntry(&back);
        FileClose(r);
    }
    // A text offset past the block reads as no text.
    std::string offset = good;
    // Offset 92 is LabelText. The string block has 14 bytes, so 5000 points far outside it, yet
    // the rest of the entry is still read.
    Put32(offset, 92, 5000);
    int r = OpenBytes(offset);
    ObjLib back{};
    ASSERT_EQ(ReadLibRecord254(r, &back), 0);
    EXPECT_EQ(back.LabelText, 0);
    ClearLibEntry(&back);
}

// An old 1506-byte entry image with the fields at their old offsets.
std::string OldEntry(size_t layout, int kind, const char* name)
{
    std::string b(1506, '\0');
    Put32(b, 0, kind);
    std::memcpy(&b[12], name, std::strlen(name));
    // pin 1: x 10, y 0, name "IN", direction 'L'; pin 2: direction 'r'
    Put32(b, 28 + 16, 10);
    // Pins start at byte 28, 16 bytes apiece counting from pin 0, with the name at byte 8 of a pin
    // and the direction at byte 14.
    std::memcpy(&b[28 + 16 + 8], "IN", 2);
    b[28 + 16 + 14] = 'L';
    b[28 + 32 + 14] = 'r';
    Put32(b, 1068, 1);          // Source
    Put32(b, 1100, 0x340);      // Flags
    Put32(b, 1176, 0);          // pin row words 0..2
    Put32(b, 1180, 7);
    Put32(b, 1184, 8);
    std::memcpy(&b[1436], "RX", 2);
    b[1444] = 'R';
    Put32(b, 1450, 55);         // HelpTopic
    Put32(b, 1462, 1);          // PartsPerPackage
    // The image is filled at full length and then cut, so an older layout loses the fields behind
    // its end. At 1442 bytes HelpTopic at 1450 is gone; at 1104 bytes Flags at 1100 is the last
    // field left.
    b.resize(layout);
    return b;
}

TEST_F(RecordCodecsTest, OldLibraryLayouts)
{
    struct Case {
        float version;
        size_t layout;
        uint32_t flags;
        int helpTopic;
        char letter;
        const char* prefix;
        int tableWord4;
    };
    // HelpTopic at 1450 still fits in 1466 bytes but not in 1442. In the 1442 layout just the
    // first prefix byte counts. In the shortest one the stored 0x340 does not come through as the
    // flags, and with no pin row in the image the table holds zeros.
    const Case cases[] = {
        {4.0f, 1506, 0x340, 55, 'R', "RX", 7},
        {3.5f, 1466, 0x340, 55, 0, "RX", 7},  // no Spice Data: the letter goes
        {3.0f, 1442, 0x340, 0, 0, "R", 7},
        {0.0f, 1104, 0x1080, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        DeviceLibVersion = c.version;
        EXPECT_EQ(LibLayoutFor(0), static_cast<int>(c.layout));
        std::string bytes = OldEntry(c.layout, 219, "Resistor");
        if (c.layout == 1442 || c.layout == 1104) bytes[1437] = 'Q';
        int r = OpenBytes(bytes);
        ObjLib e{};
        ASSERT_EQ(ReadLibRecord(r, &e, 0), 0);
        FileClose(r);
        EXPECT_EQ(e.Kind, 219);
        EXPECT_STREQ(e.Name, "Resistor");
        // The old image has a fixed pin array: bytes 28 to 1067 hold 65 pins of 16 bytes. Two of
        // them have a direction and so count as in use.
        EXPECT_EQ(e.PinCount, 65);
        EXPECT_EQ(e.PinsInUse, 2);
        // The image stores a capital 'L'; reading turns it to lower case.
        EXPECT_EQ(e.Pins[1].Direction, 'l');
        EXPECT_STREQ(e.Pins[1].PinName, "IN");
        EXPECT_EQ(e.Flags, c.flags);
        EXPECT_EQ(e.HelpTopic, c.helpTopic);
        EXPECT_STREQ(e.Prefix, c.prefix);
        EXPECT_EQ(e.PartsPerPackage, 1);
        // Two pins in use give 1 + 2 * 2 = 5 words. The second row copies the first, so words 1
        // and 3 hold the same pin number.
        ASSERT_EQ(e.PinTableCount, 5);
        EXPECT_EQ(e.PinTable[1], c.tableWord4);
        EXPECT_EQ(e.PinTable[3], c.tableWord4);
        if (c.layout == 1506) {
            EXPECT_EQ(e.SpiceLetter, c.letter);
        }
        ClearLibEntry(&e);
    }
}

TEST_F(RecordCodecsTest, OldProbeEntryIsExcludedFromPcb)
{
    DeviceLibVersion = 0.0f;
    int r = OpenBytes(OldEntry(1104, 12, "Probe~"));
    ObjLib e{};
    ASSERT_EQ(ReadLibRecord(r, &e, 0), 0);
    // The image stores 0x340 as the resistor's does, but this entry must come back with 0x5000
    // where the resistor gets 0x1080. The flags of this layout therefore depend on which entry is
    // read.
    EXPECT_EQ(e.Flags, 0x1000u | 0x4000u);
    ClearLibEntry(&e);
}

TEST_F(RecordCodecsTest, UserLibVersionNineMovesDescriptionsToPackages)
{
    for (int version : {9, 11}) {
        SCOPED_TRACE(version);
        UserLibVersion = version;
        std::string bytes;
        // Version 9 reads the old 1506-byte image followed by its string block; version 11 reads
        // the current record, so the two need different bytes.
        if (version == 9) {
            bytes = OldEntry(1506, 94, "Macro");
            Put32(bytes, 1160, 1);  // DescriptionText
            Put32(bytes, 1172, 1);  // Strings slot
            // The string block follows the image as a length and its bytes. The explicit 6 is
            // needed because the literal starts with a zero byte and would otherwise give an empty
            // string.
            bytes += Int32(6) + std::string("\0DIP8\0", 6);
        } else {
            ObjLib* e = SampleEntry();
            e->DescriptionText = 1;
            e->LabelText = 0;
            int ref = Create();
            WriteLibRecord254(ref, e);
            FileClose(ref);
            FreeLibEntry(e);
            bytes = ReadBytes("out.bin");
        }
        int r = OpenBytes(bytes);
        ObjLib e{};
        // The last argument 1 selects the user library, so UserLibVersion decides how the bytes
        // are read.
        ASSERT_EQ(ReadLibRecord(r, &e, 1), 0);
        if (version == 9) {
            // The offset has moved to PackageText, and its old place is cleared so the text does
            // not show up twice.
            EXPECT_EQ(e.DescriptionText, 0);
            EXPECT_STREQ(LibEntryText(&e, e.PackageText), "DIP8");
        } else {
            EXPECT_STREQ(LibEntryText(&e, e.DescriptionText), "74LS00");
        }
        ClearLibEntry(&e);
        FileClose(r);
    }
}

// Kind, X and Y are set and the rest stays zero, so the state, pin row and texts are empty. As
// with the old entries, the cut to the layout comes last.
std::string OldDevice(size_t layout, int kind)
{
    std::string b(722, '\0');
    Put32(b, 0, kind);
    Put32(b, 8, 120);
    Put32(b, 12, 80);
    b.resize(layout);
    return b;
}

TEST_F(RecordCodecsTest, OldDeviceLayouts)
{
    // Held fixed while ReadFileVersion changes: the version of the circuit file, not that of the
    // library, picks the device layout.
    DeviceLibVersion = 3.0f;
    const struct {
        float version;
        size_t layout;
    } cases[] = {{4.0f, 722}, {3.5f, 680}, {3.3f, 658}, {3.0f, 324}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ReadFileVersion = c.version;
        EXPECT_EQ(DeviceLayoutFor(0), static_cast<int>(c.layout));
        int r = OpenBytes(OldDevice(c.layout, 2));
        ObjList d{};
        ASSERT_EQ(ReadObjectRecord(r, &d, 0, nullptr), 0);
        FileClose(r);
        EXPECT_EQ(d.X, 120);
        EXPECT_EQ(d.Y, 80);
        // Empty state and pin row: n = 1, a table of 3 ints.
        EXPECT_EQ(d.PinTableCount, 3);
        EXPECT_EQ(d.StateCount, 64);
        ClearObject(&d);
    }
}

TEST_F(RecordCodecsTest, OldMacroNamesAreRenamed)
{
    DeviceLibVersion = 3.0f;
    ReadFileVersion = 3.0f;
    std::string bytes = OldDevice(324, 94);
    // The name starts at byte 288 of this layout. Nine bytes are copied without a terminator,
    // which the zero fill supplies.
    std::memcpy(&bytes[288], "N MOSFET~", 9);
    int r = OpenBytes(bytes);
    ObjList d{};
    ASSERT_EQ(ReadObjectRecord(r, &d, 0, nullptr), 0);
    EXPECT_STREQ(d.Name, "N-MOSFET 3T~");
    ClearObject(&d);
}

TEST_F(RecordCodecsTest, OldSwitchGetsItsNewerLibraryName)
{
    DeviceLibVersion = 3.0f;
    ReadFileVersion = 3.5f;
    int r = OpenBytes(OldDevice(680, 5));
    ObjList d{};
    // The name is passed in and replaced in place, so the buffer needs room for the longer one:
    // "Logic Switch~" takes 14 bytes with its terminator.
    char name[16] = "Switch";
    ASSERT_EQ(ReadObjectRecord(r, &d, 0, name), 0);
    EXPECT_STREQ(name, "Logic Switch~");
    EXPECT_EQ(d.StateCount, 11);
    ClearObject(&d);
}

TEST_F(RecordCodecsTest, EndOfFileBeforeARecordIsTheNormalEnd)
{
    int r = OpenBytes("");
    ObjLib e{};
    EXPECT_EQ(ReadLibRecord(r, &e, 0), kFileEndOfFile);
    ObjList d{};
    EXPECT_EQ(ReadObjectRecord(r, &d, 0, nullptr), kFileEndOfFile);
    FileClose(r);
    // A hundred bytes are too few for a device image, so this is a record cut short and no longer
    // a clean end.
    r = OpenBytes(std::string(100, '\0'));
    EXPECT_EQ(ReadObjectRecord(r, &d, 0, nullptr), kFileDamaged);
    ClearObject(&d);
}

TEST_F(RecordCodecsTest, RelinkedContactKeepsItsNameAsDescription)
{
    ObjLib* entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    entry->Kind = 210;
    // The offsets set below follow from this layout: "RELAY" at 1, the Spice Data at 7 and "P=1"
    // at 23.
    const std::string block = std::string(1, '\0') + "RELAY" + '\0' + "*entry\nnew body" + '\0' + "P=1" + '\0';
    entry->Strings = static_cast<char*>(std::malloc(block.size()));
    std::memcpy(entry->Strings, block.data(), block.size());
    entry->StringsSize = static_cast<int32_t>(block.size());
    entry->LabelText = 1, entry->SpiceDataText = 7, entry->ParametersText = 23;
    entry->SpiceLetter = 'X';
    // The list holds the entry from here on. The test does not free it; FreeCircuitLists does so
    // in TearDown.
    LinkLibEntryLast(ObjLibHead, entry);

    ObjList d{};
    d.Kind = 210;
    d.Flags = kFlagLabelShown;
    SetDeviceStrings(&d, "K1", nullptr, nullptr, nullptr, "*mine\nold body", nullptr, nullptr, nullptr);
    d.LabelRect = Rect32{1, 2, 3, 4};
    RelinkObjectToLibrary(&d);
    EXPECT_EQ(d.Lib, entry);
    EXPECT_STREQ(GetLabelValue(&d), "RELAY");
    EXPECT_STREQ(DeviceText(&d, d.DescriptionText), "K1");
    // The first line stays the device's own, and the lines after it come from the library entry.
    EXPECT_STREQ(DeviceText(&d, d.SpiceDataText), "*mine\nnew body");
    EXPECT_STREQ(DeviceText(&d, d.ParametersText), "P=1");
    EXPECT_EQ(d.SpiceLetter, 'X');
    EXPECT_EQ(d.DescriptionRect.left, 1);
    EXPECT_EQ(d.DescriptionRect.bottom, 4);
    // The whole word is compared, so the label's shown flag must be gone as well as the
    // description's set. The rectangle moves along with the text.
    EXPECT_EQ(d.Flags, kFlagDescriptionShown);
    ClearObject(&d);
}

TEST_F(RecordCodecsTest, ExpandPinOrderTable)
{
    // Word 0 and one row for two pins: 1 + 2 = 3 words, with room for a spare one.
    int32_t count = 3;
    int32_t* table = AllocInts(4);
    table[1] = 5, table[2] = 6;
    int32_t allocated = 0;
    ASSERT_TRUE(ExpandPinOrderTable(&count, &table, &allocated, 2));
    EXPECT_EQ(count, 5);
    // The second row makes five words, and the spare zero word behind them brings the allocation
    // to six.
    EXPECT_EQ(allocated, 6);
    EXPECT_EQ(table[3], 5);
    EXPECT_EQ(table[4], 6);
    EXPECT_EQ(table[5], 0);
    std::free(table);
    count = 0;
    table = nullptr;
    // With no table and no pins the count is worked out as for one pin, 1 + 2 * 1 = 3. The
    // allocated size is optional and may be null.
    ASSERT_TRUE(ExpandPinOrderTable(&count, &table, nullptr, 0));
    EXPECT_EQ(count, 3);
    std::free(table);
}

}  // namespace
