// The byte data of data sequencers and memories: list rows and typing into
// them, the pattern generator, the checks of the settings, the levels in
// the Parameters text, the working copy that Cancel gives back, and the
// bytes through a save and a read of the circuit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editor/data_sequencer.h"
#include "model/circuit_reader.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Exercises the editing of device bytes from the list rows down to the circuit file. The tests
// place a device in fresh global circuit lists, run the editor functions on its DataBytes or state
// words and compare what is left there. Sequencer rows have addresses from 1, while memory bytes
// start at index 0, so loops and comparisons differ by one between the two. The second fixture
// builds on the first: it adds a scripted seam that records message boxes and a scratch directory,
// so that saving and reading go through a real file.
class DataSequencerTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test works on lists that were not
    // set up.
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override { FreeCircuitLists(); }
    static ObjList* Place(int kind)
    {
        // The kind goes into the entry name, so a sequencer and a PROM in one circuit have
        // different names.
        const std::string name = "Data" + std::to_string(kind);
        ObjList* d = NewObject(AddTestLibEntry(kind, name.c_str(), 10), 0, 0, 0);
        // ASSERT cannot be used in a function that returns a value, so a null object is reported
        // here and still handed to the caller.
        EXPECT_NE(nullptr, d);
        return d;
    }
    // The low `bits` of bytes first to last.
    static std::vector<int> Values(const unsigned char* data, int first, int last, int bits = 4)
    {
        std::vector<int> out;
        // Both ends are included. With 4 bits the mask is (1 << 4) - 1 = 15, so 0x5A gives 10;
        // with 8 bits the whole byte comes back.
        for (int a = first; a <= last; ++a) out.push_back(data[a] & ((1 << bits) - 1));
        return out;
    }
};

TEST_F(DataSequencerTest, RowsInBothForms)
{
    // The longest row written here has a seven-digit address and eight binary digits: 2 + 7 + 5 +
    // 8 = 22 characters and the terminator.
    char row[kSeqRowSize];
    FormatSeqRow(7, 0x5A, true, row);
    EXPECT_STREQ("  0007  -  5A", row);
    EXPECT_EQ(0x5A, ReadSeqRowByte(row, true));
    FormatSeqRow(7, 0x5A, false, row);
    EXPECT_STREQ("  0007  -  01011010", row);
    EXPECT_EQ(0x5A, ReadSeqRowByte(row, false));
    // A seven-digit address pushes the data three columns to the right, from column 11 to 14. The
    // reader therefore has to find the data behind the address instead of trusting a fixed column.
    FormatSeqRow(1048575, 0xC3, true, row);
    EXPECT_STREQ("  1048575  -  C3", row);
    EXPECT_EQ(0xC3, ReadSeqRowByte(row, true)) << "a long address keeps its data readable";
    FormatSeqRow(1048575, 0xC3, false, row);
    EXPECT_EQ(0xC3, ReadSeqRowByte(row, false));
}

TEST_F(DataSequencerTest, TypedDigitsEnterOnTheRight)
{
    char row[kSeqRowSize];
    FormatSeqRow(1, 0, true, row);
    // The digits move left by one with each key and the leftmost drops out: 00, then 01, 1F and
    // F3. The lower-case f is stored as a capital.
    const char* shown[] = {"01", "1F", "F3"};
    const char keys[] = {'1', 'f', '3'};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kSeqKeyTaken, TypeIntoSeqRow(row, keys[i], true));
        // kSeqRowData is the data column of a row with a four-digit address, so it fits address 1
        // here but not the longer address further down.
        EXPECT_STREQ(shown[i], row + kSeqRowData);
    }
    EXPECT_EQ(kSeqKeyRefused, TypeIntoSeqRow(row, 'G', true));
    EXPECT_STREQ("F3", row + kSeqRowData) << "a refused key changes nothing";
    // 0x26 is the virtual key code of the up arrow but also the character code of '&'. It must be
    // passed on and not refused, or the list could not be moved through with the keys.
    EXPECT_EQ(kSeqKeyPassOn, TypeIntoSeqRow(row, 0x26, true)) << "an arrow key is the list's own";

    // 0x80 is 10000000, so typing 1 pushes the set top bit out and leaves 00000001.
    FormatSeqRow(1, 0x80, false, row);
    EXPECT_EQ(kSeqKeyTaken, TypeIntoSeqRow(row, '1', false));
    EXPECT_STREQ("00000001", row + kSeqRowData);
    // In the binary form a 2 is no digit, and neither is an A that the hex form would take.
    EXPECT_EQ(kSeqKeyRefused, TypeIntoSeqRow(row, '2', false));
    EXPECT_EQ(kSeqKeyRefused, TypeIntoSeqRow(row, 'A', false));

    // With six address digits the data sits two columns past kSeqRowData. The typed E must land
    // there, which is why the result is read back with ReadSeqRowByte.
    FormatSeqRow(123456, 0, true, row);
    EXPECT_EQ(kSeqKeyTaken, TypeIntoSeqRow(row, 'E', true));
    EXPECT_EQ(0x0E, ReadSeqRowByte(row, true));
}

TEST_F(DataSequencerTest, PatternsOverFourBits)
{
    // Values expected at addresses 1 to 6. A moving bit wraps after four steps: the 0 moving right
    // starts at the top bit, giving 0111, 1011, 1101, 1110 and then 0111 again. Counting down
    // starts at the field's highest value, 15.
    const struct {
        PatternKind kind;
        std::vector<int> values;
    } cases[] = {
        {kPatternShift1Left, {1, 2, 4, 8, 1, 2}},
        {kPatternShift0Right, {7, 11, 13, 14, 7, 11}},
        {kPatternShift0Left, {14, 13, 11, 7, 14, 13}},
        {kPatternShift1Right, {8, 4, 2, 1, 8, 4}},
        {kPatternCountDown, {15, 14, 13, 12, 11, 10}},
        {kPatternOnes, {15, 15, 15, 15, 15, 15}},
        {kPatternZeros, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Filling with 0x55 puts a 5 in both halves of each byte: the low one must be replaced and
        // the high one must survive. Address 7 is a guard behind the last row written.
        unsigned char data[8] = {0, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
        // The settings are first address, last address, lowest bit, highest bit and increment.
        // Bits are numbered from 1, so 1 to 4 is the low half of the byte.
        GeneratePattern(data, c.kind, PatternSettings{1, 6, 1, 4, 1});
        EXPECT_EQ(c.values, Values(data, 1, 6)) << c.kind;
        EXPECT_EQ(0x55, data[7]) << "past the last address";
        for (int a = 1; a <= 6; ++a) EXPECT_EQ(0x50, data[a] & 0xF0) << "high bits kept";
    }
}

TEST_F(DataSequencerTest, CountUpInGroupsKeepsTheOtherBits)
{
    std::vector<unsigned char> data(22, 0xA0);
    // An increment of 2 holds each count for two addresses, so twenty addresses take the values 0
    // to 9. The 0xA0 fill shows that bits 5 to 8 stay as they were.
    GeneratePattern(data.data(), kPatternCountUp, PatternSettings{1, 20, 1, 4, 2});
    const std::vector<int> want = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    EXPECT_EQ(want, Values(data.data(), 1, 20));
    for (int a = 1; a <= 20; ++a) EXPECT_EQ(0xA0, data[a] & 0xF0) << a;

    std::vector<unsigned char> wrap(40, 0);
    // Bits 5 and 6 make a two-bit field. Addresses 1 to 4 get 0x00, 0x10, 0x20 and 0x30, and
    // address 5 is back at 0x00.
    GeneratePattern(wrap.data(), kPatternCountUp, PatternSettings{1, 18, 5, 6, 1});
    EXPECT_EQ(0x00, wrap[1]);
    EXPECT_EQ(0x30, wrap[4]) << "bits 5 and 6 count";
    EXPECT_EQ(0x00, wrap[5]) << "past the field's top it starts again";
    // The range covers all eight bits, yet this kind must leave the bytes of the previous pattern
    // alone.
    GeneratePattern(wrap.data(), kPatternNoChange, PatternSettings{1, 18, 1, 8, 1});
    EXPECT_EQ(0x30, wrap[4]);
}

TEST_F(DataSequencerTest, SettingChecks)
{
    // The settings are start, stop, present and ticks, checked against 32 lines. In the first row
    // three values are out of range and the start is the one reported. Stop may not lie below
    // start, and present must lie between the two. The last row sits on the upper limits and is
    // accepted with id 0.
    const struct {
        SeqSettings s;
        int id;
        SeqField field;
    } cases[] = {
        {{33, 33, 33, 1}, IDS_SEQ_START_RANGE, kSeqFieldStart},
        {{0, 5, 1, 1}, IDS_SEQ_START_RANGE, kSeqFieldStart},
        {{5, 4, 5, 1}, IDS_SEQ_STOP_RANGE, kSeqFieldStop},
        {{5, 33, 5, 1}, IDS_SEQ_STOP_RANGE, kSeqFieldStop},
        {{5, 9, 10, 1}, IDS_SEQ_PRESENT_RANGE, kSeqFieldPresent},
        {{5, 9, 4, 1}, IDS_SEQ_PRESENT_RANGE, kSeqFieldPresent},
        {{1, 32, 1, 0}, IDS_SEQ_INCREMENT_RANGE, kSeqFieldTicks},
        {{1, 32, 32, 32}, 0, kSeqFieldNone},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that a field reported by the case before cannot make this one
        // pass.
        SeqField field = kSeqFieldNone;
        EXPECT_EQ(c.id, CheckSeqSettings(32, c.s, &field)) << c.s.start << " " << c.s.stop;
        EXPECT_EQ(c.field, field);
    }
    // The line count has two messages, one for 0 and one for more than kSeqMaxLines. An increment
    // of 41 is refused for 40 lines. The last row shows that a field of one bit, 8 to 8, and the
    // full number of lines are allowed.
    const struct {
        int lines;
        PatternSettings s;
        int id;
        PatternField field;
    } patterns[] = {
        {0, {1, 1, 1, 8, 1}, IDS_PATTERN_LINES_RANGE, kPatternFieldLines},
        {kSeqMaxLines + 1, {1, 1, 1, 8, 1}, IDS_PATTERN_LINES_LIMIT, kPatternFieldLines},
        {40, {41, 41, 1, 8, 1}, IDS_PATTERN_FIRST_RANGE, kPatternFieldFirst},
        {40, {5, 4, 1, 8, 1}, IDS_PATTERN_LAST_RANGE, kPatternFieldLast},
        {40, {1, 40, 0, 8, 1}, IDS_PATTERN_LSB_RANGE, kPatternFieldLsb},
        {40, {1, 40, 3, 2, 1}, IDS_PATTERN_MSB_RANGE, kPatternFieldMsb},
        {40, {1, 40, 1, 9, 1}, IDS_PATTERN_MSB_RANGE, kPatternFieldMsb},
        {40, {1, 40, 1, 8, 41}, IDS_PATTERN_INCREMENT_RANGE, kPatternFieldIncrement},
        {kSeqMaxLines, {1, kSeqMaxLines, 8, 8, 1}, 0, kPatternFieldNone},
    };
    for (const auto& c : patterns) {
        PatternField field = kPatternFieldNone;
        EXPECT_EQ(c.id, CheckPatternSettings(c.lines, c.s, &field)) << c.lines;
        EXPECT_EQ(c.field, field);
    }
    // Settings that are all zero count as not yet used and become the whole range: addresses 1 to
    // 32 and bits up to 8.
    const PatternSettings firstUse = PatternSettingsFor(PatternSettings{}, 32);
    EXPECT_EQ(1, firstUse.first);
    EXPECT_EQ(32, firstUse.last);
    EXPECT_EQ(8, firstUse.msb);
    // Settings left from a longer pattern are pulled down to the present 32 lines, 38 and 40 both
    // becoming 32. The increment of 4 still fits and stays.
    const PatternSettings lowered = PatternSettingsFor(PatternSettings{38, 40, 2, 3, 4}, 32);
    EXPECT_EQ(32, lowered.first);
    EXPECT_EQ(32, lowered.last);
    EXPECT_EQ(4, lowered.increment);
}

TEST_F(DataSequencerTest, MoreLinesThenCancelKeepsTheOldBytes)
{
    ObjList* d = Place(kKindDataSequencer);
    ASSERT_EQ(32, SequencerLines(d));
    for (int a = 1; a <= 32; ++a) d->DataBytes[a] = static_cast<unsigned char>(a);
    // Kept as a pointer, because the restore must give back this very block and not just equal
    // bytes.
    const unsigned char* original = d->DataBytes;
    SeqBackup kept{};
    ASSERT_TRUE(BeginSeqEdit(d, &kept));
    EXPECT_NE(original, d->DataBytes) << "the dialog works on a copy";
    // Address 33 lies behind the 32 rows. Whatever is left there must not turn up as data when the
    // pattern grows over it.
    d->DataBytes[33] = 0x77;
    ASSERT_TRUE(ResizePattern(d, 40));
    EXPECT_EQ(40, SequencerLines(d));
    // The block is two bytes larger than the number of rows: 40 + 2 = 42.
    EXPECT_EQ(42, d->DataBytesSize);
    EXPECT_EQ(std::vector<int>(8, 0), Values(d->DataBytes, 33, 40, 8)) << "eight new rows of 0";
    EXPECT_EQ(32, d->DataBytes[32]);
    // The restore must undo the line count together with the block. 40 lines on the old, shorter
    // block would read past its end.
    RestoreSeqEdit(d, &kept);
    EXPECT_EQ(32, SequencerLines(d));
    EXPECT_EQ(original, d->DataBytes);
    for (int a = 1; a <= 32; ++a) EXPECT_EQ(a, d->DataBytes[a]);

    ASSERT_TRUE(BeginSeqEdit(d, &kept));
    ASSERT_TRUE(ResizePattern(d, 1));
    // Accepting the edit ends the backup, and the shortened pattern of one line, the smallest size
    // allowed, stays on the device.
    KeepSeqEdit(&kept);
    EXPECT_EQ(1, SequencerLines(d));
    EXPECT_FALSE(ResizePattern(d, 0));
    EXPECT_FALSE(ResizePattern(d, kSeqMaxLines + 1));
    EXPECT_EQ(1, SequencerLines(d)) << "a refused size changes nothing";
}

TEST_F(DataSequencerTest, SettingsStoredAndStepTimeRestarts)
{
    ObjList* d = Place(kKindDataSequencer);
    // The countdown is set to 0 by hand so that a reload would show. The following call stores a
    // step time of 1, which the test takes to be what a new device has.
    d->State[kSeqCountdownWord] = 0;
    StoreSeqSettings(d, SeqSettings{2, 9, 3, 1}, true);
    EXPECT_EQ(0, d->State[kSeqCountdownWord]) << "an unchanged step time keeps its countdown";
    // The step time goes from 1 to 7, so the countdown is loaded with the new 7.
    StoreSeqSettings(d, SeqSettings{2, 9, 3, 7}, false);
    EXPECT_EQ(3, d->State[kSeqPresentWord]);
    EXPECT_EQ(2, d->State[kSeqStartWord]);
    EXPECT_EQ(9, d->State[kSeqStopWord]);
    EXPECT_EQ(7, d->State[kSeqTicksWord]);
    EXPECT_EQ(7, d->State[kSeqCountdownWord]);
    EXPECT_EQ(0, d->State[kSeqClockWord]);
}

TEST_F(DataSequencerTest, LevelsInTheParametersText)
{
    ObjList* d = Place(kKindDataSequencer);
    // The array order is VOL, VOH, TW, VTH, while the text puts VTH before TW. Values equal to
    // these defaults are left out, and with nothing left to write there is no clause in braces.
    const float defaults[kSeqLevelCount] = {0, 5, 1e-6f, 1.3f};
    SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     SequencerParamsText(d, defaults).c_str(), nullptr);
    EXPECT_STREQ("type:source", DeviceText(d, d->ParametersText));
    float high[kSeqLevelCount] = {0, 3.3f, 1e-6f, 1.3f};
    EXPECT_EQ("type:source { VOH=3.3}", SequencerParamsText(d, high));
    // The old clause is replaced as a whole, not added to, while the words before the brace are
    // kept.
    SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "mine {VOL=1}", nullptr);
    float all[kSeqLevelCount] = {0.5f, 4, 2e-6f, 2};
    EXPECT_EQ("mine { VOL=0.5 VOH=4 VTH=2 TW=2E-6}", SequencerParamsText(d, all));

    char shown[kEngTextSize];
    float back = 0;
    const char* clause = "{ VOL=0.5 VOH=4 VTH=2 TW=2E-6}";
    // The default of 5 differs from the 4 in the clause, so the result proves that the clause was
    // read. The last argument is the unit letter put behind the shown value.
    EXPECT_FLOAT_EQ(4.0f, ReadKeywordValue("VOH", clause, shown, 5, 'V'));
    EXPECT_STREQ("4V", shown);
    EXPECT_FLOAT_EQ(3.14159f, ReadKeywordValue("VOH", "{ VOH=3.14159}", shown, 5, 'V'));
    ASSERT_TRUE(ParseFloat(shown, &back)) << shown;
    // Compared exactly, since a display rounded to fewer digits would change the value once the
    // shown text is parsed again.
    EXPECT_EQ(3.14159f, back) << "shown exactly: " << shown;
    EXPECT_FLOAT_EQ(2e-6f, ReadKeywordValue("TW", clause, shown, 1e-6f, 's'));
    ASSERT_TRUE(ParseFloat(shown, &back)) << shown;
    EXPECT_FLOAT_EQ(2e-6f, back) << "the shown text reads back: " << shown;
    // The default comes back when the keyword is missing, when no number follows it and when there
    // is no text at all. The output buffer may be null, and a unit of 0 adds no letter.
    EXPECT_FLOAT_EQ(1.3f, ReadKeywordValue("VTH", "{ VOL=0.5}", nullptr, 1.3f, 0));
    EXPECT_FLOAT_EQ(1.3f, ReadKeywordValue("VTH", "{VTH=}", nullptr, 1.3f, 0)) << "nothing after it";
    EXPECT_FLOAT_EQ(1.3f, ReadKeywordValue("VTH", nullptr, shown, 1.3f, 0));
    EXPECT_STREQ("1.3", shown);

    std::string text;
    // The return value is the number of values added. A value equal to its default leaves the text
    // empty.
    EXPECT_EQ(0, AppendChangedValue(&text, " VOL=", 0.0f, 0.0f));
    EXPECT_EQ(1, AppendChangedValue(&text, " VOL=", 0.25f, 0.0f));
    EXPECT_EQ(" VOL=0.25", text);
}

TEST_F(DataSequencerTest, MemoryBytesStoredWhereTheyDiffer)
{
    ObjList* prom = Place(kKindProm);
    ASSERT_EQ(32, MemoryByteCount(prom));
    EXPECT_EQ(0, MemoryByteCount(Place(kKindDataSequencer)));
    std::vector<unsigned char> bytes(prom->DataBytes, prom->DataBytes + 32);
    EXPECT_EQ(0, StoreMemoryBytes(prom, bytes.data(), 32)) << "no change, nothing stored";
    // Nine bits change but in two bytes, and the result counts bytes. Byte 31 is the last one, so
    // the end of the range is covered too.
    bytes[3] ^= 0xFF, bytes[31] ^= 0x01;
    EXPECT_EQ(2, StoreMemoryBytes(prom, bytes.data(), 32));
    EXPECT_EQ(bytes[3], prom->DataBytes[3]);
}

// ---- Through the circuit file -------------------------------------------------

class DataBytesFileTest : public DataSequencerTest {
protected:
    ScriptedSeam* seam = nullptr;
    std::string dir;
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        // The override replaces the base SetUp, so the lists have to be built by this explicit
        // call. TearDown is inherited and frees them.
        DataSequencerTest::SetUp();
        dir = MakeScratchDir();
        // Saving and reading take the file name from this global record, so it has to point into
        // the scratch directory before either runs.
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "DATA.CKT").c_str());
    }
    static ObjList* Only(int kind)
    {
        // The list is a ring with OLHead as its head, so the walk ends when it comes round to
        // OLHead and not at a null pointer.
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
            if (d->Kind == kind) return d;
        return nullptr;
    }
    // The count runs over the whole test, so callers compare it before and after a read instead of
    // expecting zero.
    size_t Messages() { return seam->CallsOf(SeamCall::kMessageBox).size(); }
};

TEST_F(DataBytesFileTest, SequencerAndPromBytesThroughSaveAndRead)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(20);
    // A data line in the file holds 40 bytes starting with address 0, so 40 rows already run on
    // into a second line. The other sizes are the two limits.
    for (int lines : {1, 40, kSeqMaxLines}) {
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        ObjList* seq = Place(kKindDataSequencer);
        ObjList* prom = Place(kKindProm);
        ASSERT_TRUE(ResizePattern(seq, lines));
        // One element more than there are rows, so that the index equals the address. Element 0 is
        // left out of the comparison below.
        std::vector<unsigned char> want(static_cast<size_t>(lines) + 1);
        for (int a = 1; a <= lines; ++a) want[a] = seq->DataBytes[a] = static_cast<unsigned char>(random());
        std::vector<unsigned char> promWant(32);
        for (int i = 0; i < 32; ++i) promWant[i] = prom->DataBytes[i] = static_cast<unsigned char>(random());
        ASSERT_EQ(nullptr, SaveCircuit(nullptr)) << lines;
        const size_t before = Messages();
        ReadCircuit(nullptr, kReadReplace);
        // A read that fails shows a message box. The text is evaluated only when the counts
        // differ, so back() is not called on an empty list when all went well.
        ASSERT_EQ(before, Messages()) << lines << ": " << seam->CallsOf(SeamCall::kMessageBox).back().text;
        ObjList* readSeq = Only(kKindDataSequencer);
        ObjList* readProm = Only(kKindProm);
        ASSERT_NE(nullptr, readSeq);
        ASSERT_NE(nullptr, readProm);
        EXPECT_NE(seq, readSeq) << "read, not kept";
        // The state word holds one more than the number of rows, so 40 rows are stored as 41.
        EXPECT_EQ(lines + 1, StateWord(readSeq, kSeqLinesWord));
        ASSERT_GE(HeldDataBytes(readSeq), lines + 2);
        EXPECT_EQ(0, std::memcmp(want.data() + 1, readSeq->DataBytes + 1, static_cast<size_t>(lines))) << lines;
        EXPECT_EQ(0, std::memcmp(promWant.data(), readProm->DataBytes, 32));
    }
}

TEST_F(DataBytesFileTest, ShortOrNonLetterDataLineIsRefused)
{
    ObjList* seq = Place(kKindDataSequencer);
    ASSERT_TRUE(ResizePattern(seq, 100));
    for (int a = 1; a <= 100; ++a) seq->DataBytes[a] = static_cast<unsigned char>(a);
    ASSERT_EQ(nullptr, SaveCircuit(nullptr));
    const std::string saved = ReadBytes(CircuitFileRecord.path);
    const std::string fullLine(80, 'A');
    // The first data line: 40 bytes, address 0 first, as letter pairs.
    std::string first;
    // Each byte becomes two letters, high half first, with A for 0 and P for 15. Byte 39 is 0x27
    // and gives CH. Address 0 was not filled above and is expected as AA.
    for (int a = 0; a < 40; ++a) {
        first += static_cast<char>('A' + (a >> 4));
        first += static_cast<char>('A' + (a & 15));
    }
    const size_t at = saved.find(first);
    ASSERT_NE(std::string::npos, at);
    // The damaged lines are one of 30 bytes instead of 40, one with digits in it, and one with a
    // Z, which lies past P and stands for no half byte.
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"short", first.substr(0, 60)},
        {"not letters", "12" + first.substr(2)},
        {"past P", "AZ" + first.substr(2)},
    };
    for (const auto& c : cases) {
        // Each case starts again from the good text, so it holds one damage only.
        std::string damaged = saved;
        damaged.replace(at, first.size(), c.line);
        const std::string path = ScratchPath(dir, "BAD.CKT");
        WriteBytes(path, damaged);
        CopyString(CircuitFileRecord.path, path.c_str());
        const size_t before = Messages();
        ReadCircuit(nullptr, kReadReplace);
        EXPECT_GT(Messages(), before) << c.what;
        // The read was asked to replace the circuit, yet a refused file must leave the old one in
        // place. The next case depends on that as well.
        ObjList* kept = Only(kKindDataSequencer);
        ASSERT_NE(nullptr, kept) << c.what;
        EXPECT_EQ(101, StateWord(kept, kSeqLinesWord)) << "the circuit in memory stays";
    }
}

}  // namespace
