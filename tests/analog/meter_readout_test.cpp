/*
 * Builds multimeters and plots and checks the text a meter shows for its mode. MeterReadingText
 * picks the vectors from the meter's letter and nodes and formats the result, SetMeterReadout
 * stores a text in the meter's state words, and UpdateMeterReadouts does both for meters using the
 * plots in the global PlotWindows. The fixture owns the two plots, and the windows only borrow
 * them. Expected texts come from the same formatter, so that the comparison is about the value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analog/meter_measurements.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "model/eng_numbers.h"
#include "tests/analog/netlist_fixtures.h"
#include "tests/analog/result_fixtures.h"

namespace {

class MeterReadout : public NetlistFixture {
protected:
    void TearDown() override
    {
        FreePlot(op);
        FreePlot(tran);
        NetlistFixture::TearDown();
    }
    // A multimeter on nodes 3 (V jack) and 4 (COM), latched with its letter.
    ObjList* Meter(char letter, int mode, int common = 0, const char* label = nullptr)
    {
        DeviceTextsSpec t;
        t.designation = "MM1";
        t.label = label;
        ObjList* m = AddDevice(205, "Multimeter", letter, t, {3, 0, 0, common}, 4);
        m->State[20] = mode;
        // State 20 holds the mode and state 21 the letter latched for the run. A reading is given
        // only while the latched letter equals the device's current one.
        m->State[21] = letter;
        return m;
    }
    static std::string Eng(double value, char unit)
    {
        char text[kEngTextSize];
        return FormatEngValue(static_cast<float>(value), text, unit);
    }
    ResultPlot* op = NewResultPlot("Operating Point");
    ResultPlot* tran = NewResultPlot("Transient Analysis");
};

TEST_F(MeterReadout, VoltsAgainstCommonOrGround)
{
    AppendReal(op, "V(3)", kTypeVoltage, {2.5});
    AppendReal(op, "V(5)", kTypeVoltage, {1.0});
    EXPECT_EQ(Eng(2.5, 'V'), MeterReadingText(Meter('R', kMeterModeDc), op, 0));
    // 2.5 V on the meter's node less 1.0 V on common gives 1.5 V. With common on node 0 nothing is
    // subtracted.
    EXPECT_EQ(Eng(1.5, 'V'), MeterReadingText(Meter('R', kMeterModeDc, 5), op, 0));
    // Common on a node the plot lacks: no reading.
    EXPECT_EQ("NO DATA", MeterReadingText(Meter('R', kMeterModeDc, 9), op, 0));
}

TEST_F(MeterReadout, OnlyTheCommonNodeGivesTheNegatedReading)
{
    // Only the common side is in the plot, so the other side counts as zero: 0 - 1.25 = -1.25.
    AppendReal(op, "V(5)", kTypeVoltage, {1.25});
    ObjList* m = Meter('R', kMeterModeDc, 5);
    m->State[1] = 8;
    EXPECT_EQ(Eng(-1.25, 'V'), MeterReadingText(m, op, 0));
}

TEST_F(MeterReadout, CurrentThroughItsOwnSource)
{
    // With the letter V the meter reads a current, found under its own designation MM1 in lower
    // case with a v in front.
    AppendReal(op, "@vmm1[i]", kTypeCurrent, {2e-3});
    EXPECT_EQ(Eng(2e-3, 'A'), MeterReadingText(Meter('V', kMeterModeDc), op, 0));
}

TEST_F(MeterReadout, RmsAndAverageFromTheTransient)
{
    std::vector<double> t, v;
    // Running to 1000 inclusive ends the data on five whole periods, for which the average is the
    // offset 1 and the RMS of the rest is 0.707.
    for (int i = 0; i <= 1000; ++i) {
        t.push_back(5e-3 * i / 1000);
        v.push_back(1 + std::sin(2 * 3.14159265358979 * 1e3 * t.back()));
    }
    AppendReal(tran, "time", kTypeTime, t);
    AppendReal(tran, "V(3)", kTypeVoltage, v);
    const std::string rms = MeterReadingText(Meter('R', kMeterModeRms), tran, 0);
    // The RMS is only close to the exact value, so its text is parsed back and compared within
    // half a percent.
    EXPECT_NEAR(std::sqrt(0.5), ParseEngValue(rms.c_str()), 0.005 * std::sqrt(0.5)) << rms;
    EXPECT_EQ(Eng(1.0, 'V'), MeterReadingText(Meter('R', kMeterModeAverage), tran, 0));
}

TEST_F(MeterReadout, OhmsAreTheVoltsOverTheTestCurrent)
{
    AppendReal(op, "V(3)", kTypeVoltage, {-4.7});
    // The label "1m" is the test current: 4.7 V over 1 mA is 4700. The sign of the voltage is
    // dropped.
    EXPECT_EQ(Eng(4700, ' '), MeterReadingText(Meter('R', kMeterModeOhms, 0, "1m"), op, 0));
    EXPECT_TRUE(MeterReadsOperatingPoint(kMeterModeOhms));
    EXPECT_FALSE(MeterReadsOperatingPoint(kMeterModeRms));
}

TEST_F(MeterReadout, NoPlotOrAChangedLetterGivesNoData)
{
    AppendReal(op, "V(3)", kTypeVoltage, {2.5});
    EXPECT_EQ("NO DATA", MeterReadingText(Meter('R', kMeterModeDc), nullptr, 0));
    ObjList* m = Meter('R', kMeterModeDc);
    // The plot holds a valid voltage, so the mismatch of the letters alone causes NO DATA.
    m->State[21] = 'V';
    EXPECT_EQ("NO DATA", MeterReadingText(m, op, 0));
}

TEST_F(MeterReadout, ReadoutWordsHoldEightCharacters)
{
    ObjList* m = Meter('R', kMeterModeDc);
    SetMeterReadout(m, "NO DATA");
    std::string words;
    // States 10 to 17 hold one character each. A shorter text is filled up with a blank, which
    // also wipes what stood there, and a longer one loses its ninth character.
    for (int i = 10; i < 18; ++i) words += static_cast<char>(m->State[i]);
    EXPECT_EQ("NO DATA ", words);
    SetMeterReadout(m, "123456789");
    words.clear();
    for (int i = 10; i < 18; ++i) words += static_cast<char>(m->State[i]);
    EXPECT_EQ("12345678", words);
}

// Every meter reads the plot of its mode from the plot windows: the DC
// meter the Value Window's, the averaging one the transient window's; a
// meter whose letter changed after the latch reads NO DATA.
TEST_F(MeterReadout, UpdateReadsEachMeterFromThePlotOfItsMode)
{
    AppendReal(op, "V(3)", kTypeVoltage, {2.5});
    AppendReal(tran, "time", kTypeTime, {0, 1, 2});
    AppendReal(tran, "V(3)", kTypeVoltage, {1, 1, 1});
    PlotWindows[0].window = &PlotWindows[0], PlotWindows[0].plot = op, PlotWindows[0].flags = kPlotValueWindow;
    PlotWindows[1].window = &PlotWindows[1], PlotWindows[1].plot = tran, PlotWindows[1].flags = kPlotTransient;
    ObjList* dc = Meter('R', kMeterModeDc);
    ObjList* average = Meter('R', kMeterModeAverage);
    auto readout = [](const ObjList* m) {
        std::string words;
        for (int i = 10; i < 18; ++i) words += static_cast<char>(m->State[i]);
        return words;
    };
    auto padded = [](std::string text) {
        // Resizing cuts or pads to eight, just as the readout does.
        text.resize(8, ' ');
        return text;
    };
    // A null meter means all of them, so both get their first reading here.
    UpdateMeterReadouts(nullptr, 0);
    EXPECT_EQ(padded(Eng(2.5, 'V')), readout(dc));
    EXPECT_EQ(padded(Eng(1.0, 'V')), readout(average));
    // Only the given meter is read again; with latch it takes its new letter.
    dc->SpiceLetter = 'V';
    average->SpiceLetter = 'V';
    UpdateMeterReadouts(dc, 0);
    EXPECT_EQ("NO DATA ", readout(dc));
    // This meter's letter changed too, but its old reading stays because only dc was updated.
    EXPECT_EQ(padded(Eng(1.0, 'V')), readout(average));
    UpdateMeterReadouts(average, 1);
    // A latch of 1 copies the new letter into state 21, so the two match again.
    EXPECT_EQ(average->SpiceLetter, average->State[21]);
    // The windows still point at the plots that TearDown frees, so they are emptied first.
    for (PlotWindow& w : PlotWindows) w = PlotWindow{};
}

}  // namespace
