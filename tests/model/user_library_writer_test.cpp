// Saving the open macro into USER.LIB and deleting a macro from it: every
// other entry keeps its bytes, and a save that cannot finish leaves the
// library as it was.
#include "model/user_library_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/model/user_lib_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// The tilde matters: the tests save and delete under "Mac" and expect the entry "Mac~" to be the
// one affected.
const char* const kNames[] = {"Sym", "Mac~", "Last"};

// Each test starts with a library of three entries on disk and empty circuit lists. original and
// before describe that first state and are what later results are compared with.
class UserLibraryWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = MakeScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        path = ScratchPath(dir, "USER.LIB");
        CopyString(library.path, path.c_str());
        std::vector<FixtureEntry> entries;
        entries.push_back(SymbolEntry(kNames[0]));
        entries.push_back(MacroEntry(kNames[1]));
        entries.push_back(SymbolEntry(kNames[2]));
        WriteUserLibFile(path, entries);
        // before is read from the same bytes, so its start and end positions are valid offsets
        // into original, even after the file on disk has changed.
        original = ReadBytes(path);
        before = ReadUserLibFile(path);
        ASSERT_EQ(3u, before.size());
    }
    // OpenMacro is a global that outlives the test, so it must not keep pointing at a device once
    // the lists are freed.
    void TearDown() override
    {
        OpenMacro = nullptr;
        FreeCircuitLists();
    }

    // Opens a macro whose library entry has the name: its own device, one
    // inner device and a wire between them.
    void OpenMacroNamed(const char* name)
    {
        ObjLib* own = MakeFixtureEntry(94, name, 2);
        // An ellipse, while the entries made by the fixture start with a rectangle, so a saved
        // symbol can be told from an old one.
        own->Primitives = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
        *own->Primitives = SymbolPrimitive{kPrimEllipse, 2, {{0, 0}, {30, 30}, {0, 0}, {0, 0}}, 0, nullptr};
        LinkLibEntryLast(ObjLibHead, own);
        ObjLib* resistor = AddTestLibEntry(167, "Resistor", 2);
        OpenMacro = NewObject(own, 0, 0, 0);
        ASSERT_NE(nullptr, OpenMacro);
        ObjList* inner = NewObject(resistor, 40, 10, 0);
        ASSERT_NE(nullptr, inner);
        AddWire(OpenMacro, 1, inner, 2, {{40, 10}}, ListEnd::kFirst);
    }

    std::vector<std::string> NamesOf(const std::vector<std::unique_ptr<ReadBackEntry>>& entries) const
    {
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(e->entry.Name);
        return names;
    }

    // The temporary library is looked for in the same folder as USER.LIB.
    bool TempLeft() const { return std::filesystem::exists(ScratchPath(dir, "USERLIB.TMP")); }

    ScriptedSeam* seam = nullptr;
    std::string dir, path, original;
    FileRecord library{};
    std::vector<std::unique_ptr<ReadBackEntry>> before;
};

// Saving replaces an entry in its place or appends a new one. "Mac" takes the slot of "Mac~" and
// its name becomes "Mac", "Fresh" goes to the end, and "Fresh" saved as "Sym" replaces entry 0.
TEST_F(UserLibraryWriterTest, SavedMacroTakesItsPlaceAndTheOthersKeepTheirBytes)
{
    struct Case {
        const char* entryName;  // of the open macro's library entry
        const char* saveAs;
        std::vector<std::string> names;
        std::vector<int> keptFrom;  // per entry after: the old entry it must equal, -1 for the new one
    };
    const Case cases[] = {
        {"Mac~", "", {"Sym", "Mac~", "Last"}, {0, -1, 2}},
        {"Mac", "", {"Sym", "Mac", "Last"}, {0, -1, 2}},
        {"Fresh", "", {"Sym", "Mac~", "Last", "Fresh"}, {0, 1, 2, -1}},
        {"Fresh", "Sym", {"Sym", "Mac~", "Last"}, {-1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entryName) + " as '" + c.saveAs + "'");
        // The previous round changed both the file and the lists, so each row starts again from
        // the first bytes and from new lists.
        WriteBytes(path, original);
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        OpenMacroNamed(c.entryName);
        // Any value but 0 would do: the successful save has to bring it back to 0, which is
        // checked below.
        ModifiedCount = 4;
        // A null result means success; otherwise the result is the message text. The fourth
        // argument is 0 for a save and 1 for a delete, and the last one says whether the library
        // must already exist.
        EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 0, c.saveAs, 1));
        const auto after = ReadUserLibFile(path);
        ASSERT_EQ(c.names, NamesOf(after));
        for (size_t i = 0; i < after.size(); ++i) {
            if (c.keptFrom[i] >= 0) {
                // Compared without the link word, since a replaced entry of another size moves the
                // entries after it.
                EXPECT_EQ(EntryBytes(original, *before[static_cast<size_t>(c.keptFrom[i])]),
                          EntryBytes(ReadBytes(path), *after[i]))
                    << "entry " << i;
                continue;
            }
            // The new entry: the open macro's device first, then its inner
            // device and the wire between them.
            const ReadBackEntry& saved = *after[i];
            ASSERT_EQ(2u, saved.devices.size());
            EXPECT_EQ(94, saved.devices[0]->device.Kind);
            // The device keeps the name of its loaded entry even when the macro is saved under
            // another one. In the last row it says "Fresh" inside the entry "Sym".
            EXPECT_STREQ(c.entryName, saved.devices[0]->libraryName);
            EXPECT_STREQ("Resistor", saved.devices[1]->libraryName);
            ASSERT_EQ(1u, saved.wires.size());
            // References count from 1: the macro's own device is 1 and the resistor is 2.
            EXPECT_EQ(1, saved.wires[0].refs[0]);
            EXPECT_EQ(2, saved.wires[0].refs[1]);
            ASSERT_EQ(1u, saved.wires[0].points.size());
            EXPECT_EQ(40, saved.wires[0].points[0].x);
            ASSERT_NE(nullptr, saved.symbol.primitives);
            EXPECT_EQ(kPrimEllipse, saved.symbol.primitives->Kind);
            EXPECT_EQ(nullptr, saved.symbol.primitives->Next);
            EXPECT_STREQ(c.names[i].c_str(), saved.entry.Name);
        }
        EXPECT_FALSE(TempLeft());
        EXPECT_EQ(0, ModifiedCount);
        // The next round frees the lists, and the pointer must not outlast the device.
        OpenMacro = nullptr;
    }
}

TEST_F(UserLibraryWriterTest, DeleteRemovesOneEntryAndAsksFirst)
{
    // Puts an entry of the same name into the loaded list, so that the test can see it leave
    // memory as well as the file.
    AddTestLibEntry(94, "Mac~", 2);
    // With the answer No the file must stay byte for byte the same, and exactly one question must
    // have been asked.
    seam->messageAnswers = {kUiIdNo};
    EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 1, "Mac", 1));
    EXPECT_EQ(original, ReadBytes(path));
    const std::vector<SeamCall> asked = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("WARNING", asked[0].title);

    seam->messageAnswers = {kUiIdYes};
    EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 1, "Mac", 1));
    const auto after = ReadUserLibFile(path);
    ASSERT_EQ((std::vector<std::string>{"Sym", "Last"}), NamesOf(after));
    // The old entry 2 is now entry 1. Its position and the link before it have changed, but the
    // compared bytes leave the link out.
    EXPECT_EQ(EntryBytes(original, *before[0]), EntryBytes(ReadBytes(path), *after[0]));
    EXPECT_EQ(EntryBytes(original, *before[2]), EntryBytes(ReadBytes(path), *after[1]));
    // The loaded entry of that name is gone as well.
    EXPECT_EQ(ObjLibHead, ObjLibHead->Next);
    EXPECT_FALSE(TempLeft());
}

// Replaces the library from SetUp with one that has a single entry. Removing that entry must
// remove the file and not leave a library with a count of 0.
TEST_F(UserLibraryWriterTest, DeletingTheOnlyMacroDeletesTheLibrary)
{
    std::vector<FixtureEntry> entries;
    entries.push_back(MacroEntry("Only"));
    WriteUserLibFile(path, entries);
    seam->messageAnswers = {kUiIdYes};
    EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 1, "Only", 1));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(TempLeft());
}

// Each row stops the save at a different step. All of them must give a message, leave the library
// bytes and ModifiedCount alone, and release every file.
TEST_F(UserLibraryWriterTest, FailedSavesLeaveTheLibraryAsItWas)
{
    const std::string missing = ScratchPath(dir, "no/such/folder/USER.LIB");
    std::string badMagic = original;
    // The two header words take 8 bytes, so offset 10 is the third character of the magic text.
    badMagic[10] = 'X';
    struct Case {
        const char* name;
        std::string libraryBytes;  // empty: as written by SetUp
        const char* libraryPath;   // null: the USER.LIB of SetUp
        bool blockTemp;
        int mustExist;
        std::string result;
    };
    // The missing folder appears twice because mustExist changes where the save fails: with 1 at
    // opening the library, with 0 only at making the temporary file. Cutting 9 bytes removes the
    // wire and text counts of the last entry and one byte of its device.
    const Case cases[] = {
        {"temporary file cannot be made", "", nullptr, true, 1, "Could not create/open 'USERLIB.TMP'."},
        {"missing folder, library must exist", "", missing.c_str(), false, 1,
         "Unable to open library\rfile: " + missing},
        {"missing folder", "", missing.c_str(), false, 0, "Could not create/open 'USERLIB.TMP'."},
        {"not a user library", badMagic, nullptr, false, 1, "Invalid MACRO LIBRARY file"},
        {"truncated library", original.substr(0, original.size() - 9), nullptr, false, 1,
         "Invalid MACRO LIBRARY file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.libraryBytes.empty() ? original : c.libraryBytes;
        WriteBytes(path, bytes);
        const std::filesystem::path temp = ScratchPath(dir, "USERLIB.TMP");
        if (c.blockTemp) {
            // A folder that cannot be removed stands where the temporary
            // library would go.
            std::filesystem::create_directory(temp);
            WriteBytes((temp / "keep").string(), "x");
        }
        FileRecord target{};
        CopyString(target.path, c.libraryPath ? c.libraryPath : path.c_str());
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        OpenMacroNamed("Mac~");
        ModifiedCount = 4;
        const char* result = SaveMacroToUserLib(nullptr, 0, &target, 0, "", c.mustExist);
        // Must stop here on null, because the next check builds a string comparison from the
        // pointer. That check compares the text and not the address.
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(bytes, ReadBytes(path));
        // Still 4, so the changes count as unsaved after a failed save.
        EXPECT_EQ(4, ModifiedCount);
        // Only the blocking folder may remain; in the other rows nothing of that name may be left.
        EXPECT_EQ(c.blockTemp, std::filesystem::exists(temp));
        // Removes the folder with its file, so that the next row does not find the temporary name
        // blocked.
        std::filesystem::remove_all(temp);
        // An entry left in this table would mean that a failure path forgot to close its file.
        for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(nullptr, RefNumTable[slot]) << slot;
        OpenMacro = nullptr;
    }
}

// SetUp opens no macro, so the save has nothing to write and must refuse before it touches the
// library.
TEST_F(UserLibraryWriterTest, SaveWithoutAnOpenMacroIsRefused)
{
    EXPECT_STREQ("Before a macro can be saved you must\rdo a 'Define New Macro' command.",
                 SaveMacroToUserLib(nullptr, 0, &library, 0, "Name", 1));
    EXPECT_EQ(original, ReadBytes(path));
}

// With 0 as the last argument a missing library is no error, and the new file holds just the saved
// macro.
TEST_F(UserLibraryWriterTest, NewLibraryIsMadeWhenNoneExists)
{
    std::filesystem::remove(path);
    OpenMacroNamed("First");
    EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 0, "", 0));
    const auto after = ReadUserLibFile(path);
    ASSERT_EQ((std::vector<std::string>{"First"}), NamesOf(after));
    EXPECT_FALSE(TempLeft());
}

// An entry of a version-10 library: a 1506-byte record with its text
// block, no primitives, and a body of its own 722-byte device.
std::string OldEntry(const char* name, int32_t next)
{
    // Filled with zeros, so each field not set below reads as 0.
    std::string record(1506, '\0');
    // Stores the value with its lowest byte first, whatever the byte order of the machine. The
    // cast to unsigned keeps the shift well defined for negative values.
    auto put = [&record](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    };
    put(0, 94);
    std::memcpy(&record[12], name, std::strlen(name));
    // The pins start at offset 28 and take 16 bytes each. Slot 0 is unused, so pin 1 begins at 44,
    // with its name at 52 and its direction at 58.
    put(28 + 16, 5);  // pin 1: x, y, name, '+', direction
    put(28 + 16 + 4, 6);
    record[28 + 16 + 8] = 'A';
    record[28 + 16 + 14] = 'L';
    put(1068, 3);
    put(1100, 0x1000);
    put(1120, 1);   // Label-Value at offset 1 of the block
    put(1172, 1);   // a text block follows
    // The pin table starts at 1176; this is its element 1, which the test reads back as 9.
    put(1176 + 4, 9);
    put(1462, 1);
    std::string device(722, '\0');
    auto putDevice = [&device](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) device[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    };
    // X is at offset 8 and Y at 12 of the device; the test expects 3 and 4 there.
    putDevice(0, 94);
    putDevice(8, 3);
    putDevice(12, 4);
    std::memcpy(&device[288], name, std::strlen(name));
    auto int32 = [](int32_t v) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return out;
    };
    std::string libraryName(15, '\0');
    std::memcpy(&libraryName[0], name, std::strlen(name));
    // The order is link, record, text block with its size, no primitives, one device with its
    // 15-byte name, no wires and no texts. The block is given its length because it contains zero
    // bytes. The total is 2272 bytes.
    return int32(next) + record + int32(5) + std::string("\0OLD\0", 5) + int32(0) + int32(1) + libraryName +
           device + int32(0) + int32(0);
}

TEST_F(UserLibraryWriterTest, OlderLibraryIsRewrittenInTheCurrentLayout)
{
    // The header is version 10, a count of 2 and the magic text. The explicit length 8 is needed
    // because the literal contains zero bytes.
    const std::string header = std::string("\x0a\0\0\0\x02\0\0\0", 8) + "FerrousQuill UserLib32";
    // Built once only to learn its size, which does not depend on the link. The second entry
    // starts at 30 + 2272 = 2302, and the first is then built again with that link.
    const std::string first = OldEntry("Old~", 0);
    const int32_t second = static_cast<int32_t>(header.size() + first.size());
    std::string firstLinked = OldEntry("Old~", second);
    WriteBytes(path, header + firstLinked + OldEntry("Keep", 0));
    OpenMacroNamed("Fresh");
    ASSERT_EQ(nullptr, SaveMacroToUserLib(nullptr, 0, &library, 0, "", 1));
    // The reader also checks for the current version number, so this call shows that the old
    // header was replaced.
    const auto after = ReadUserLibFile(path);
    ASSERT_EQ((std::vector<std::string>{"Old~", "Keep", "Fresh"}), NamesOf(after));
    // Only the two old entries are checked here, field by field, since their bytes cannot match
    // across the two layouts.
    for (size_t i = 0; i < 2; ++i) {
        const ObjLib& e = after[i]->entry;
        EXPECT_EQ(94, e.Kind);
        EXPECT_EQ(5, e.Pins[1].X);
        EXPECT_EQ(6, e.Pins[1].Y);
        EXPECT_EQ('l', e.Pins[1].Direction);
        EXPECT_STREQ("A", e.Pins[1].PinName);
        EXPECT_STREQ("OLD", LibEntryText(&e, e.LabelText));
        EXPECT_EQ(9, e.PinTable[1]);
        ASSERT_EQ(1u, after[i]->devices.size());
        EXPECT_EQ(3, after[i]->devices[0]->device.X);
        EXPECT_EQ(4, after[i]->devices[0]->device.Y);
    }
}

TEST_F(UserLibraryWriterTest, ReloadReadsTheNewLibrary)
{
    static int frame;
    // The address of a static int serves as a window that is not null; it is set back to null
    // after the save.
    MainWindowUi = &frame;
    CopyString(DeviceLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/DEVICE.LIB").c_str());
    CopyString(UserLibRecord.path, path.c_str());
    // Starts with another name, so that the change to UNTITLED.CKT by the reload can be seen.
    CopyString(CircuitFileRecord.path, "C:\\MACRO.CKT");
    OpenMacroNamed("Fresh");
    // The second argument is 1 here and 0 in the other tests; it asks for the libraries to be
    // loaded again after the save.
    EXPECT_EQ(nullptr, SaveMacroToUserLib(nullptr, 1, &UserLibRecord, 0, "", 1));
    MainWindowUi = nullptr;
    OpenMacro = nullptr;
    EXPECT_STREQ("UNTITLED.CKT", CircuitFileRecord.path);
    std::vector<std::string> userEntries;
    // The list is circular and ends where it meets its head again. Entries from the device library
    // are passed over by their Source value.
    for (const ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (e->Source >= kSourceUserSymbol) userEntries.push_back(e->Name);
    EXPECT_EQ((std::vector<std::string>{"Sym", "Mac~", "Last", "Fresh"}), userEntries);
}

}  // namespace
