#include "model/file_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model_state.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each test runs in a fresh folder and closes whatever it left open, so the
// slot table starts empty.
class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override { dir = EnterScratchDir(); }
    void TearDown() override
    {
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
    }
    std::string dir;
};

struct ErrorTextCase {
    int error;
    const char* text;
};

TEST(FileErrorText, EveryNumber)
{
    const ErrorTextCase cases[] = {
        {1, "Bad file name"},
        {2, "External file error"},
        {3, "File not found"},
        {4, "I/O error"},
        {5, "No such volume"},
        {6, "File open for writing"},
        {7, "Too many files"},
        {8, "File locked"},
        {9, "File permission error"},
        {10, "Software volume lock"},
        {11, "Hardware volume lock"},
        {12, "Disk full"},
        {13, "File open error"},
        {14, "End-of-file"},
        {15, "Bad file parameter"},
        {16, "Bad reference number"},
        {17, "File busy"},
        {18, "Problem during rename"},
        {19, "Duplicate file name"},
        {20, "Can't allocate memory"},
        {21, "Can't write to specified file.\rThe specified disk may be full."},
        {22, "Unable to complete save operation.\rThe specified disk may be full."},
        {23, "Undefine OS error"},
        {-1, "Undefine OS error"},
        {1000, "Undefine OS error"},
    };
    for (const ErrorTextCase& c : cases) EXPECT_STREQ(FileErrorText(c.error), c.text) << c.error;
    EXPECT_EQ(FileErrorText(0), nullptr);
}

TEST_F(FileLayerTest, TwentyFiveSlotsThenTooManyFiles)
{
    int refs[kRefNumCount];
    for (int i = 0; i < kRefNumCount; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        ASSERT_EQ(FileCreate(name.c_str()), kFileOk);
        ASSERT_EQ(FileOpen(name.c_str(), &refs[i], kFileModeRead), kFileOk) << i;
        EXPECT_EQ(refs[i], i);
    }
    ASSERT_EQ(FileCreate("EXTRA.DAT"), kFileTooMany);  // the slot check runs before creation
    WriteBytes("EXTRA.DAT", "x");
    int extra = -1;
    EXPECT_EQ(FileOpen("EXTRA.DAT", &extra, kFileModeRead), kFileTooMany);
    ASSERT_EQ(FileClose(refs[7]), kFileOk);
    EXPECT_EQ(FileOpen("EXTRA.DAT", &extra, kFileModeRead), kFileOk);
    EXPECT_EQ(extra, 7);
}

TEST_F(FileLayerTest, ReadsExactCountsAndReportsTheEnd)
{
    WriteBytes("DATA.BIN", "abcdefgh");
    int ref;
    ASSERT_EQ(FileOpen("DATA.BIN", &ref, kFileModeRead), kFileOk);
    char buffer[16] = {};
    EXPECT_EQ(FileRead(ref, 4, buffer), kFileOk);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    long at = -1;
    EXPECT_EQ(GetFilePos(ref, &at), kFileOk);
    EXPECT_EQ(at, 4);
    EXPECT_EQ(FileRead(ref, 10, buffer), kFileEndOfFile);  // 4 bytes were left
    EXPECT_EQ(FileRead(ref, 0, buffer), kFileOk);
    EXPECT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(FileClose(ref), kFileOpenError);
}

struct RefNumCase {
    int refNum;
    int expected;
};

TEST_F(FileLayerTest, ReferenceNumbersAreChecked)
{
    const RefNumCase cases[] = {{0, kFileOpenError}, {24, kFileOpenError}, {25, kFileBadRefNum}, {-1, kFileBadRefNum}};
    char buffer[4];
    long at;
    for (const RefNumCase& c : cases) {
        EXPECT_EQ(CheckRefNum(c.refNum), c.expected) << c.refNum;
        EXPECT_EQ(FileRead(c.refNum, 1, buffer), c.expected) << c.refNum;
        EXPECT_EQ(FileWrite(c.refNum, 1, buffer), c.expected) << c.refNum;
        EXPECT_EQ(GetFilePos(c.refNum, &at), c.expected) << c.refNum;
        EXPECT_EQ(SetFilePos(c.refNum, kSeekStart, 0), c.expected) << c.refNum;
        EXPECT_EQ(FileClose(c.refNum), c.expected) << c.refNum;
    }
}

TEST_F(FileLayerTest, OpeningAMissingFileFailsInEveryMode)
{
    for (int mode : {kFileModeRead, kFileModeWrite, kFileModeReadWrite}) {
        int ref = -1;
        EXPECT_EQ(FileOpen("MISSING.DAT", &ref, mode), kFileNotFound) << mode;
    }
    EXPECT_EQ(FileOpen(nullptr, nullptr, kFileModeRead), kFileBadName);
    for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(RefNumTable[slot], nullptr);
}

TEST_F(FileLayerTest, AnOpenNameIsKnownOnlyInUpperCase)
{
    WriteBytes("LIB.DAT", "x");
    int first, second;
    ASSERT_EQ(FileOpen("LIB.DAT", &first, kFileModeRead), kFileOk);
    EXPECT_EQ(FindOpenFileName("LIB.DAT"), kFileOpenForWriting);
    EXPECT_EQ(FileOpen("LIB.DAT", &second, kFileModeRead), kFileOpenForWriting);
    EXPECT_EQ(FindOpenFileName(nullptr), kFileBadName);
    EXPECT_EQ(FindOpenFileName("OTHER.DAT"), kFileOk);
    EXPECT_STREQ(RefNumNames[first], "LIB.DAT");
}

TEST_F(FileLayerTest, WriteModeTruncatesAndReadWriteKeeps)
{
    WriteBytes("W.BIN", "0123456789");
    int ref;
    ASSERT_EQ(FileOpen("W.BIN", &ref, kFileModeReadWrite), kFileOk);
    ASSERT_EQ(SetFilePos(ref, kSeekStart, 2), kFileOk);
    ASSERT_EQ(FileWrite(ref, 2, "ab"), kFileOk);
    ASSERT_EQ(SetFilePos(ref, kSeekNone, 0), kFileOk);  // lets a read follow the write
    char buffer[4] = {};
    ASSERT_EQ(FileRead(ref, 2, buffer), kFileOk);
    EXPECT_EQ(std::string(buffer, 2), "45");
    ASSERT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(ReadBytes("W.BIN"), "01ab456789");

    ASSERT_EQ(FileOpen("W.BIN", &ref, kFileModeWrite), kFileOk);
    ASSERT_EQ(FileWrite(ref, 3, "xyz"), kFileOk);
    ASSERT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(ReadBytes("W.BIN"), "xyz");
}

struct SeekCase {
    int mode;
    long offset;
    int expected;
    long position;  // after the seek, when it succeeded
};

TEST_F(FileLayerTest, SeekModes)
{
    WriteBytes("S.BIN", "0123456789");
    int ref;
    ASSERT_EQ(FileOpen("S.BIN", &ref, kFileModeRead), kFileOk);
    const SeekCase cases[] = {
        {kSeekStart, 3, kFileOk, 3}, {kSeekCurrent, 2, kFileOk, 5}, {kSeekNone, 99, kFileOk, 5},
        {kSeekEnd, -1, kFileOk, 9},  {4, 0, kFileIoError, 9},       {-1, 0, kFileIoError, 9},
        {kSeekStart, -5, kFileIoError, 9},
    };
    for (const SeekCase& c : cases) {
        EXPECT_EQ(SetFilePos(ref, c.mode, c.offset), c.expected) << c.mode << " " << c.offset;
        long at = -1;
        EXPECT_EQ(GetFilePos(ref, &at), kFileOk);
        EXPECT_EQ(at, c.position) << c.mode << " " << c.offset;
    }
}

TEST_F(FileLayerTest, CreateTruncatesAndTakesNoSlot)
{
    WriteBytes("C.BIN", "old contents");
    EXPECT_EQ(FileCreate("C.BIN"), kFileOk);
    EXPECT_EQ(ReadBytes("C.BIN"), "");
    EXPECT_EQ(FileCreate(nullptr), kFileBadName);
    EXPECT_EQ(FileCreate("NO_SUCH_FOLDER/C.BIN"), kFileOpenForWriting);
    for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(RefNumTable[slot], nullptr);
}

TEST_F(FileLayerTest, DeleteRules)
{
    WriteBytes("D.BIN", "x");
    int ref;
    ASSERT_EQ(FileOpen("D.BIN", &ref, kFileModeRead), kFileOk);
    EXPECT_EQ(FileDelete("D.BIN"), kFileBusy);
    ASSERT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(FileDelete("D.BIN"), kFileOk);
    EXPECT_EQ(FileDelete("D.BIN"), kFileNotFound);
    EXPECT_EQ(FileDelete(nullptr), kFileBadName);
}

TEST_F(FileLayerTest, RenameRules)
{
    WriteBytes("OLD.BIN", "old");
    WriteBytes("TAKEN.BIN", "taken");
    EXPECT_EQ(FileRename("OLD.BIN", "TAKEN.BIN"), kFileDuplicateName);
    EXPECT_EQ(ReadBytes("OLD.BIN"), "old");
    EXPECT_EQ(ReadBytes("TAKEN.BIN"), "taken");
    EXPECT_EQ(FileRename("NONE.BIN", "NEW.BIN"), kFileNotFound);
    EXPECT_EQ(FileRename(nullptr, "NEW.BIN"), kFileBadName);
    EXPECT_EQ(FileRename("OLD.BIN", nullptr), kFileBadName);

    int ref;
    ASSERT_EQ(FileOpen("OLD.BIN", &ref, kFileModeRead), kFileOk);
    EXPECT_EQ(FileRename("OLD.BIN", "NEW.BIN"), kFileIoError);
    ASSERT_EQ(FileClose(ref), kFileOk);

    WriteBytes("OPEN.BIN", "o");
    ASSERT_EQ(FileOpen("OPEN.BIN", &ref, kFileModeRead), kFileOk);
    EXPECT_EQ(FileRename("OLD.BIN", "OPEN.BIN"), kFileDuplicateName);
    ASSERT_EQ(FileClose(ref), kFileOk);

    EXPECT_EQ(FileRename("OLD.BIN", "NEW.BIN"), kFileOk);
    EXPECT_EQ(ReadBytes("NEW.BIN"), "old");
    EXPECT_EQ(FileDelete("OLD.BIN"), kFileNotFound);
}

TEST_F(FileLayerTest, ReplaceFromTempSwapsInOneStep)
{
    WriteBytes("TARGET.CKT", "old circuit");
    WriteBytes("TARGET.TMP", "new circuit");
    EXPECT_EQ(ReplaceFileFromTemp("TARGET.TMP", "TARGET.CKT"), kFileOk);
    EXPECT_EQ(ReadBytes("TARGET.CKT"), "new circuit");
    EXPECT_EQ(FileDelete("TARGET.TMP"), kFileNotFound);

    WriteBytes("FRESH.TMP", "first save");
    EXPECT_EQ(ReplaceFileFromTemp("FRESH.TMP", "FRESH.CKT"), kFileOk);
    EXPECT_EQ(ReadBytes("FRESH.CKT"), "first save");

    // Without a finished temporary file the target stays as it was.
    EXPECT_EQ(ReplaceFileFromTemp("GONE.TMP", "TARGET.CKT"), kFileRenameProblem);
    EXPECT_EQ(ReadBytes("TARGET.CKT"), "new circuit");
}

TEST_F(FileLayerTest, DiskFreeBytes)
{
    EXPECT_EQ(DiskFreeBytes("\\\\server\\share\\a.ckt"), 2147483647);
    EXPECT_EQ(DiskFreeBytes("\\a.ckt"), 2147483647);
    EXPECT_EQ(DiskFreeBytes(nullptr), 0);
    EXPECT_GT(DiskFreeBytes("relative.ckt"), 0);
    EXPECT_GT(DiskFreeBytes(ScratchPath(dir, "absolute.ckt").c_str()), 0);
    // Relative and absolute names of one folder lie on one disk.
    const int64_t relative = DiskFreeBytes("relative.ckt");
    const int64_t absolute = DiskFreeBytes(ScratchPath(dir, "x.ckt").c_str());
    EXPECT_NEAR(static_cast<double>(relative), static_cast<double>(absolute), 64.0 * 1024 * 1024);
#ifdef _WIN32
    EXPECT_EQ(DiskFreeBytes("Q:\\nowhere\\a.ckt"), 0);
#else
    EXPECT_EQ(DiskFreeBytes("/no/such/folder/a.ckt"), 0);
#endif
}

}  // namespace
