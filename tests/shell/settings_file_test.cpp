/*
 * Checks the settings file against the program's global options: tests write it with
 * WritePreferences, read it back with ReadPreferences, or decode crafted records directly. Tests
 * on the fixture share those globals and one file, so the fixture first sets known values. The
 * stored record is scrambled, and the same pass scrambles and unscrambles, so a test that looks at
 * raw offsets runs it over the file's bytes and a test that crafts a file runs it before writing.
 * Tests outside the fixture touch no file and work on arrays in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "shell/program_options.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Joins four bytes, lowest first: 90 01 00 00 in hex gives 0x190, which is 400. The top byte is
// cast before its shift because a promoted byte of 0x80 or more would reach the sign bit of an
// int.
uint32_t U32At(const uint8_t* r, int at)
{
    return r[at] | r[at + 1] << 8 | r[at + 2] << 16 | static_cast<uint32_t>(r[at + 3]) << 24;
}

void PutU32At(uint8_t* r, int at, uint32_t v)
{
    // Stores the lowest byte first whatever the host's byte order, the inverse of U32At: 20
    // becomes 14 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

float FloatAt(const uint8_t* r, int at)
{
    uint32_t bits = U32At(r, at);
    float f;
    // Copying the bits avoids reading a float through a byte pointer, which would break the
    // aliasing and alignment rules. The bytes 00 00 A0 40 give 0x40A00000, which is 5.0.
    std::memcpy(&f, &bits, 4);
    return f;
}

std::string TextAt(const uint8_t* r, int at)
{
    // Stops at the first zero byte, so the field must hold its terminator inside the record.
    return std::string(reinterpret_cast<const char*>(r + at));
}

// Writes the first bytes of a plain record to the settings file, scrambled
// as the program stores it.
void WriteStoredRecord(const uint8_t* plain, size_t bytes)
{
    uint8_t scrambled[kSettingsRecordSize];
    // Copies a whole record whatever the byte count, so plain must hold kSettingsRecordSize bytes
    // even for a short file. Scrambling before the cut gives a short file the same leading bytes
    // as a full one. The count must not exceed the record size.
    std::memcpy(scrambled, plain, sizeof scrambled);
    ScrambleSettingsRecord(scrambled);
    WriteBytes(ProjectFilePath, std::string(reinterpret_cast<char*>(scrambled), bytes));
}

// Members initialise in declaration order, so the scratch folder is entered and the seam installed
// before SetUp runs.
struct SettingsFile : ::testing::Test {
    std::string dir = EnterScratchDir();
    ScriptedSeam& seam = InstallScriptedSeam();
    // Starts at zero, so a nonzero byte in a written file comes from the writer or from the test
    // itself.
    uint8_t record[kSettingsRecordSize] = {};
    void SetUp() override
    {
        // A bare name, so the file is looked up in the current folder.
        CopyString(ProjectFilePath, "FERQUILL.DAT");
        // DefaultFolders below builds its paths from this folder, so it has to be set first. Empty
        // gives bare names such as USER.LIB.
        ProjectFolder[0] = '\0';
        IsColorDisplay = 1;
        PrintLedState = ExportLedState = kLedStateSimulation;
        ExportFormat = kExportMetafile;
        CopyString(PlotFontType, "TrueType");
        CopyString(PlotFontName, "Arial");
        ResetOptions(1);
        DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, UserLibRecord.path, DeviceLibRecord.path, ScriptPath);
    }
};

TEST(SettingsScramble, SamePassScramblesAndUnscrambles)
{
    uint8_t record[kSettingsRecordSize];
    for (int i = 0; i < kSettingsRecordSize; ++i) record[i] = static_cast<uint8_t>(i * 7);
    uint8_t copy[kSettingsRecordSize];
    std::memcpy(copy, record, sizeof copy);
    ScrambleSettingsRecord(copy);
    // By chance about one byte in 256 would come out equal. The limit of 64 leaves room for that
    // but not for a long stretch left as it was.
    int same = 0;
    for (int i = 0; i < kSettingsRecordSize; ++i) same += copy[i] == record[i];
    EXPECT_LT(same, 64);  // the stream is no constant and no short repeat
    // The second pass must start its stream where the first did; state carried over between calls
    // would fail this check.
    ScrambleSettingsRecord(copy);
    EXPECT_EQ(std::memcmp(copy, record, sizeof copy), 0);
}

TEST_F(SettingsFile, DefaultRecordHasItsFieldsAtTheirOffsets)
{
    // SetUp built the paths with an empty folder, so they are built again after the change;
    // otherwise the record would hold names without C:\FQ.
    CopyString(ProjectFolder, "C:\\FQ\\");
    DefaultFolders(CircuitFileRecord.path, SubcircuitFilePath, ModelFilePath, UserLibRecord.path, DeviceLibRecord.path, ScriptPath);
    ASSERT_EQ(WritePreferences(record, 1), 1);
    const std::string stored = ReadBytes(ProjectFilePath);
    ASSERT_EQ(stored.size(), static_cast<size_t>(kSettingsRecordSize));
    uint8_t plain[kSettingsRecordSize];
    std::memcpy(plain, stored.data(), sizeof plain);
    ScrambleSettingsRecord(plain);

    // The mask picks two bits of the word: 0x20000000 is the tool bar and 0x10000000 is repeat.
    // The other bits are not checked here.
    EXPECT_EQ(U32At(plain, 400) & 0x30000000u, 0x20000000u);  // tool bar shown, repeat off
    EXPECT_EQ(U32At(plain, 404), 0x1u | 0x4u | 0x10u | 0x8000u);
    // Eight words at offsets 412 to 440. The first two are the grid, the third at 420 is the
    // horizontal pin tolerance, and the last two at 436 and 440 are the transient cycles and
    // points per cycle.
    const uint32_t integers[8] = {10, 10, 3, 3, 3, 3, 5, 50};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(U32At(plain, 412 + 4 * i), integers[i]) << i;
    EXPECT_EQ(TextAt(plain, 512), "C:\\FQ\\CIRCUITS\\*.CKT");
    EXPECT_EQ(TextAt(plain, 768), "C:\\FQ\\MODELS\\*.SUB");
    EXPECT_EQ(TextAt(plain, 1024), "C:\\FQ\\MODELS\\*.MOD");
    EXPECT_EQ(TextAt(plain, 1280), "C:\\FQ\\USER.LIB");
    EXPECT_EQ(TextAt(plain, 1536), "C:\\FQ\\DEVICE.LIB");
    EXPECT_EQ(TextAt(plain, 2048), "C:\\FQ\\SCRIPTS\\*.SRP");
    EXPECT_FLOAT_EQ(FloatAt(plain, 1800), 5.0f);
    EXPECT_FLOAT_EQ(FloatAt(plain, 1804), 0.0f);
    EXPECT_FLOAT_EQ(FloatAt(plain, 1808), 1e9f);
    EXPECT_FLOAT_EQ(FloatAt(plain, 1812), 0.001f);
    EXPECT_EQ(TextAt(plain, 2000), "TrueType");
    EXPECT_EQ(TextAt(plain, 2016), "Arial");
    // Samples from the stretches between fields, many right at an edge: 408 lies just before the
    // integers at 412, 444 just after the last one at 440, and 1816 just after the float at 1812.
    // A field that moved or grew would show up here.
    for (int at : {0, 64, 65, 97, 98, 399, 408, 444, 511, 1792, 1816, 1999, 2304, 3071})
        EXPECT_EQ(plain[at], 0) << at;
    EXPECT_TRUE(seam.calls.empty());
}

// The caller's record is the base of what gets written, so bytes that belong to no option must
// pass through unchanged. This keeps data the program does not interpret.
TEST_F(SettingsFile, ReservedBytesSurviveARewrite)
{
    record[0] = 0x5A;
    record[64] = 0xA5;
    record[3000] = 0x11;
    ASSERT_EQ(WritePreferences(record, 1), 1);
    uint8_t back[kSettingsRecordSize];
    // The checks look at the returned record, not at the global options.
    ASSERT_EQ(ReadPreferences(back, 0), 1);
    EXPECT_EQ(back[0], 0x5A);
    EXPECT_EQ(back[64], 0xA5);
    EXPECT_EQ(back[3000], 0x11);
}

TEST_F(SettingsFile, OptionsRoundTripIncludingDibExport)
{
    // Both values lie inside the range of 2 to 100 that decoding enforces, so they must come back
    // unaltered.
    GridX = 25;
    GridY = 40;
    SnapToGrid = 1;
    SoundOn = 1;
    RepeatOn = 1;
    ExportFormat = kExportDib;
    PrintLedState = kLedStateOn;
    ExportLedState = kLedStateOff;
    CopyString(PlotFontName, "Courier New");
    CopyString(ModelFilePath, "D:\\LIB\\*.MOD");
    ASSERT_EQ(WritePreferences(record, 1), 1);
    // Puts different values into the globals before reading. Without this the checks below would
    // pass even if the read applied nothing.
    ResetOptions(1);
    ExportFormat = kExportMetafile;
    PrintLedState = ExportLedState = kLedStateSimulation;
    CopyString(PlotFontName, "Arial");
    uint8_t back[kSettingsRecordSize];
    ASSERT_EQ(ReadPreferences(back, 1), 1);
    EXPECT_EQ(GridX, 25);
    EXPECT_EQ(GridY, 40);
    EXPECT_EQ(SnapToGrid, 1);
    EXPECT_EQ(SoundOn, 1);
    EXPECT_EQ(RepeatOn, 1);
    EXPECT_EQ(ToolbarShown, 1);
    EXPECT_EQ(ExportFormat, kExportDib);
    EXPECT_EQ(PrintLedState, kLedStateOn);
    EXPECT_EQ(ExportLedState, kLedStateOff);
    EXPECT_STREQ(PlotFontName, "Courier New");
    EXPECT_STREQ(ModelFilePath, "D:\\LIB\\*.MOD");
    // The test did not set this path. It follows the model path: the folder D:\LIB stays and *.MOD
    // becomes *.SUB.
    EXPECT_STREQ(SubcircuitFilePath, "D:\\LIB\\*.SUB");
}

TEST_F(SettingsFile, LibraryPathsReachTheLibraryReader)
{
    // The library reader opens the paths of the file records: the settings
    // must land there, not in a copy.
    CopyString(UserLibRecord.path, "D:\\MACROS\\MINE.LIB");
    ASSERT_EQ(WritePreferences(record, 1), 1);
    // Marks both paths so that a read that leaves them alone is noticed.
    CopyString(UserLibRecord.path, "elsewhere");
    CopyString(DeviceLibRecord.path, "elsewhere");
    uint8_t back[kSettingsRecordSize];
    ASSERT_EQ(ReadPreferences(back, 1), 1);
    EXPECT_STREQ(UserLibRecord.path, "D:\\MACROS\\MINE.LIB");
    // The device library is always the one in the program folder.
    const std::string deviceLib = DeviceLibRecord.path;
    // DEVICE.LIB has ten characters. With a shorter string the subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(deviceLib.size(), 10u);
    EXPECT_EQ(deviceLib.substr(deviceLib.size() - 10), "DEVICE.LIB");
    CopyString(CircuitFileRecord.path, "C:\\CIRCUITS\\AMP.CKT");
    EXPECT_STREQ(CircuitFileRecord.path, "C:\\CIRCUITS\\AMP.CKT");
}

TEST_F(SettingsFile, MissingFileIsNoErrorAndLeavesDefaults)
{
    // A result of 0 means there was no file. An existing file gives 1 even when it is empty, as
    // the short-file cases show.
    EXPECT_EQ(ReadPreferences(record, 1), 0);
    EXPECT_TRUE(seam.CallsOf(SeamCall::kMessageBox).empty());
    EXPECT_EQ(GridX, 10);
    EXPECT_STREQ(UserLibRecord.path, "USER.LIB");
}

TEST_F(SettingsFile, ShortFilesApplyOnlyWhatTheyHold)
{
    uint8_t plain[kSettingsRecordSize] = {};
    PutU32At(plain, 412, 20);                              // GridX
    PutU32At(plain, 404, 0x2);                             // SnapToGrid
    // The lengths count the terminator: six letters and a zero here, eight characters and a zero
    // for the script path.
    std::memcpy(plain + kSetFontFace, "Tahoma", 7);
    std::memcpy(plain + kSetScriptPath, "S:\\*.SRP", 9);   // beyond 2048 bytes
    // Below 2048 bytes nothing is applied, even though a file of 2047 bytes already holds the grid
    // at 412. From 2048 on the fields before that offset count, but the script path, which starts
    // there, does not.
    const struct {
        size_t bytes;
        int grid;
        const char* face;
    } cases[] = {{0, 10, "Arial"}, {2047, 10, "Arial"}, {2048, 20, "Tahoma"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Restores the defaults for every case, so a value applied in one pass cannot be mistaken
        // for the result of the next.
        ResetOptions(1);
        CopyString(PlotFontName, "Arial");
        ProjectFolder[0] = '\0';
        WriteStoredRecord(plain, c.bytes);
        uint8_t read[kSettingsRecordSize];
        ASSERT_EQ(ReadPreferences(read, 1), 1);
        EXPECT_EQ(GridX, c.grid);
        EXPECT_STREQ(PlotFontName, c.face);
        EXPECT_STRNE(ScriptPath, "S:\\*.SRP");
        // The array is not initialised here, so the reader itself has to fill the part beyond the
        // end of the file with zeros.
        for (size_t at = c.bytes; at < kSettingsRecordSize; ++at) ASSERT_EQ(read[at], 0) << at;
    }
}

TEST_F(SettingsFile, FaultValuesAloneAreNoEmptyRecord)
{
    uint8_t plain[kSettingsRecordSize] = {};
    const float high = 3.3f;
    std::memcpy(plain + kSetFaultValues, &high, 4);
    WriteStoredRecord(plain, kSettingsRecordSize);
    // 77 is neither the default 10 nor the smallest grid 2, so the final value tells apart a grid
    // left alone, one reset and one taken from the record.
    GridX = 77;
    ASSERT_EQ(ReadPreferences(record, 1), 1);
    EXPECT_FLOAT_EQ(FaultHighValue, 3.3f);
    EXPECT_FLOAT_EQ(FaultOpenValue, 0.0f);
    EXPECT_EQ(GridX, 2);  // taken from the record (raised to the smallest grid), not reset to 10
}

TEST_F(SettingsFile, DamagedValuesAreClampedAndTextsBounded)
{
    uint8_t plain[kSettingsRecordSize] = {};
    PutU32At(plain, 404, 0x1);
    PutU32At(plain, 412, 0);            // grid 0 would divide by zero
    PutU32At(plain, 416, 0x7FFFFFFF);
    PutU32At(plain, 420, 0xFFFFFFFF);   // -1
    PutU32At(plain, 440, 0);
    // One fill covers both fields, as the face follows the type directly. Without a bound, copying
    // the type would run on into the face.
    std::memset(plain + kSetFontType, 'T', kSetFontTypeSize + kSetFontFaceSize);  // no terminators
    // Fills two path lengths, so the text goes on past the end of the user library path.
    std::memset(plain + kSetUserLibPath, 'u', kSettingsPathSize * 2);
    SettingsValues v;
    // Takes the plain record, so no scrambling is needed here.
    DecodeSettingsRecord(plain, &v);
    EXPECT_EQ(v.GridX, 2);
    EXPECT_EQ(v.GridY, 100);
    EXPECT_EQ(v.PinHitToleranceX, 1);
    EXPECT_EQ(v.TranPointsPerCycle, 5);
    // Each text keeps its last byte for the terminator, hence a length of one less than the field.
    EXPECT_EQ(std::strlen(v.FontType), static_cast<size_t>(kSetFontTypeSize - 1));
    EXPECT_EQ(std::strlen(v.FontFace), static_cast<size_t>(kSetFontFaceSize - 1));
    EXPECT_EQ(std::strlen(v.UserLibPath), static_cast<size_t>(kSettingsPathSize - 1));
}

TEST(SettingsRanges, TransientCountsTakeWhatThePreferencesDialogAccepts)
{
    // At least 1 cycle and 5 points per cycle; above that the dialog only
    // asks before a long run, so large counts stay.
    const struct {
        // The words are stored unsigned but decoded as signed: 0xFFFFFFFF is -1 and 0x80000000 the
        // lowest int, so both rise to the minimum, while 0x7FFFFFFF is the largest int and stays.
        uint32_t cycles, points;
        int wantCycles, wantPoints;
    } cases[] = {
        {0, 0, 1, 5},
        {0xFFFFFFFF, 4, 1, 5},
        {1, 5, 1, 5},
        {5, 50, 5, 50},
        {1001, 10001, 1001, 10001},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {0x80000000, 0x80000000, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycles);
        uint8_t plain[kSettingsRecordSize] = {};
        PutU32At(plain, 436, c.cycles);
        PutU32At(plain, 440, c.points);
        SettingsValues v;
        DecodeSettingsRecord(plain, &v);
        EXPECT_EQ(v.TranCyclesDisplayed, c.wantCycles);
        EXPECT_EQ(v.TranPointsPerCycle, c.wantPoints);
    }
}

TEST(SettingsColors, StoredColoursAreRepairedPerElement)
{
    uint8_t plain[kSettingsRecordSize] = {};
    int colors[kElementCount];
    // A value no stored colour can produce, which shows that the first call leaves the array
    // alone.
    for (int& c : colors) c = -5;
    EXPECT_EQ(TakeStoredColors(plain, colors), 0);  // byte 65 zero: nothing stored
    EXPECT_EQ(colors[0], -5);
    // Cycles through the valid numbers 10 to 24: element 14 gets 24 and element 15 starts again at
    // 10. The next lines put 9 and 25, one step outside either end, into elements 3 and 23.
    for (int i = 0; i < kElementCount; ++i) plain[kSetColors + i] = static_cast<uint8_t>(10 + i % 15);
    plain[kSetColors + 3] = 9;
    plain[kSetColors + 23] = 25;
    plain[kSetColors + 24] = 0xFF;  // -1
    EXPECT_EQ(TakeStoredColors(plain, colors), 1);
    EXPECT_EQ(colors[0], 10);
    EXPECT_EQ(colors[14], 24);
    EXPECT_EQ(colors[3], 20);   // Black
    // Repairing the background to black as well would hide the elements that were repaired to
    // black.
    EXPECT_EQ(colors[23], 16);  // the circuit background becomes White
    EXPECT_EQ(colors[24], 20);
}

TEST(SettingsColors, DefaultsFollowTheDisplay)
{
    int colors[kElementCount];
    IsColorDisplay = 1;
    DefaultElementColors(colors);
    EXPECT_EQ(colors[1], 10);
    EXPECT_EQ(colors[18], 14);
    EXPECT_EQ(colors[24], 20);
    EXPECT_EQ(colors[32], 11);
    IsColorDisplay = 0;
    // Refills the same array without clearing it, so the checks also show that old entries are
    // replaced: element 1 goes from 10 to 13 and element 24 from 20 to 16.
    DefaultElementColors(colors);
    EXPECT_EQ(colors[1], 13);
    EXPECT_EQ(colors[2], 10);
    EXPECT_EQ(colors[18], 16);
    EXPECT_EQ(colors[24], 16);
    EXPECT_EQ(colors[23], 16);
    // The flag is global and outlives this test, so it goes back to the colour setting.
    IsColorDisplay = 1;
}

}  // namespace
