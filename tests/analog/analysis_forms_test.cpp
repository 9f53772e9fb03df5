/*
 * Tests the logic behind the analysis, options, supply, test point and value window forms without
 * opening a dialog. The AnalysesForm tests share a small circuit and a valid settings record,
 * which they change to provoke a particular answer. The remaining tests pass texts and records
 * straight to the functions, often feeding the output of one into its counterpart to show that
 * opening a form and pressing OK loses nothing.
 */
#include "analog/analysis_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analysis_lines.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/analog/netlist_fixtures.h"

namespace {

// Three devices, of which V1 and I2 can be swept and R1 cannot, and a record that passes the
// checks for DC, AC and transient. A problem reported in a test therefore comes from the change
// that test made.
class AnalysesForm : public NetlistFixture {
protected:
    void SetUp() override
    {
        NetlistFixture::SetUp();
        DeviceTextsSpec t;
        t.designation = "V1";
        AddDevice(219, "V Source", 'V', t);
        t.designation = "I2";
        AddDevice(219, "I Source", 'I', t);
        t.designation = "R1";
        AddDevice(219, "Resistor", 'R', t);
        form.Analyses = kAnalysisDc | kAnalysisAc | kAnalysisTran;
        CopyString(form.Sweep1Source, "V1");
        // 0 to 5 by 1 is a rising sweep, so the step must be positive and no larger than 5.
        form.Sweep1Start = 0, form.Sweep1Stop = 5, form.Sweep1Step = 1;
        form.AcPoints = 10, form.AcStart = 1, form.AcStop = 11, form.AcSweepType = 1;
        form.TranStart = 0, form.TranStop = 1e-3f, form.TranStep = 1e-5f, form.TranMaxStep = 1e-5f;
    }
    // Zeroed, which leaves the second sweep source empty and that sweep unused until a test names
    // one.
    AnalysisSettingsRecord form{};
};

TEST_F(AnalysesForm, OpeningPutsTheTransientAndAcRight)
{
    AnalysisSettingsRecord f{};
    f.TranStart = 0, f.TranStop = 1e-3f, f.TranStep = 0, f.TranMaxStep = 2e-3f;
    f.AcPoints = 1, f.AcStart = 0, f.AcStop = 0;
    CorrectAnalysesForm(f);
    // A step of 0 is replaced, here by a tenth of the 1 ms span.
    EXPECT_FLOAT_EQ(1e-4f, f.TranStep);
    // The maximum step of 2 ms exceeds the whole run and is set to the corrected step.
    EXPECT_FLOAT_EQ(1e-4f, f.TranMaxStep);
    EXPECT_EQ(3, f.AcPoints);
    EXPECT_EQ(1.0f, f.AcStart);
    // Points rise from 1 to 3 and the start from 0 to 1; the stop then becomes 4, the sum of the
    // two.
    EXPECT_EQ(4.0f, f.AcStop);
    AnalysisSettingsRecord g{};
    g.TranStart = 2e-3f, g.TranStop = 1e-3f, g.TranStep = 5e-4f, g.TranMaxStep = -1;
    g.AcPoints = 100, g.AcStart = 1, g.AcStop = 100;
    CorrectAnalysesForm(g);
    // A stop before the start is moved to 1e-6 after it.
    EXPECT_FLOAT_EQ(2e-3f + 1e-6f, g.TranStop);
    // A positive step is kept, although 0.5 ms is far longer than the corrected span of 1 us.
    EXPECT_FLOAT_EQ(5e-4f, g.TranStep);
    EXPECT_FLOAT_EQ(5e-4f, g.TranMaxStep);
    // 100 points a decade from 1 Hz to 100 Hz is a sweep, not a fault.
    EXPECT_EQ(100.0f, g.AcStop);
}

// Sweep 1 counts points per decade: 1 to 1000 is 3 decades, 3 * 10 + 1 = 31. Sweep 2 counts per
// octave: 1 to 8 is 3 octaves, 30. Sweep 0 takes the number as the total, 10. Nine decades of
// 100000 points stop at the limit of 65535, and an unknown sweep, a start of 0, an infinite stop
// or an empty range gives 0.
TEST_F(AnalysesForm, AcTotals)
{
    const struct {
        long points;
        double start, stop;
        int sweep;
        unsigned total;
    } cases[] = {
        {10, 1, 1000, 1, 31},  {10, 1, 8, 2, 30},     {10, 1, 1000, 0, 10},  {10, 1, 1000, 5, 0},
        {10, 0, 1000, 1, 0},   {100000, 1, 1e9, 1, 65535}, {10, 1, INFINITY, 1, 0}, {7, 1, 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.total, AcTotalPoints(c.points, c.start, c.stop, c.sweep)) << c.points << " " << c.stop;
}

TEST_F(AnalysesForm, ChecksNameTheirField)
{
    const struct {
        const char* what;
        void (*change)(AnalysisSettingsRecord&);
        int message, field;
    } cases[] = {
        {"valid", [](AnalysisSettingsRecord&) {}, 0, 0},
        {"no source", [](AnalysisSettingsRecord& f) { f.Sweep1Source[0] = 0; }, IDS_NO_DC_SOURCE, IDC_ANALYSES_DC_SOURCE1},
        {"resistor", [](AnalysisSettingsRecord& f) { CopyString(f.Sweep1Source, "R1"); }, IDS_DC_SOURCE_UNKNOWN,
         IDC_ANALYSES_DC_SOURCE1},
        {"equal", [](AnalysisSettingsRecord& f) { f.Sweep1Stop = 0; }, IDS_DC_START_EQUALS_STOP, IDC_ANALYSES_DC_START1},
        {"step 0", [](AnalysisSettingsRecord& f) { f.Sweep1Step = 0; }, IDS_DC_STEP_POSITIVE, IDC_ANALYSES_DC_STEP1},
        {"5 to 0 by 1",
         [](AnalysisSettingsRecord& f) { f.Sweep1Start = 5, f.Sweep1Stop = 0; }, IDS_DC_STEP_NEGATIVE,
         IDC_ANALYSES_DC_STEP1},
        {"5 to 0 by -1",
         [](AnalysisSettingsRecord& f) { f.Sweep1Start = 5, f.Sweep1Stop = 0, f.Sweep1Step = -1; }, 0, 0},
        {"0 to 5 by 6", [](AnalysisSettingsRecord& f) { f.Sweep1Step = 6; }, IDS_STEP_RANGE, IDC_ANALYSES_DC_STEP1},
        {"secondary unknown", [](AnalysisSettingsRecord& f) { CopyString(f.Sweep2Source, "X9"); },
         IDS_DC_SOURCE_UNKNOWN, IDC_ANALYSES_DC_SOURCE2},
        {"secondary empty skips its checks", [](AnalysisSettingsRecord& f) { f.Sweep2Step = -7; }, 0, 0},
        {"secondary step",
         [](AnalysisSettingsRecord& f) {
             // Lower case on purpose: the expected complaint is about the step, so "i2" must have
             // been found as I2.
             CopyString(f.Sweep2Source, "i2");
             f.Sweep2Start = 0, f.Sweep2Stop = 1, f.Sweep2Step = -1;
         },
         IDS_DC_STEP_POSITIVE, IDC_ANALYSES_DC_STEP2},
        {"2 AC points", [](AnalysisSettingsRecord& f) { f.AcPoints = 2; }, IDS_AC_POINTS_RANGE, IDC_ANALYSES_AC_POINTS},
        {"AC start 0", [](AnalysisSettingsRecord& f) { f.AcStart = 0; }, IDS_AC_START_RANGE, IDC_ANALYSES_AC_START},
        {"AC stop 10.5", [](AnalysisSettingsRecord& f) { f.AcStop = 10.5f; }, 0, 0},
        {"AC stop at start", [](AnalysisSettingsRecord& f) { f.AcStop = 1; }, IDS_AC_STOP_RANGE, IDC_ANALYSES_AC_STOP},
        {"tran start", [](AnalysisSettingsRecord& f) { f.TranStart = -1; }, IDS_TRAN_START_RANGE,
         IDC_ANALYSES_TRAN_START},
        {"tran stop", [](AnalysisSettingsRecord& f) { f.TranStop = 0; }, IDS_TRAN_STOP_RANGE, IDC_ANALYSES_TRAN_STOP},
        {"tran step", [](AnalysisSettingsRecord& f) { f.TranStep = 2e-3f; }, IDS_STEP_RANGE, IDC_ANALYSES_TRAN_STEP},
        {"tran max step", [](AnalysisSettingsRecord& f) { f.TranMaxStep = 0; }, IDS_MAX_STEP_RANGE,
         IDC_ANALYSES_TRAN_MAX_STEP},
        {"unselected analyses are not checked",
         [](AnalysisSettingsRecord& f) {
             // Only the operating point is selected, so the bad AC, transient and DC values set
             // below must go unnoticed.
             f.Analyses = kAnalysisOp;
             f.AcPoints = 0;
             f.TranStop = -1;
             f.Sweep1Source[0] = 0;
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one change from reaching the next.
        AnalysisSettingsRecord f = form;
        c.change(f);
        const FormProblem p = CheckAnalysesForm(f);
        EXPECT_EQ(c.message, p.message);
        EXPECT_EQ(c.field, p.field);
    }
}

TEST_F(AnalysesForm, LongRunsAreAskedInTurn)
{
    LongRun runs[4];
    // Nothing is long yet: 31 AC points, 5 DC steps and 1 ms / 10 us = 100 transient steps.
    EXPECT_EQ(0, LongRuns(form, 31, runs, 4));
    // The transient now has 1 / 1e-4 = 10000 steps, the first sweep 5 / 1e-4 = 50000 and the
    // second 10000; the AC total of 5001 is passed in directly.
    form.TranStop = 1, form.TranStep = 1e-4f;
    form.Sweep1Step = 1e-4f;
    CopyString(form.Sweep2Source, "I2");
    form.Sweep2Start = 0, form.Sweep2Stop = 1, form.Sweep2Step = 1e-4f;
    ASSERT_EQ(4, LongRuns(form, 5001, runs, 4));
    EXPECT_EQ(IDS_LONG_AC_RUN, runs[0].message);
    EXPECT_EQ(IDC_ANALYSES_AC_POINTS, runs[0].field);
    EXPECT_EQ(IDS_LONG_DC_RUN, runs[1].message);
    EXPECT_EQ(IDS_LONG_DC2_RUN, runs[2].message);
    EXPECT_EQ(IDS_LONG_TRAN_RUN, runs[3].message);
    EXPECT_EQ(IDC_ANALYSES_TRAN_STEP, runs[3].field);
    // Near, not equal, because 1e-4 has no exact float value.
    EXPECT_NEAR(10000, runs[3].count, 1);
    // The last argument is the room in the array: four runs are long, but only one may be written
    // and counted.
    EXPECT_EQ(1, LongRuns(form, 5001, runs, 1));
}

// The first character decides: a blank or a sign there empties the field instead of being skipped.
// Longer names are cut after seven characters.
TEST_F(AnalysesForm, SourceFieldsKeepSevenCharactersFromALetterOrDigit)
{
    EXPECT_EQ("V1", SourceFieldText("V1"));
    EXPECT_EQ("ABCDEFG", SourceFieldText("ABCDEFGHIJ"));
    EXPECT_EQ("", SourceFieldText(" V1"));
    EXPECT_EQ("", SourceFieldText("-V1"));
    EXPECT_EQ("", SourceFieldText(""));
}

TEST(OptionsForm, TextsOfTheMethodAndTheWords)
{
    // With neither Gear nor words there is no line at all, not an empty ".OPTIONS".
    EXPECT_EQ("", BuildOptionsText(false, 2, ""));
    EXPECT_EQ(".OPTIONS METHOD=GEAR MAXORD=2\r\n", BuildOptionsText(true, 2, ""));
    // The order 2 is left out because it counts only with Gear, and the blank after the last word
    // is dropped.
    EXPECT_EQ(".OPTIONS RELTOL=1e-4 ABSTOL=1e-9\r\n", BuildOptionsText(false, 2, "RELTOL=1e-4 ABSTOL=1e-9 "));
    bool gear = false;
    // METHOD and MAXORD are taken out in either case of letters and from both lines, as they have
    // controls of their own. The words left are joined, with one blank after each.
    EXPECT_EQ("RELTOL=1e-4 TEMP=50 ",
              OptionWordsOf(".OPTIONS  method=gear MAXORD=3\tRELTOL=1e-4\r\nmaxord=4 TEMP=50\r\n", &gear));
    EXPECT_TRUE(gear);
    EXPECT_EQ("GMIN=1e-9 ", OptionWordsOf(".options GMIN=1e-9", &gear));
    // gear was true from the call before, so the function must also write false when the text
    // names no method.
    EXPECT_FALSE(gear);
    EXPECT_EQ("", OptionWordsOf(nullptr, &gear));
    // What one opening reads, the next OK writes back unchanged.
    const std::string text = ".OPTIONS METHOD=GEAR MAXORD=5 RELTOL=1e-4\r\n";
    EXPECT_EQ(text, BuildOptionsText(true, 5, OptionWordsOf(text.c_str(), &gear)));
}

// A row holds name, description and value separated by tabs, with a final "*" while the value is
// the default. That mark decides what OptionItemsText writes: starred rows are left out.
TEST(OptionsForm, RowsShowTheDefaultsOrTheWordsValues)
{
    ParamList defaults;
    FillModelParamList(&defaults, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST);
    ASSERT_EQ(65u, defaults.rows.size());
    EXPECT_EQ("ABSTOL:\tAbsolute current error tolerance [0,]\t1.000p\t*", defaults.rows.front());
    EXPECT_EQ("RSHUNT:\tAnalog node resistor to ground value [0=NONE,]\t0.000\t*", defaults.rows.back());
    // The reference rows have one tab fewer, as they carry no "*".
    for (const std::string& row : defaults.reference) {
        EXPECT_NE(std::string::npos, row.find(':')) << row;
        EXPECT_EQ(2, std::count(row.begin(), row.end(), '\t')) << row;
    }
    // Defaults alone give no text, so an untouched form adds no options.
    EXPECT_EQ("", OptionItemsText(defaults));
    ParamList rows = defaults;
    ParseModelLine(&rows, "reltol=1e-4 TEMP=50 UNKNOWN=3", IDS_SPICE_OPTION_LAST - IDS_OPTIONS_KEYWORD - 1, nullptr);
    // 1e-4 is shown in engineering form as 100.00u, and the "*" is gone because the value was
    // given.
    EXPECT_EQ("RELTOL:\tRelative simulation error tolerance [0,]\t100.00u", rows.rows[14]);
    EXPECT_EQ("TEMP:\tCircuit operating temperature\t50.00", rows.rows[15]);
    EXPECT_EQ(defaults.rows[16], rows.rows[16]);
    // A word that matches no option gets a row of its own at the end, so it is not lost on OK.
    EXPECT_EQ("UNKNOWN=3", rows.rows.back());
    // What one opening reads, the next OK writes back as it was.
    EXPECT_EQ(".OPTIONS RELTOL=1e-4 TEMP=50 UNKNOWN=3\r\n", BuildOptionsText(false, 2, OptionItemsText(rows)));
    // A long text goes on over further ".OPTIONS" lines.
    ParamList many = defaults;
    // A word is never split here: with VNTOL the first line would grow from 81 to 92 characters,
    // so that word opens a second one.
    ParseModelLine(&many, "ABSTOL=1e-9 CHGTOL=1e-15 GMIN=1e-13 ITL1=200 ITL2=80 ITL4=60 RELTOL=1e-4 VNTOL=1e-7",
                   IDS_SPICE_OPTION_LAST - IDS_OPTIONS_KEYWORD - 1, nullptr);
    EXPECT_EQ(".OPTIONS ABSTOL=1e-9 CHGTOL=1e-15 GMIN=1e-13 ITL1=200 ITL2=80 ITL4=60 RELTOL=1e-4\r\n"
              ".OPTIONS VNTOL=1e-7\r\n",
              BuildOptionsText(false, 2, OptionItemsText(many)));
}

// Orders 1 to 6 are accepted; 0 and 7 are the nearest values outside, and -1 covers negative
// input.
TEST(OptionsForm, GearOrders)
{
    for (long order : {0L, 7L, -1L}) EXPECT_EQ(IDS_GEAR_ORDER_RANGE, CheckGearOrder(order)) << order;
    for (long order : {1L, 2L, 6L}) EXPECT_EQ(0, CheckGearOrder(order)) << order;
}

TEST(OptionsForm, SupplyFieldsKeepBusNamesAndRewriteNumbers)
{
    EXPECT_EQ("VCC", SupplyFieldText("  VCC "));
    // Text that reads as a number is rewritten with three decimals and the unit, while a bus name
    // is only trimmed.
    EXPECT_EQ("5.000 V", SupplyFieldText("5"));
    EXPECT_EQ(SupplyFieldText("3.3"), SupplyFieldText(" 3.3 "));
    // The stored text has a leading blank. "5" means the same supply, so the call returns false
    // and leaves even that blank alone; true is returned only for a real change.
    char stored[kSupplyTextSize] = " 5.000 V";
    EXPECT_FALSE(StoreSupplyField("5", stored, sizeof stored));
    EXPECT_STREQ(" 5.000 V", stored);
    EXPECT_TRUE(StoreSupplyField("VDD2", stored, sizeof stored));
    EXPECT_STREQ("VDD2", stored);
    // 31 characters are kept of a longer name.
    EXPECT_EQ(31u, SupplyFieldText("A_BUS_NAME_THAT_IS_FAR_LONGER_THAN_THIRTY_ONE").size());
}

TEST(TestPointForm, TextRoundTripAndChecks)
{
    TestPointForm form{};
    form.minimum[kTestPointTran] = -1;
    form.maximum[kTestPointTran] = 1;
    form.selected[kTestPointTran] = true;
    std::string text;
    ASSERT_EQ(0, BuildTestPointText(form, &text).message);
    // One line for each selected analysis: its word, then minimum, maximum and offset.
    EXPECT_EQ("*TRAN -1 1 0\r\n", text);
    form.combine = true;
    form.selected[kTestPointAc] = true;
    form.minimum[kTestPointAc] = 1e-3f;
    form.maximum[kTestPointAc] = 2;
    form.offset[kTestPointAc] = 0.5f;
    ASSERT_EQ(0, BuildTestPointText(form, &text).message);
    EXPECT_EQ(0u, text.find("*Combine\r\n*AC "));
    TestPointForm back{};
    // A range set beforehand for an analysis the text does not mention, to show that reading
    // leaves it alone.
    back.minimum[kTestPointDc] = -7;
    back.maximum[kTestPointDc] = 7;
    ReadTestPointText(text.c_str(), &back);
    EXPECT_TRUE(back.combine);
    EXPECT_TRUE(back.selected[kTestPointAc] && back.selected[kTestPointTran]);
    EXPECT_FALSE(back.selected[kTestPointDc] || back.selected[kTestPointAcDb]);
    EXPECT_FLOAT_EQ(1e-3f, back.minimum[kTestPointAc]);
    EXPECT_FLOAT_EQ(0.5f, back.offset[kTestPointAc]);
    EXPECT_EQ(-1.0f, back.minimum[kTestPointTran]);
    EXPECT_EQ(-7.0f, back.minimum[kTestPointDc]);

    // Equal to the minimum of -1. An empty range is refused, and the minimum is the field named.
    form.maximum[kTestPointTran] = -1;
    FormProblem p = BuildTestPointText(form, &text);
    EXPECT_EQ(IDS_TEST_POINT_MIN_MAX, p.message);
    EXPECT_EQ(IDC_TEST_POINT_TRAN_MIN, p.field);
    TestPointForm none{};
    EXPECT_EQ(IDS_TEST_POINT_NO_ANALYSIS, BuildTestPointText(none, &text).message);
}

// Minimum and maximum missing from a line keep what the form held, but a missing offset becomes 0:
// from "-20" alone the range is -20 to 10 and the earlier offset 3 is gone.
TEST(TestPointForm, MissingWordsKeepTheRememberedRange)
{
    TestPointForm form{};
    form.minimum[kTestPointAcDb] = -40;
    form.maximum[kTestPointAcDb] = 10;
    form.offset[kTestPointAcDb] = 3;
    ReadTestPointText("*AC(dB) -20\r\n*DC 1k 2k 1\r\n", &form);
    EXPECT_TRUE(form.selected[kTestPointAcDb]);
    EXPECT_EQ(-20.0f, form.minimum[kTestPointAcDb]);
    EXPECT_EQ(10.0f, form.maximum[kTestPointAcDb]);
    EXPECT_EQ(0.0f, form.offset[kTestPointAcDb]);
    // Numbers may carry a suffix: 1k is read as 1000.
    EXPECT_EQ(1000.0f, form.minimum[kTestPointDc]);
    EXPECT_EQ(2000.0f, form.maximum[kTestPointDc]);
}

TEST(TestPointForm, AnalysesTheSettingsLack)
{
    TestPointForm form{};
    form.selected[kTestPointAcDb] = true;
    form.selected[kTestPointTran] = true;
    // The dB form needs the AC analysis and is reported as "AC"; each name is followed by a blank.
    EXPECT_EQ("AC TRAN ", MissingTestPointAnalyses(form, kAnalysisDc));
    EXPECT_EQ("", MissingTestPointAnalyses(form, kAnalysisAc | kAnalysisTran));
    form.selected[kTestPointDc] = true;
    EXPECT_EQ("DC ", MissingTestPointAnalyses(form, kAnalysisAc | kAnalysisTran));
}

TEST(ValueWindowForm, MeterModeKeepsTheOtherBits)
{
    // The choice replaces the low bits and the bit 0x10 stays: 0x12 with 1 gives 0x11, and 0x17
    // with 0 gives 0x10.
    EXPECT_EQ(0x11, MeterModeWith(0x12, 1));
    EXPECT_EQ(0x2, MeterModeWith(0x0, 2));
    EXPECT_EQ(0x10, MeterModeWith(0x17, 0));
}

// Only modes 1 and 2 are choices, read without the higher bits, so 0x12 opens on 2. Mode 3, or
// settings without a transient, opens on 0.
TEST(ValueWindowForm, OpensOnTheMeterModeOnlyWithATransient)
{
    struct Case {
        int analyses, meterMode, choice;
    } cases[] = {
        {kAnalysisTran, 1, 1},         {kAnalysisTran, 2, 2},
        {kAnalysisTran, 0x12, 2},      {kAnalysisTran | kAnalysisOp, 0, 0},
        {kAnalysisTran, 3, 0},         {kAnalysisOp, 1, 0},
        {kAnalysisOp | kAnalysisAc, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.choice, ValueWindowOpeningChoice(c.analyses, c.meterMode)) << c.analyses << " " << c.meterMode;
}

}  // namespace
