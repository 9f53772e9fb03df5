// Loading DEVICE.LIB and USER.LIB: the library the build ships, a missing
// user library, user entries, and damaged copies.
#include "model/library_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

const std::string kDist = FQ_TEST_DIST_DIR;

// Returns the four bytes of v with the lowest byte first, the order the library files use, so
// Int32(11) is 0B 00 00 00 and Int32(-7) is F9 FF FF FF. The cast to unsigned keeps the shift from
// dragging the sign along.
std::string Int32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
}

// Each test starts with its own copy of the shipped DEVICE.LIB and no USER.LIB; a test that wants
// a user library writes one before calling Load(). The damage is done to these copies, so the
// shipped file stays as it is.
class LibraryFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        // Any address that is not null will do here: ReadLibraries refuses to load without a main
        // window.
        MainWindowUi = &frame;
        shipped = ReadBytes(kDist + "/DEVICE.LIB");
        ASSERT_GT(shipped.size(), 100u);
        WriteBytes("DEVICE.LIB", shipped);
        std::strcpy(DeviceLib.path, "DEVICE.LIB");
        std::strcpy(UserLib.path, "USER.LIB");
    }
    void TearDown() override
    {
        // Closes every reference number still open, so a test that stopped halfway leaves no file
        // behind for the next one.
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        FreeCircuitLists();
        MainWindowUi = nullptr;
    }

    // Walks the ring from the entry after the head until it meets the head again, so an empty
    // library gives an empty vector. The entries belong to the list and a further Load() replaces
    // them, so fetch the pointers anew after each load.
    std::vector<ObjLib*> Entries() const
    {
        std::vector<ObjLib*> list;
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) list.push_back(e);
        return list;
    }
    ObjLib* Find(const char* name) const
    {
        for (ObjLib* e : Entries())
            if (std::strcmp(e->Name, name) == 0) return e;
        return nullptr;
    }
    // Null means success; otherwise the result is the text of the error.
    const char* Load() { return ReadLibraries(7, &DeviceLib, &UserLib, ObjLibHead); }

    int frame = 0;
    ScriptedSeam* seam = nullptr;
    std::string dir;
    std::string shipped;
    FileRecord DeviceLib{};
    FileRecord UserLib{};
};

TEST_F(LibraryFilesTest, ShippedLibraryLoadsWithSourcesByName)
{
    // With both libraries in place nothing has to be asked, which is why no message box may turn
    // up below.
    WriteBytes("USER.LIB", ReadBytes(kDist + "/USER.LIB"));
    ASSERT_EQ(Load(), nullptr);
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    struct Expected {
        const char* name;
        int kind;
        int source;
    };
    const Expected expected[] = {
        {"Ground", 168, 1}, {"+V", 167, 1}, {"Resistor", 219, 1}, {"Capacitor", 219, 1},
        {"V Source", 219, 1}, {"Diode", 219, 1}, {"Logic Switch", 5, 1}, {"Logic Display", 6, 1},
        {"2-In NAND", 2, 1}, {"SCOPE", 12, 1}, {"Ground-", 168, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ObjLib* entry = Find(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Kind, e.kind);
        EXPECT_EQ(entry->Source, e.source);
    }
    // Every entry has a symbol; a name ending in '-' marks the hidden ones.
    const std::vector<ObjLib*> list = Entries();
    ASSERT_GT(list.size(), std::size(expected) - 1);
    for (ObjLib* entry : list) {
        SCOPED_TRACE(entry->Name);
        EXPECT_NE(entry->Primitives, nullptr);
        const size_t length = std::strlen(entry->Name);
        // The length is tested first because an empty name has no last character to look at; such
        // an entry counts as a visible one, with source 1.
        EXPECT_EQ(entry->Source, length && entry->Name[length - 1] == '-' ? 0 : 1);
    }
    EXPECT_STREQ(LibEntryText(Find("Ground"), Find("Ground")->BusDataText), "GND;");
    EXPECT_STREQ(LibEntryText(Find("+V"), Find("+V")->BusDataText), "VCC;");
    ObjLib* nand = Find("2-In NAND");
    EXPECT_EQ(nand->PartsPerPackage, 4);
    // Three pins per part make 3 * (4 + 1) + 1 = 16 words: word 0, a row of default pins and four
    // part rows. Pin k of part p is word 3 * p + k, so pin 3 of part 3 is word 12.
    EXPECT_EQ(nand->PinTableCount, 16);
    EXPECT_EQ(nand->PinTable[3 * 3 + 3], 8);  // part 3's output is pin 8
    EXPECT_EQ(PinLengthX, 10);
    EXPECT_EQ(JunctionSizeY, 2);
    EXPECT_EQ(UserLibVersion, 11);
    EXPECT_GT(DeviceLibVersion, 4.011f);

    // A device placed from the shipped entry carries its texts.
    ObjList* r = NewObject(Find("Resistor"), 0, 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(GetLabelValue(r), "1k");
    EXPECT_EQ(r->SpiceLetter, 'R');
}

TEST_F(LibraryFilesTest, MissingUserLibraryIsNoError)
{
    seam->messageAnswers = {kUiIdNo};
    ASSERT_EQ(Load(), nullptr);
    EXPECT_NE(Find("Resistor"), nullptr);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "File Error");
    EXPECT_EQ(boxes[0].text, "Could not find 'USER.LIB'.\rWould you like to look for it?");
    // The caption is given back to the program name.
    const auto captions = seam->CallsOf(SeamCall::kCaption);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, "FerrousQuill");
}

TEST_F(LibraryFilesTest, MissingDeviceLibraryCanBeLookedFor)
{
    FileDelete("DEVICE.LIB");
    WriteBytes("found.lib", shipped);
    // The answers are used in order: Yes to looking for DEVICE.LIB, then No for the missing
    // USER.LIB.
    seam->messageAnswers = {kUiIdYes, kUiIdNo};
    seam->fileAnswers = {"found.lib"};
    ASSERT_EQ(Load(), nullptr);
    EXPECT_NE(Find("Resistor"), nullptr);
    // The stored path may have a folder in front, so only the file name is looked for.
    EXPECT_NE(std::string(DeviceLib.path).find("found.lib"), std::string::npos);
    const auto dialogs = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "Open Device Library File");
    EXPECT_EQ(dialogs[0].fileFlags, kOfnOpenFlags);
    EXPECT_EQ(dialogs[0].filter, "Library (*.lib)|*.lib|");

    // Declining to look for the device library is an error, while declining for the user library
    // is not.
    seam->messageAnswers = {kUiIdNo};
    std::strcpy(DeviceLib.path, "nowhere.lib");
    EXPECT_STREQ(Load(), "Can not open the\rDEVICE library file.");
}

TEST_F(LibraryFilesTest, NoMainWindowNoLibraries)
{
    MainWindowUi = nullptr;
    EXPECT_STREQ(Load(), "Can not get main menu");
}

TEST_F(LibraryFilesTest, DamagedDeviceLibraryIsRefusedWithoutHalfEntries)
{
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string counts = shipped;
    // The first entry's pin count (after magic, version and header).
    const size_t firstEntry = 24 + 4 + 24;
    // The count lies at byte 52 + 32 = 84. A negative one has to be refused before it sizes or
    // bounds anything.
    counts.replace(firstEntry + 32, 4, Int32(-7));
    std::string table = shipped;
    // At four bytes a word this count would ask for 2^32 bytes, which is 0 in a 32-bit size, so
    // the multiplication alone cannot be relied on to show the damage.
    table.replace(firstEntry + 148, 4, Int32(0x40000000));
    // Byte 60 is 8 bytes into the first entry, so magic, version and header are still good. The
    // bytes after it come from a formula and are the same on every run.
    std::string garbage = shipped.substr(0, 60);
    for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<char>((i * 7919) >> 3));
    // The wrong magic is 24 characters long like the real one, so it fails by its contents and not
    // by its length.
    const Damage cases[] = {
        {"truncated in an entry", shipped.substr(0, shipped.size() - 30)},
        {"truncated in the first record", shipped.substr(0, firstEntry + 100)},
        {"pin count negative", counts},
        {"table count huge", table},
        {"garbage after the header", garbage},
        {"wrong magic", "NOT A LIBRARY AT ALL, NO"},
        {"empty", ""},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("DEVICE.LIB", c.bytes);
        seam->messageAnswers = {kUiIdNo};
        const char* error = Load();
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, "Invalid DEVICE library file.");
        // Whatever was read before the damage is whole.
        for (ObjLib* e : Entries()) EXPECT_NE(e->Primitives, nullptr);
    }
}

// A USER.LIB with one symbol entry and one macro entry.
std::string UserLibWith(int bodyDevices, int wires)
{
    // The header takes 4 + 4 + 22 = 30 bytes: version, entry count, magic. Each entry is then a
    // link word followed by its body.
    const std::string headerBytes = Int32(11) + Int32(2) + "FerrousQuill UserLib32";
    std::string out = headerBytes;
    for (int n = 0; n < 2; ++n) {
        ObjLib e{};
        e.Kind = 94;
        std::snprintf(e.Name, sizeof e.Name, "Macro%d", n);
        e.PinCount = 1;
        PinRecord pin{};
        char empty[] = "";
        pin.PinName = empty;
        e.Pins = &pin;
        // Starting from an empty file keeps the first entry's bytes out of the second one's body.
        WriteBytes("entry.bin", "");
        int ref = -1;
        FileOpen("entry.bin", &ref, kFileModeWrite);
        WriteLibRecord254(ref, &e);
        SymbolPrimitive line{};
        WritePrimitiveChain(ref, &line);
        // The counts are bare numbers: one device record and no wire follow, whatever they say.
        // The first entry has one device and no wires, which makes it a symbol.
        const int devices = n == 0 ? 1 : bodyDevices;
        WriteInt32(ref, devices);
        ObjList d{};
        d.Kind = 94;
        FileWrite(ref, 15, "Macro          ");
        WriteObjectRecord242(ref, &d);
        WriteInt32(ref, n == 0 ? 0 : wires);
        FileClose(ref);
        const std::string body = ReadBytes("entry.bin");
        const size_t at = out.size();
        // The link is the file offset of the next entry, and 0 ends the chain. The first entry
        // starts at 30, so with a body of 500 bytes its link would be 30 + 4 + 500 = 534.
        const int32_t next = n == 0 ? static_cast<int32_t>(at + 4 + body.size()) : 0;
        out += Int32(next) + body;
    }
    return out;
}

TEST_F(LibraryFilesTest, UserEntriesAreSymbolsOrMacros)
{
    // Either sign alone makes a macro: wires beside a single device, or several devices without a
    // wire.
    for (const auto& c : {std::pair<int, int>{1, 2}, {3, 0}}) {
        WriteBytes("USER.LIB", UserLibWith(c.first, c.second));
        ASSERT_EQ(Load(), nullptr);
        ObjLib* symbol = Find("Macro0");
        ObjLib* macro = Find("Macro1");
        ASSERT_NE(symbol, nullptr);
        ASSERT_NE(macro, nullptr);
        EXPECT_EQ(symbol->Source, 2);
        EXPECT_EQ(macro->Source, 3);
        // The position is that of the body, 34, just past the header and the entry's link word.
        EXPECT_EQ(symbol->UserLibPos, 4 + 4 + 22 + 4);
        int fromUser = 0;
        // Bit 2 is set in both user sources, 2 and 3, and in neither device library source, 0 and
        // 1.
        for (ObjLib* e : Entries()) fromUser += (e->Source & 2) ? 1 : 0;
        EXPECT_EQ(fromUser, 2);
    }
}

TEST_F(LibraryFilesTest, DamagedUserLibraryIsRefused)
{
    // The last four bytes are the wire count, so cutting five also takes the end of the device
    // record.
    const std::string good = UserLibWith(1, 2);
    std::string count = good;
    count.replace(4, 4, Int32(-1));
    std::string loop = good;
    // Offset 2 lies before the entry itself; following such a link could go round forever, so
    // links must lead forward.
    loop.replace(30, 4, Int32(2));  // the first entry points backwards
    const std::string cases[] = {good.substr(0, good.size() - 5), count, loop,
                                 Int32(11) + Int32(0) + "Something else entirely"};
    for (const std::string& bytes : cases) {
        WriteBytes("USER.LIB", bytes);
        const char* error = Load();
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, "Invalid USER.LIB file");
        EXPECT_EQ(Find("Macro1"), nullptr);
    }
}

TEST_F(LibraryFilesTest, CheckLibMagicTakesEitherName)
{
    const struct {
        std::string bytes;
        const char* expected;
        int result;
    } cases[] = {
        {"AMBER KESTREL DEVICE LIB", kDeviceLibMagic, 1},
        {"FERROUS QUILL DEVICE LIB", kDeviceLibMagic, 1},
        {"AmberKestrel UserLib32", kUserLibMagic, 1},
        {"FerrousQuill UserLib33", kUserLibMagic, 0},
        {"FERROUS", kDeviceLibMagic, 0},
    };
    for (const auto& c : cases) {
        WriteBytes("magic.bin", c.bytes);
        int ref = -1;
        ASSERT_EQ(FileOpen("magic.bin", &ref, kFileModeRead), 0);
        // A value set beforehand shows that a matching magic leaves the version alone.
        DeviceLibVersion = 1.0f;
        EXPECT_EQ(CheckLibMagic(ref, c.expected), c.result) << c.bytes;
        if (c.result) {
            EXPECT_EQ(DeviceLibVersion, 1.0f);
            // After a match the file stays open and the caller closes it; after a mismatch
            // CheckLibMagic has closed it already.
            FileClose(ref);
        } else {
            EXPECT_NE(CheckRefNum(ref), 0);  // closed
        }
    }
}

}  // namespace
