/*
 * Checks the hot-key table from both ends: which slot a typed key has, and how lines of a key file
 * get into HotKeyOverrides and back out to disk. The file tests write raw bytes into a scratch
 * folder, read them into that global table, look lines up by slot and free the table in TearDown.
 * The last test also sets ProgramFolder and UserLibRecord.path, from which the program works out
 * which key file to use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/records.h"
#include "model/text_helpers.h"
#include "library/hot_keys.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(HotKeys, SlotOfEachKey)
{
    // Digits take slots 0 to 9, then each letter takes two, lower case first: 'r' is letter 17
    // counted from 0, so 10 + 2 * 17 = 44, and 'R' is 45.
    const struct {
        int key, slot;
    } cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'A', 11}, {'b', 12}, {'r', 44}, {'R', 45},
                 {'z', 60}, {'Z', 61}, {' ', -1}, {'-', -1}, {0xE9, -1}, {'[', -1}};
    for (const auto& c : cases) EXPECT_EQ(HotKeySlot(c.key), c.slot) << c.key;
}

struct HotKeysFile : ::testing::Test {
    std::string dir = EnterScratchDir();
    void TearDown() override { FreeHotKeys(); }
};

TEST_F(HotKeysFile, FirstLineOfAKeyWinsAndBlankLineEndsReading)
{
    // The line that ends the reading is not empty: it begins with a space, a key without a slot.
    // 1NOT behind it therefore leaves slot 1 null.
    WriteBytes("HOTKEYDB.DAT", "rRES\t10k\r\nrRES\t22k\r\nRCAP\r\naAND\nAOR\r\n nothing\r\n1NOT\r\n");
    ASSERT_EQ(ReadHotKeyFile("HOTKEYDB.DAT"), 1);
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('r')], "rRES\t10k");
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('R')], "RCAP");
    EXPECT_STREQ(HotKeyOverrides[10], "aAND");  // a line feed alone ends a line too
    EXPECT_STREQ(HotKeyOverrides[11], "AOR");
    EXPECT_EQ(HotKeyOverrides[1], nullptr);     // after the blank line
}

TEST_F(HotKeysFile, MissingFileKeepsTheTable)
{
    WriteBytes("HOTKEYDB.DAT", "xXOR\r\n");
    ASSERT_EQ(ReadHotKeyFile("HOTKEYDB.DAT"), 1);
    EXPECT_EQ(ReadHotKeyFile("NOSUCH.DAT"), 0);
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('x')], "xXOR");
}

TEST_F(HotKeysFile, WriteGivesSlotOrderWithCrLf)
{
    WriteBytes("HOTKEYDB.DAT", "ZZENER\r\n5FIVE\r\naAND\r\n");
    ASSERT_EQ(ReadHotKeyFile("HOTKEYDB.DAT"), 1);
    ASSERT_EQ(WriteHotKeyFile("OUT.DAT"), 1);
    EXPECT_EQ(ReadBytes("OUT.DAT"), "5FIVE\r\naAND\r\nZZENER\r\n");
}

TEST_F(HotKeysFile, LongLineIsReadInPieces)
{
    // 254 characters and the line end: the line end is not a line of its own.
    std::string exact = "q" + std::string(253, 'x');
    // The first 254 characters fill one piece; the rest, "Wrest", is taken as a line of its own
    // and lands under 'W'.
    std::string longer = "w" + std::string(253, 'y') + "Wrest";
    WriteBytes("HOTKEYDB.DAT", exact + "\r\n" + longer + "\r\nkKEY\r\n");
    ASSERT_EQ(ReadHotKeyFile("HOTKEYDB.DAT"), 1);
    EXPECT_EQ(std::string(HotKeyOverrides[HotKeySlot('q')]), exact);
    EXPECT_EQ(std::string(HotKeyOverrides[HotKeySlot('w')]), longer.substr(0, 254));
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('W')], "Wrest");
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('k')], "kKEY");
}

TEST_F(HotKeysFile, TheUserLibraryFolderHoldsTheFileWhenItIsThere)
{
    // The user library in a folder of its own; the program folder is this
    // test's folder.
    const std::string lib = ScratchPath(dir, "LIB");
    WriteBytes(ScratchPath(dir, "HOTKEYDB.DAT"), "rFromProgramFolder\r\n");
    CopyString(ProgramFolder, ScratchPath(dir, "").c_str());
    std::filesystem::create_directories(lib);
    CopyString(UserLibRecord.path, ScratchPath(lib, "USER.LIB").c_str());
    char path[kFolderPathSize];
    HotKeyFilePath(path, sizeof path);
    EXPECT_EQ(std::string(path), std::string(ProgramFolder) + "HOTKEYDB.DAT");
    // Null means success here, while ReadHotKeyFile reports it with 1.
    EXPECT_EQ(ReadHotKeys(), nullptr);
    ASSERT_NE(HotKeyOverrides[HotKeySlot('r')], nullptr);
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('r')], "rFromProgramFolder");

    WriteBytes(ScratchPath(lib, "HOTKEYDB.DAT"), "rFromLibraryFolder\r\n");
    HotKeyFilePath(path, sizeof path);
    EXPECT_EQ(std::string(path), ScratchPath(lib, "HOTKEYDB.DAT"));
    ReadHotKeys();
    EXPECT_STREQ(HotKeyOverrides[HotKeySlot('r')], "rFromLibraryFolder");
    // Written back where it was read.
    std::free(HotKeyOverrides[HotKeySlot('r')]);
    // The slot owns heap text, so the old line is freed first and the new one is a heap copy, not
    // a literal.
    HotKeyOverrides[HotKeySlot('r')] = DuplicateText("rRewrittenHereToo!");
    WriteHotKeys();
    EXPECT_EQ(ReadBytes(ScratchPath(lib, "HOTKEYDB.DAT")), "rRewrittenHereToo!\r\n");
    EXPECT_EQ(ReadBytes(ScratchPath(dir, "HOTKEYDB.DAT")), "rFromProgramFolder\r\n");
    // The folder is a global of the whole process, so it is emptied for the tests that run later.
    ProgramFolder[0] = '\0';
}

}  // namespace
