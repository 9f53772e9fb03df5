/*
 * Drives the numbered-slot file calls, and the rewrite helpers that replace a file by way of a
 * temporary one, against real files in a scratch folder and against names in the memory volume. A
 * test usually lays bytes down with WriteBytes, PutMemoryFile or PutBytes, runs the calls under
 * test, then checks both the result codes and the bytes left behind. The slot table, the memory
 * files and the fault plan are shared by the whole process, so the fixture clears all three after
 * each of its tests. Tables of cases hold the boundary values, and several of them depend on
 * running in the order given.
 */
#include "model/file_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each test runs in a fresh folder and closes whatever it left open, so the
// slot table starts empty.
class FileLayerTest : public ::testing::Test {
protected:
    // The tests use bare names such as "DATA.BIN", which land in this folder. The returned path is
    // kept for the tests that need an absolute name or a folder listing.
    void SetUp() override { dir = EnterScratchDir(); }
    void TearDown() override
    {
        // An ASSERT that fails returns from the test at once and leaves its files open, so the
        // whole table is searched. Slots go first, while the memory files they may refer to still
        // exist. A fault that is still armed does no harm here, because a failed close frees its
        // slot too.
        for (int slot = 0; slot < kRefNumCount; ++slot)
            if (RefNumTable[slot]) FileClose(slot);
        DisarmFileFaults();
        ClearMemoryFiles();
    }
    std::string dir;
};

// The file's bytes through the layer, on either volume.
std::string LayerBytes(const std::string& name)
{
    // A failed load gives a marker text instead of an empty string, so a missing file can't pass
    // for an empty one. The read mode does no text translation, so CR LF pairs come back as
    // stored.
    std::string bytes;
    return LoadWholeFile(name.c_str(), &bytes, kFileModeRead) == kFileOk ? bytes : "<unreadable>";
}

// The first four characters choose the volume, so "mem:DATA" goes to memory and "T.DAT" to the
// folder. ASSERT_EQ needs a function that returns void, and when it fails it ends only this
// helper; the calling test goes on.
void PutBytes(const std::string& name, const std::string& bytes)
{
    if (name.compare(0, 4, kMemoryVolume) == 0)
        ASSERT_EQ(PutMemoryFile(name.c_str(), bytes.data(), bytes.size()), kFileOk);
    else
        WriteBytes(name, bytes);
}

// Every line FileReadLine gives in the mode, each closed by '|'.
std::string LinesOf(const std::string& name, int mode, size_t size)
{
    // FileReadLine is called until it gives something other than kFileOk, and that last code tells
    // a normal end from a failure, which adds "<error>". The size is passed on as the whole
    // buffer, so 4 allows three characters and the closing NUL. A line is taken up to its first
    // NUL.
    int ref = -1;
    if (FileOpen(name.c_str(), &ref, mode) != kFileOk) return "<not opened>";
    std::string lines;
    std::vector<char> buffer(size);
    int error;
    while ((error = FileReadLine(ref, buffer.data(), size)) == kFileOk) lines += std::string(buffer.data()) + "|";
    // The close has to come before the return, because the next case opens the same name and a
    // name that is still open is refused.
    FileClose(ref);
    return error == kFileEndOfFile ? lines : lines + "<error>";
}

struct ErrorTextCase {
    int error;
    const char* text;
};

TEST(FileErrorText, EveryNumber)
{
    // Numbers outside the table, here -1 and 1000, share the text of 23. The two save messages
    // hold a bare CR between their sentences, and the comparison includes it.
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
    // Zero gives a null pointer and not an empty string, so a caller must test the result before
    // printing it.
    EXPECT_EQ(FileErrorText(0), nullptr);
}

TEST_F(FileLayerTest, TwentyFiveSlotsThenTooManyFiles)
{
    int refs[kRefNumCount];
    for (int i = 0; i < kRefNumCount; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        // The file has to be created first, since FileOpen makes no file in any mode.
        ASSERT_EQ(FileCreate(name.c_str()), kFileOk);
        ASSERT_EQ(FileOpen(name.c_str(), &refs[i], kFileModeRead), kFileOk) << i;
        // The lowest free slot is handed out, so starting from an empty table the reference
        // numbers run 0, 1, 2 and so on.
        EXPECT_EQ(refs[i], i);
    }
    ASSERT_EQ(FileCreate("EXTRA.DAT"), kFileTooMany);  // the slot check runs before creation
    // WriteBytes works outside the slot table, so the file now exists and the full table is all
    // that can stop the open.
    WriteBytes("EXTRA.DAT", "x");
    int extra = -1;
    EXPECT_EQ(FileOpen("EXTRA.DAT", &extra, kFileModeRead), kFileTooMany);
    ASSERT_EQ(FileClose(refs[7]), kFileOk);
    EXPECT_EQ(FileOpen("EXTRA.DAT", &extra, kFileModeRead), kFileOk);
    // Slot 7 is the only free one, so the new file must get exactly that number.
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
    // A read that can't be filled reports the end of the file even though some bytes remained. The
    // next line asks for nothing, which succeeds at the end of the file too.
    EXPECT_EQ(FileRead(ref, 10, buffer), kFileEndOfFile);  // 4 bytes were left
    EXPECT_EQ(FileRead(ref, 0, buffer), kFileOk);
    EXPECT_EQ(FileClose(ref), kFileOk);
    // The number is still in range but its slot is empty, which gives kFileOpenError and not
    // kFileBadRefNum.
    EXPECT_EQ(FileClose(ref), kFileOpenError);
}

struct RefNumCase {
    int refNum;
    int expected;
};

TEST_F(FileLayerTest, ReferenceNumbersAreChecked)
{
    // The valid numbers are 0 to 24. The first two cases are in range with nothing open, the last
    // two lie just outside on either side, and each pair has its own error.
    const RefNumCase cases[] = {{0, kFileOpenError}, {24, kFileOpenError}, {25, kFileBadRefNum}, {-1, kFileBadRefNum}};
    char buffer[4];
    long at;
    for (const RefNumCase& c : cases) {
        // One bad number must give the same error from each of these calls, so the range and the
        // empty slot have to be checked before the slot's file is used.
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
    // The write modes are included because neither creates a file; that is left to FileCreate.
    for (int mode : {kFileModeRead, kFileModeWrite, kFileModeReadWrite}) {
        int ref = -1;
        EXPECT_EQ(FileOpen("MISSING.DAT", &ref, mode), kFileNotFound) << mode;
    }
    // Both pointers are null, so the name has to be rejected before anything is stored through the
    // second one.
    EXPECT_EQ(FileOpen(nullptr, nullptr, kFileModeRead), kFileBadName);
    // The failed opens above must not have taken a slot.
    for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(RefNumTable[slot], nullptr);
}

// A held file gives its slot back however its scope ends, once.
TEST_F(FileLayerTest, OpenFileGivesItsSlotBackOnEveryWayOut)
{
    // Counting over the whole table finds a leaked slot whichever number it got.
    auto slotsInUse = [] {
        int used = 0;
        for (int slot = 0; slot < kRefNumCount; ++slot) used += RefNumTable[slot] != nullptr;
        return used;
    };
    WriteBytes("HELD.DAT", "abc");
    // Both returns leave the scope with the file still open, so only the destructor can free the
    // slot. If the first call leaked it, the open in the second would be refused, because the name
    // would still be in use.
    auto readFirst = [](bool leaveEarly) {
        OpenFile file("HELD.DAT", kFileModeRead);
        EXPECT_EQ(file.Error(), kFileOk);
        char c = 0;
        if (leaveEarly) return c;
        EXPECT_EQ(FileRead(file.RefNum(), 1, &c), kFileOk);
        return c;
    };
    EXPECT_EQ(readFirst(false), 'a');
    readFirst(true);
    EXPECT_EQ(slotsInUse(), 0);
    {
        OpenFile file("HELD.DAT", kFileModeRead);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(slotsInUse(), 1);
        // Closing by hand must make the object forget its slot. Otherwise the second Close, or the
        // destructor, could close a file that had been given the same number since.
        EXPECT_EQ(file.Close(), kFileOk);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Close(), kFileOk) << "a second close closes nothing";
        EXPECT_EQ(slotsInUse(), 0);
    }
    // A failed open is kept as an error in the object, which then owns no slot and has nothing to
    // close when it goes out of scope.
    OpenFile missing("MISSING.DAT", kFileModeRead);
    EXPECT_EQ(missing.Error(), kFileNotFound);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(slotsInUse(), 0);
}

TEST_F(FileLayerTest, AnOpenNameIsKnownOnlyInUpperCase)
{
    WriteBytes("LIB.DAT", "x");
    int first, second;
    ASSERT_EQ(FileOpen("LIB.DAT", &first, kFileModeRead), kFileOk);
    // The code is kFileOpenForWriting although the first open only reads: here it means that the
    // name is already in the table. kFileOk, as for "OTHER.DAT" below, means that it is not.
    EXPECT_EQ(FindOpenFileName("LIB.DAT"), kFileOpenForWriting);
    EXPECT_EQ(FileOpen("LIB.DAT", &second, kFileModeRead), kFileOpenForWriting);
    EXPECT_EQ(FindOpenFileName(nullptr), kFileBadName);
    EXPECT_EQ(FindOpenFileName("OTHER.DAT"), kFileOk);
    // RefNumNames runs parallel to RefNumTable, so the reference number indexes both.
    EXPECT_STREQ(RefNumNames[first], "LIB.DAT");
}

TEST_F(FileLayerTest, WriteModeTruncatesAndReadWriteKeeps)
{
    WriteBytes("W.BIN", "0123456789");
    int ref;
    ASSERT_EQ(FileOpen("W.BIN", &ref, kFileModeReadWrite), kFileOk);
    ASSERT_EQ(SetFilePos(ref, kSeekStart, 2), kFileOk);
    // The write covers offsets 2 and 3 and leaves the position at 4, so the read that follows gets
    // "45". The other eight bytes must survive, which makes "01ab456789".
    ASSERT_EQ(FileWrite(ref, 2, "ab"), kFileOk);
    ASSERT_EQ(SetFilePos(ref, kSeekNone, 0), kFileOk);  // lets a read follow the write
    char buffer[4] = {};
    ASSERT_EQ(FileRead(ref, 2, buffer), kFileOk);
    EXPECT_EQ(std::string(buffer, 2), "45");
    ASSERT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(ReadBytes("W.BIN"), "01ab456789");

    // Opening for writing empties the file first. Without that, writing three bytes over the ten
    // would leave a tail behind "xyz".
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
    // Each case starts where the one before it ended, so their order matters. The position goes to
    // 3, then 2 further to 5; kSeekNone ignores its 99 and stays at 5; one back from the end of
    // ten bytes is 9. The last three are refused, two for an unknown mode and one for a target
    // before the start, and the position stays at 9.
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
    // An existing file is emptied without any warning, so a caller that wants to keep old contents
    // must look before calling this.
    EXPECT_EQ(FileCreate("C.BIN"), kFileOk);
    EXPECT_EQ(ReadBytes("C.BIN"), "");
    EXPECT_EQ(FileCreate(nullptr), kFileBadName);
    // A file that can't be made gives kFileOpenForWriting, not kFileNotFound, even when it is the
    // folder that is missing.
    EXPECT_EQ(FileCreate("NO_SUCH_FOLDER/C.BIN"), kFileOpenForWriting);
    for (int slot = 0; slot < kRefNumCount; ++slot) EXPECT_EQ(RefNumTable[slot], nullptr);
}

TEST_F(FileLayerTest, DeleteRules)
{
    WriteBytes("D.BIN", "x");
    int ref;
    ASSERT_EQ(FileOpen("D.BIN", &ref, kFileModeRead), kFileOk);
    // An open file can't be deleted, even one opened only for reading. After the close the same
    // call succeeds, and a second delete finds nothing.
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
    // A rename never overwrites: the target's existence is enough to refuse it, and both files
    // keep their bytes. Replacing a file is left to ReplaceFileFromTemp.
    EXPECT_EQ(FileRename("OLD.BIN", "TAKEN.BIN"), kFileDuplicateName);
    EXPECT_EQ(ReadBytes("OLD.BIN"), "old");
    EXPECT_EQ(ReadBytes("TAKEN.BIN"), "taken");
    EXPECT_EQ(FileRename("NONE.BIN", "NEW.BIN"), kFileNotFound);
    EXPECT_EQ(FileRename(nullptr, "NEW.BIN"), kFileBadName);
    EXPECT_EQ(FileRename("OLD.BIN", nullptr), kFileBadName);

    int ref;
    ASSERT_EQ(FileOpen("OLD.BIN", &ref, kFileModeRead), kFileOk);
    // An open source gives kFileIoError, while an open target, tested next, gives the same
    // kFileDuplicateName as a closed one.
    EXPECT_EQ(FileRename("OLD.BIN", "NEW.BIN"), kFileIoError);
    ASSERT_EQ(FileClose(ref), kFileOk);

    WriteBytes("OPEN.BIN", "o");
    ASSERT_EQ(FileOpen("OPEN.BIN", &ref, kFileModeRead), kFileOk);
    EXPECT_EQ(FileRename("OLD.BIN", "OPEN.BIN"), kFileDuplicateName);
    ASSERT_EQ(FileClose(ref), kFileOk);

    EXPECT_EQ(FileRename("OLD.BIN", "NEW.BIN"), kFileOk);
    EXPECT_EQ(ReadBytes("NEW.BIN"), "old");
    // The delete serves as a check that the old name is gone.
    EXPECT_EQ(FileDelete("OLD.BIN"), kFileNotFound);
}

TEST_F(FileLayerTest, ReplaceFromTempSwapsInOneStep)
{
    WriteBytes("TARGET.CKT", "old circuit");
    WriteBytes("TARGET.TMP", "new circuit");
    // An existing target is replaced here, where FileRename would refuse. The temporary name must
    // be gone afterwards, which the failing delete shows.
    EXPECT_EQ(ReplaceFileFromTemp("TARGET.TMP", "TARGET.CKT"), kFileOk);
    EXPECT_EQ(ReadBytes("TARGET.CKT"), "new circuit");
    EXPECT_EQ(FileDelete("TARGET.TMP"), kFileNotFound);

    WriteBytes("FRESH.TMP", "first save");
    // A first save has no target yet, and the call must work all the same.
    EXPECT_EQ(ReplaceFileFromTemp("FRESH.TMP", "FRESH.CKT"), kFileOk);
    EXPECT_EQ(ReadBytes("FRESH.CKT"), "first save");

    // Without a finished temporary file the target stays as it was.
    EXPECT_EQ(ReplaceFileFromTemp("GONE.TMP", "TARGET.CKT"), kFileRenameProblem);
    EXPECT_EQ(ReadBytes("TARGET.CKT"), "new circuit");
}

TEST_F(FileLayerTest, DiskFreeBytes)
{
    // A name that begins with a backslash gets this fixed value, the largest signed 32-bit number,
    // whether it names a share or a path without a drive letter.
    EXPECT_EQ(DiskFreeBytes("\\\\server\\share\\a.ckt"), 2147483647);
    EXPECT_EQ(DiskFreeBytes("\\a.ckt"), 2147483647);
    EXPECT_EQ(DiskFreeBytes(nullptr), 0);
    EXPECT_GT(DiskFreeBytes("relative.ckt"), 0);
    EXPECT_GT(DiskFreeBytes(ScratchPath(dir, "absolute.ckt").c_str()), 0);
    // Relative and absolute names of one folder lie on one disk.
    const int64_t relative = DiskFreeBytes("relative.ckt");
    const int64_t absolute = DiskFreeBytes(ScratchPath(dir, "x.ckt").c_str());
    // The two figures are taken one after the other and other programs may use the disk in
    // between, so a difference of up to 64 MB is accepted.
    EXPECT_NEAR(static_cast<double>(relative), static_cast<double>(absolute), 64.0 * 1024 * 1024);
#ifdef _WIN32
    EXPECT_EQ(DiskFreeBytes("Q:\\nowhere\\a.ckt"), 0);
#else
    EXPECT_EQ(DiskFreeBytes("/no/such/folder/a.ckt"), 0);
#endif
}

// A file in memory answers every call as the same file on disk does.
TEST_F(FileLayerTest, MemoryFilesAnswerAsFilesOnDisk)
{
    // One script runs on both volumes with only the name prefix changed. It gathers each result
    // code, and the values read, in one list, so a difference shows up by its place in the list.
    const auto steps = [](const std::string& at) {
        std::vector<int> results;
        const std::string a = at + "A.BIN", b = at + "B.BIN", c = at + "C.BIN";
        results.push_back(FileCreate(a.c_str()));
        int ref = -1;
        results.push_back(FileOpen(a.c_str(), &ref, kFileModeReadWrite));
        results.push_back(FileWrite(ref, 6, "abcdef"));
        results.push_back(SetFilePos(ref, kSeekStart, 2));
        results.push_back(FileWrite(ref, 2, "XY"));
        results.push_back(SetFilePos(ref, kSeekEnd, -1));
        char byte[8] = {};
        results.push_back(FileRead(ref, 1, byte));
        // The file holds "abXYef" by now. One back from the end is offset 5, so the byte is 'f',
        // and the next read finds the end with the position still at 6.
        results.push_back(byte[0]);
        results.push_back(FileRead(ref, 1, byte));
        long at_ = -1;
        results.push_back(GetFilePos(ref, &at_));
        results.push_back(static_cast<int>(at_));
        results.push_back(SetFilePos(ref, kSeekStart, -1));
        int64_t size = -1;
        results.push_back(GetFileSize(ref, &size));
        results.push_back(static_cast<int>(size));
        results.push_back(FileClose(ref));
        results.push_back(FileOpen(a.c_str(), &ref, kFileModeRead));
        // The file was opened for reading only, so the write must fail; the expected list has
        // kFileIoError here.
        results.push_back(FileWrite(ref, 1, "z"));
        results.push_back(FileClose(ref));
        results.push_back(FileRename(a.c_str(), b.c_str()));
        results.push_back(FileReadable(a.c_str()));
        results.push_back(FileCreate(c.c_str()));
        // C exists, so the plain rename is refused and B stays. The replace on the next line then
        // moves B over C, after which B is no longer readable.
        results.push_back(FileRename(b.c_str(), c.c_str()));
        results.push_back(ReplaceFileFromTemp(b.c_str(), c.c_str()));
        results.push_back(FileReadable(b.c_str()));
        results.push_back(FileOpen(c.c_str(), &ref, kFileModeWrite));
        results.push_back(FileClose(ref));
        results.push_back(FileDelete(c.c_str()));
        results.push_back(FileDelete(c.c_str()));
        results.push_back(FileOpen(c.c_str(), &ref, kFileModeRead));
        return results;
    };
    // The script deletes its last file, so the disk run leaves the folder empty and the listing at
    // the end can show whether the memory run wrote anything there.
    const std::vector<int> onDisk = steps("");
    const std::vector<int> inMemory = steps(kMemoryVolume);
    EXPECT_EQ(onDisk, inMemory);
    // Comparing the two runs finds a difference between the volumes; comparing with this list also
    // finds a mistake that both share.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 'f', kFileEndOfFile, 0, 6, kFileIoError, 0, 6, 0, 0,
                                       kFileIoError, 0, 0, 0, 0, kFileDuplicateName, 0, 0, 0, 0, 0,
                                       kFileNotFound, kFileNotFound};
    EXPECT_EQ(inMemory, expected);
    // Nothing of the memory volume reached the disk.
    EXPECT_TRUE(FolderNames(dir).empty());
}

TEST_F(FileLayerTest, MemoryFilesKeepTheirBytesAndOnlyTheirVolume)
{
    // A name without the volume's prefix is refused, so this call can't be used to write a file on
    // disk.
    EXPECT_EQ(PutMemoryFile("PLAIN.BIN", "x", 1), kFileBadName);
    EXPECT_EQ(PutMemoryFile(nullptr, "x", 1), kFileBadName);
    // The length decides how much is stored, not a closing NUL, so the zero byte in the middle
    // survives.
    ASSERT_EQ(PutMemoryFile("mem:DATA", "a\0b", 3), kFileOk);
    EXPECT_EQ(LayerBytes("mem:DATA"), std::string("a\0b", 3));
    EXPECT_FALSE(FileReadable("mem:data"));  // names are compared as written
    // A second put under the same name replaces the whole contents, not just the first bytes.
    ASSERT_EQ(PutMemoryFile("mem:DATA", "new", 3), kFileOk);
    EXPECT_EQ(LayerBytes("mem:DATA"), "new");
    ClearMemoryFiles();
    EXPECT_FALSE(FileReadable("mem:DATA"));
    // The memory volume holds a bounded count of files.
    int made = 0;
    while (PutMemoryFile(("mem:F" + std::to_string(made)).c_str(), "", 0) == kFileOk && made < 1000) ++made;
    // One more put confirms that the loop stopped because the volume was full. Its limit of 1000
    // is there to end it if there were no bound, and the exact bound is left open between 8 and
    // 999.
    EXPECT_EQ(PutMemoryFile("mem:ONE_MORE", "", 0), kFileTooMany);
    EXPECT_GE(made, 8);
    EXPECT_LT(made, 1000);
}

// The size is that of the line buffer including the closing NUL, and the expected lines are in the
// form that LinesOf gives.
struct LineCase {
    const char* bytes;
    int mode;
    size_t size;
    const char* lines;
};

// Lines come as fgets gives them; text mode reads the file as the Windows
// runtime's text mode does, on disk and in memory alike.
TEST_F(FileLayerTest, LinesReadAsTheRuntimeReadsThem)
{
    // A size of 4 cuts "abcdefgh\n" into "abc", "def" and "gh\n", and a size of 2 leaves room for
    // just one character. A last line without a line end still counts as a line, while an empty
    // file gives none. The two "kept" cases use the same bytes and differ only in mode: Ctrl-Z
    // ends the text in one and is an ordinary byte in the other.
    const LineCase cases[] = {
        {"one\r\ntwo\n", kFileModeRead, 80, "one\r\n|two\n|"},
        {"one\r\ntwo\n", kFileModeText, 80, "one\n|two\n|"},
        {"no end", kFileModeRead, 80, "no end|"},
        {"abcdefgh\n", kFileModeRead, 4, "abc|def|gh\n|"},
        {"lone\rcr\r\n", kFileModeText, 80, "lone\rcr\n|"},
        {"kept\n\x1agone\n", kFileModeText, 80, "kept\n|"},
        {"kept\n\x1agone\n", kFileModeRead, 80, "kept\n|\x1agone\n|"},
        {"", kFileModeRead, 80, ""},
        {"\n\n", kFileModeRead, 2, "\n|\n|"},
    };
    for (const char* at : {"", "mem:"}) {
        for (const LineCase& c : cases) {
            const std::string name = std::string(at) + "LINES.TXT";
            PutBytes(name, c.bytes);
            EXPECT_EQ(LinesOf(name, c.mode, c.size), c.lines) << at << " " << c.bytes << " " << c.size;
        }
    }
    int ref = -1;
    PutBytes("L.TXT", "x\n");
    ASSERT_EQ(FileOpen("L.TXT", &ref, kFileModeRead), kFileOk);
    char tiny[1];
    // One byte has room only for the NUL, so the call is refused. It must also consume nothing, as
    // the 'x' read next shows.
    EXPECT_EQ(FileReadLine(ref, tiny, sizeof tiny), kFileBadParameter);
    EXPECT_EQ(FileReadChar(ref), 'x');
    EXPECT_EQ(FileReadChar(ref), '\n');
    // The end of the file and a bad reference number both give -1, so this call alone can't tell
    // them apart.
    EXPECT_EQ(FileReadChar(ref), -1);
    EXPECT_EQ(FileReadChar(kRefNumCount), -1);
}

TEST_F(FileLayerTest, TextWritesKeepTheirBytes)
{
    int ref = -1;
    ASSERT_EQ(FileCreate("W.TXT"), kFileOk);
    ASSERT_EQ(FileOpen("W.TXT", &ref, kFileModeWrite), kFileOk);
    // FileWriteLine adds CR LF after its text, whereas FileWriteText writes its bytes as given, so
    // the LF inside "as\nit is" stays alone.
    EXPECT_EQ(FileWriteLine(ref, "first"), kFileOk);
    EXPECT_EQ(FileWriteText(ref, "as\nit is"), kFileOk);
    ASSERT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(ReadBytes("W.TXT"), "first\r\nas\nit is");
    // The LF gets a CR even where one already stands before it, so "b\r\n" becomes "b\r\r\n".
    // Reading drops just one CR again, and the next line gets "b\r\n" back.
    EXPECT_EQ(TextModeBytes("a\nb\r\n"), "a\r\nb\r\r\n");
    EXPECT_EQ(TextModeText("a\r\nb\r\r\n\x1a c", 10), "a\nb\r\n");
}

// Text mode drops the CR of each CR LF and stops at a Ctrl-Z; every other
// byte, a lone CR too, stays. Writing puts a CR before every LF.
TEST(TextModeTest, TranslatesBothWays)
{
    // In "\r\r\r\n" only the CR right before the LF goes, and in "a\r\x1a\n" the CR stays because
    // Ctrl-Z follows it. The strings with a zero byte need explicit lengths, which also take in
    // the literal's own closing NUL: eight bytes become seven.
    const struct {
        std::string bytes, text;
    } reads[] = {
        {"", ""},
        {"plain", "plain"},
        {"\r", "\r"},
        {"\r\n", "\n"},
        {"\n\n\r", "\n\n\r"},
        {"\r\r\r\n", "\r\r\n"},
        {"a\r\x1a\n", "a\r"},
        {"\x1a\r\n", ""},
        {std::string("nul\0\r\nz", 8), std::string("nul\0\nz", 7)},
    };
    for (const auto& r : reads) EXPECT_EQ(TextModeText(r.bytes.data(), r.bytes.size()), r.text) << r.bytes;
    const struct {
        std::string text, bytes;
    } writes[] = {
        {"", ""}, {"\n", "\r\n"}, {"x", "x"}, {"\n\nab\n", "\r\n\r\nab\r\n"}, {"\r", "\r"},
    };
    for (const auto& w : writes) EXPECT_EQ(TextModeBytes(w.text), w.bytes) << w.text;
}

// Text mode read a word at a time gives what one byte at a time gives, for
// every mix of CR, LF and Ctrl-Z at every place in and across the words
// (a CR as a word's last byte with its LF in the next, a CR last in the
// text, runs of CRs).
TEST(TextModeTest, WordsTranslateAsBytesDo)
{
    // This is the plain rule to compare against: stop at the first Ctrl-Z, and leave out a CR only
    // when a next byte exists and is LF.
    auto byByte = [](const std::string& bytes) {
        std::string text;
        for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
            if (bytes[i] != '\r' || i + 1 >= bytes.size() || bytes[i + 1] != '\n') text += bytes[i];
        }
        return text;
    };
    // CR and LF stand in the list twice so that they meet often. '\x0c' is one below CR and '\x8d'
    // is CR with the top bit set, values that arithmetic on whole words could mistake for it.
    // Ctrl-Z must stay last, because choosing among seven letters leaves it out.
    const char alphabet[] = {'\r', '\n', 'a', '\x0c', '\r', '\n', '\x8d', '\x1a'};
    // The fixed seed gives the same texts on each run, so the round number printed on failure is
    // enough to find the case again.
    uint32_t seed = 12345;
    for (int round = 0; round < 20000; ++round) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so lengths and letters are
        // taken from higher ones. Lengths run from 0 to 120.
        const size_t length = (seed >> 8) % 121;
        // With Ctrl-Z in each round, a text would end after about eight letters on average and the
        // later words would rarely be tested.
        const int letters = round % 8 == 0 ? 8 : 7;  // Ctrl-Z only in some
        std::string bytes;
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes += alphabet[(seed >> 16) % letters];
        }
        ASSERT_EQ(TextModeText(bytes.data(), bytes.size()), byByte(bytes)) << round;
    }
    const std::string lines = "0\r\n0\r\n12 34\r\n\r\n\r\r\n5678901\r\n";
    std::string many;
    // The prefix grows by one byte each time, so the block starts at ever different offsets within
    // a word. A prefix may also end between a CR and its LF, which leaves a lone CR.
    for (int i = 0; i < 50; ++i) many += lines.substr(0, static_cast<size_t>(i) % lines.size()) + lines;
    EXPECT_EQ(TextModeText(many.data(), many.size()), byByte(many));
}

// A long text goes to the file in pieces: every line end comes out as CR
// LF wherever it falls against a piece's edge, and a failed write of a
// later piece leaves the target as it was.
TEST_F(FileLayerTest, LongTextRewritesKeepEveryLineEnd)
{
    auto crlf = [](const std::string& text) {
        std::string bytes;
        for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return bytes;
    };
    std::vector<std::string> texts;
    // These lengths put the first line end just before, at and after offset 65536, and just before
    // 131072. With 65535 letters, for example, its CR is byte 65535 and its LF byte 65536.
    for (size_t before : {65533u, 65534u, 65535u, 65536u, 131071u})
        texts.push_back(std::string(before, 'x') + "\n" + std::string(before % 7, 'y') + "\n");
    // Each character doubles here, so 70000 become 140000 bytes, the largest growth a text can
    // have.
    texts.push_back(std::string(70000, '\n'));
    std::string lines;
    // The numbers grow in length and every third one ends a line, so line ends fall at irregular
    // places.
    for (int i = 0; lines.size() < 300000; ++i) lines += std::to_string(i * 7919) + (i % 3 ? " " : "\n");
    texts.push_back(lines);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        ASSERT_EQ(RewriteTextFile("LONG.TXT", text), kFileOk);
        // The strings are compared inside EXPECT_TRUE so that a failure doesn't print hundreds of
        // thousands of characters; the trace gives the text's size instead.
        EXPECT_TRUE(ReadBytes("LONG.TXT") == crlf(text));
        EXPECT_TRUE(TextModeBytes(text) == crlf(text));
    }
    // The second write fails, when part of the new text has already gone out. The target must
    // still hold the last text of the loop, which is why the check below compares with lines.
    ArmFileFault(kFileStepWrite, 2);
    EXPECT_EQ(RewriteTextFile("LONG.TXT", std::string(200000, 'z')), kFileIoError);
    DisarmFileFaults();
    EXPECT_TRUE(ReadBytes("LONG.TXT") == crlf(lines));
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"LONG.TXT"});
}

// A rewrite's new file takes the target's place only when it is finished;
// abandoned, or dropped half way, it leaves the target and no temporary file.
TEST_F(FileLayerTest, RewritesReplaceOnlyWhenFinished)
{
    WriteBytes("T.DAT", "old");
    {
        // The scope ends with the rewrite unfinished, so its destructor has to close the slot and
        // remove the temporary file.
        FileRewrite rewrite;
        ASSERT_EQ(BeginRewrite(&rewrite, "T.DAT"), kFileOk);
        EXPECT_EQ(rewrite.temp, "T.DAT.$$$");
        ASSERT_EQ(FileWriteText(rewrite.refNum, "half"), kFileOk);
    }
    EXPECT_EQ(ReadBytes("T.DAT"), "old");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"T.DAT"});

    FileRewrite rewrite;
    // A third argument names the temporary file in place of the default, which is the target's
    // name with ".$$$" added.
    ASSERT_EQ(BeginRewrite(&rewrite, "T.DAT", "T.NEW"), kFileOk);
    ASSERT_EQ(FileWriteText(rewrite.refNum, "abandoned"), kFileOk);
    AbandonRewrite(&rewrite);
    EXPECT_EQ(ReadBytes("T.DAT"), "old");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"T.DAT"});

    WriteBytes("T.NEW", "left by a crash");
    // A temporary file left from an earlier run must not block a new rewrite, nor may its old
    // bytes stay in the result.
    ASSERT_EQ(BeginRewrite(&rewrite, "T.DAT", "T.NEW"), kFileOk);
    ASSERT_EQ(FileWriteText(rewrite.refNum, "new"), kFileOk);
    EXPECT_EQ(FinishRewrite(&rewrite), kFileOk);
    // Once finished, the rewrite holds nothing more to put in place, so a second finish is refused
    // and the target stays as it is.
    EXPECT_EQ(FinishRewrite(&rewrite), kFileBadParameter);
    EXPECT_EQ(ReadBytes("T.DAT"), "new");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"T.DAT"});

    EXPECT_EQ(RewriteTextFile("FRESH.TXT", "a\nb\n"), kFileOk);
    EXPECT_EQ(ReadBytes("FRESH.TXT"), "a\r\nb\r\n");
    EXPECT_EQ(BeginRewrite(&rewrite, "NO_SUCH_FOLDER/X.DAT"), kFileOpenForWriting);
    EXPECT_EQ(RewriteFile(nullptr, "x", 1), kFileBadName);
    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"FRESH.TXT", "T.DAT"}));
}

// Off, the plan counts nothing; armed, it counts every step and fails the
// chosen one, and each failure leaves a rewrite's target as it was.
TEST_F(FileLayerTest, FailurePlanFailsTheNthStep)
{
    WriteBytes("T.DAT", "old");
    ASSERT_EQ(RewriteFile("T.DAT", "old", 3), kFileOk);
    for (int step = 0; step < kFileStepCount; ++step) EXPECT_EQ(FileStepsCounted(step), 0) << step;

    // Steps are numbered from 1, so arming step 0 fails nothing and only counts. This trial run
    // shows how many failures the loops below have to try.
    ArmFileFault(kFileStepOpen, 0);
    ASSERT_EQ(RewriteFile("T.DAT", "new", 3), kFileOk);
    // The counts are copied because arming the plan again starts them afresh.
    const long counted[kFileStepCount] = {FileStepsCounted(kFileStepOpen), FileStepsCounted(kFileStepWrite),
                                          FileStepsCounted(kFileStepClose), FileStepsCounted(kFileStepRename)};
    EXPECT_EQ(counted[kFileStepOpen], 2);  // the create and the open
    EXPECT_EQ(counted[kFileStepWrite], 1);
    EXPECT_EQ(counted[kFileStepClose], 1);
    EXPECT_EQ(counted[kFileStepRename], 1);
    // Both this table and counted are indexed by step number, so their entries must stay in the
    // order open, write, close, rename.
    const int expected[kFileStepCount] = {kFileOpenForWriting, kFileIoError, kFileSaveIncomplete,
                                          kFileRenameProblem};
    for (const char* at : {"", "mem:"}) {
        const std::string target = std::string(at) + "T.DAT";
        PutBytes(target, "old");
        for (int step = 0; step < kFileStepCount; ++step) {
            for (long n = 1; n <= counted[step]; ++n) {
                // For each volume this makes five runs: two for the open step and one for each of
                // the others. "old" is put in place only once per volume, because no failure may
                // change it.
                ArmFileFault(step, n);
                const int result = RewriteFile(target.c_str(), "new", 3);
                // For the second open only a failure is asked for, without fixing its code; the
                // first one is the create, whose code is known.
                if (step != kFileStepOpen || n == 1) EXPECT_EQ(result, expected[step]) << step << " " << n;
                EXPECT_NE(result, kFileOk) << step << " " << n;
                EXPECT_EQ(LayerBytes(target), "old") << step << " " << n;
                EXPECT_FALSE(FileReadable((target + ".$$$").c_str())) << step << " " << n;
            }
        }
    }
    DisarmFileFaults();
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"T.DAT"});
    // A failed open of an existing file is an open error, of a missing one
    // a missing file.
    ArmFileFault(kFileStepOpen, 1);
    int ref = -1;
    EXPECT_EQ(FileOpen("T.DAT", &ref, kFileModeRead), kFileOpenError);
    ArmFileFault(kFileStepOpen, 1);
    EXPECT_EQ(FileOpen("NONE.DAT", &ref, kFileModeRead), kFileNotFound);
    // Only the close of a written file counts, and a failed one still
    // frees the slot.
    ArmFileFault(kFileStepClose, 1);
    // The plan is still armed here, but nothing has been written, so this close passes uncounted.
    // The close after the write further down is therefore the first to count, and it fails.
    ASSERT_EQ(FileOpen("T.DAT", &ref, kFileModeReadWrite), kFileOk);
    EXPECT_EQ(FileClose(ref), kFileOk);
    EXPECT_EQ(FileStepsCounted(kFileStepClose), 0);
    ASSERT_EQ(FileOpen("T.DAT", &ref, kFileModeReadWrite), kFileOk);
    ASSERT_EQ(FileWrite(ref, 1, "x"), kFileOk);
    // FileClose itself reports kFileIoError; RewriteFile turns the same failure into
    // kFileSaveIncomplete, as the table above has it.
    EXPECT_EQ(FileClose(ref), kFileIoError);
    EXPECT_EQ(CheckRefNum(ref), kFileOpenError);
    DisarmFileFaults();
    // A name still held open would give kFileBusy, so this also shows that the failed close let go
    // of the file.
    EXPECT_EQ(FileDelete("T.DAT"), kFileOk);
}

}  // namespace
