/*
 * Feeds small made-up plots to DcAverageAndAcRms and compares the reading with values worked out
 * by hand. The last argument asks for the RMS of what remains after the average is removed, or
 * else for the average itself. Runs with a time vector are weighted by time, while plots without
 * one give a plain mean. The fixture owns one plot, and a test that needs several frees the
 * current one before it puts a new one in its place.
 */
#include "analog/meter_measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analog/result_records.h"
#include "tests/analog/result_fixtures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Measurements : public ::testing::Test {
protected:
    void TearDown() override { FreePlot(plot); }

    // A transient plot of 1001 points over five periods of 1 kHz; jitter
    // moves the inner times by up to a third of a step.
    void Transient(double (*wave)(double), double offset = 0, bool jitter = false)
    {
        std::vector<double> t, v;
        const int n = 1001;
        // The step is 5 us, which gives 200 points to a period. Ending on whole periods matters,
        // since a partial one would shift both the average and the RMS.
        const double step = 5e-3 / (n - 1);
        for (int i = 0; i < n; ++i) {
            double at = i * step;
            // Two neighbours can approach each other by at most 0.66 of a step, so time still
            // rises. The end points stay put to keep exactly five periods.
            if (jitter && i > 0 && i < n - 1) at += step * 0.33 * std::sin(i * 12.9898);
            t.push_back(at);
            v.push_back(offset + wave(at));
        }
        AppendReal(plot, "time", kTypeTime, t);
        out = AppendReal(plot, "V(2)", kTypeVoltage, v);
    }

    static double Sine(double t) { return std::sin(2 * kPi * 1e3 * t); }
    static double Square(double t) { return std::fmod(t * 1e3, 1.0) < 0.5 ? 1.0 : 0.0; }

    ResultPlot* plot = NewResultPlot("Transient Analysis");
    ResultVector* out = nullptr;
};

TEST_F(Measurements, SineGivesItsRmsAndNoAverage)
{
    // With uneven steps a plain mean over the points is no longer the mean over time, so the
    // second pass checks the weighting.
    for (bool jitter : {false, true}) {
        SCOPED_TRACE(jitter);
        FreePlot(plot);
        plot = NewResultPlot("Transient Analysis");
        Transient(Sine, 0, jitter);
        EXPECT_NEAR(std::sqrt(0.5), DcAverageAndAcRms(plot, false, out, nullptr, true), 0.005 * std::sqrt(0.5));
        EXPECT_NEAR(0.0, DcAverageAndAcRms(plot, false, out, nullptr, false), 1e-3);
    }
}

TEST_F(Measurements, OffsetSineGivesBoth)
{
    Transient(Sine, 2.0);
    EXPECT_NEAR(2.0, DcAverageAndAcRms(plot, false, out, nullptr, false), 1e-3);
    // The RMS with the offset included would be the square root of 4.5, about 2.12. Expecting
    // 0.707 shows that the average is taken off first.
    EXPECT_NEAR(std::sqrt(0.5), DcAverageAndAcRms(plot, false, out, nullptr, true), 0.005 * std::sqrt(0.5));
}

TEST_F(Measurements, HalfDutySquareIsHalfAndHalf)
{
    Transient(Square);
    EXPECT_NEAR(0.5, DcAverageAndAcRms(plot, false, out, nullptr, false), 0.005);
    // Around its average of 0.5 the wave is 0.5 above or below, so its RMS is 0.5 too.
    EXPECT_NEAR(0.5, DcAverageAndAcRms(plot, false, out, nullptr, true), 0.005);
}

TEST_F(Measurements, PowerGivesItsAverageWhenRmsIsAsked)
{
    Transient(Square);
    out->type = kTypePower;
    EXPECT_NEAR(0.5, DcAverageAndAcRms(plot, false, out, nullptr, true), 0.005);
}

TEST_F(Measurements, RefVoltageIsSubtractedOnlyFromAVoltage)
{
    Transient(Sine, 2.0);
    std::vector<double> half(1001, 0.5);
    ResultVector* ref = AppendReal(plot, "V(3)", kTypeVoltage, half);
    // 2.0 less 0.5 gives 1.5. Below, either vector being a current switches the subtraction off.
    EXPECT_NEAR(1.5, DcAverageAndAcRms(plot, false, out, ref, false), 1e-3);
    ref->type = kTypeCurrent;
    EXPECT_NEAR(2.0, DcAverageAndAcRms(plot, false, out, ref, false), 1e-3);
    ref->type = kTypeVoltage;
    out->type = kTypeCurrent;
    EXPECT_NEAR(2.0, DcAverageAndAcRms(plot, false, out, ref, false), 1e-3);
}

TEST_F(Measurements, ValueWindowTakesTheFirstValue)
{
    AppendReal(plot, "v-sweep", kTypeVoltage, {0});
    ResultVector* v = AppendReal(plot, "V(2)", kTypeVoltage, {3.25, 7});
    ResultVector* ref = AppendReal(plot, "V(3)", kTypeVoltage, {1});
    // 3.25 less the reference 1 is 2.25. The second value, 7, plays no part, and asking for RMS
    // makes no difference here.
    EXPECT_DOUBLE_EQ(2.25, DcAverageAndAcRms(plot, true, v, ref, true));
}

TEST_F(Measurements, WithoutTimeThePlainMeanOfMagnitudes)
{
    ResultPlot* ac = NewResultPlot("AC Analysis");
    AppendComplex(ac, "frequency", kTypeFrequency, {{1, 0}, {2, 0}});
    ResultVector* v = AppendComplex(ac, "V(2)", kTypeVoltage, {{3, 4}, {0, 1}});
    ResultVector* ref = AppendComplex(ac, "V(1)", kTypeVoltage, {{1, 0}, {0, 1}});
    // Magnitudes are taken before the subtraction: 5 - 1 and 1 - 1 average to 2. Subtracting the
    // complex values first would give about 2.24.
    EXPECT_DOUBLE_EQ(2.0, DcAverageAndAcRms(ac, false, v, ref, true));
    FreePlot(ac);
}

TEST_F(Measurements, ReadingsAreClampedAsShown)
{
    const struct {
        // The limit itself is already cut: 1e15 reads 9.999e14. Tiny values of either sign read
        // zero.
        double value, shown;
    } cases[] = {{3e-13, 0}, {-3e-13, 0}, {2e15, 9.999e14}, {-2e15, -9.999e14}, {1e15, 9.999e14}, {0.25, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FreePlot(plot);
        plot = NewResultPlot("Transient Analysis");
        AppendReal(plot, "time", kTypeTime, {0, 1, 2});
        ResultVector* v = AppendReal(plot, "V(2)", kTypeVoltage, {c.value, c.value, c.value});
        EXPECT_DOUBLE_EQ(c.shown, DcAverageAndAcRms(plot, false, v, nullptr, false));
    }
}

TEST_F(Measurements, DegenerateRunsEndWithTheFirstValue)
{
    const struct {
        std::vector<double> time, values;
        // With one point, no elapsed time or an infinite span there is nothing to divide by, so
        // both readings fall back to the first value, as 4 and 4 for three points at time 1.
        double average, rms;
    } cases[] = {
        {{}, {}, 0, 0},
        {{0}, {4}, 4, 4},
        {{1, 1, 1}, {4, 5, 6}, 4, 4},
        // The vector is longer than "time": only the shared points count.
        {{0, 1}, {2, 2, 1e9, 1e9}, 2, 0},
        // "time" is longer than the vector.
        {{0, 1, 2, 3}, {3, 3}, 3, 0},
        {{0, INFINITY}, {1, 2}, 1, 1},
        // A sample on two equal times takes the later value.
        {{0, 0, 1}, {5, 1, 1}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.size());
        FreePlot(plot);
        plot = NewResultPlot("Transient Analysis");
        // Written in capitals, the time vector must still be found.
        AppendReal(plot, "TIME", kTypeTime, c.time);
        ResultVector* v = AppendReal(plot, "V(2)", kTypeVoltage, c.values);
        EXPECT_DOUBLE_EQ(c.average, DcAverageAndAcRms(plot, false, v, nullptr, false));
        EXPECT_DOUBLE_EQ(c.rms, DcAverageAndAcRms(plot, false, v, nullptr, true));
    }
}

TEST_F(Measurements, NoVectorReadsZero)
{
    EXPECT_EQ(0.0, DcAverageAndAcRms(plot, false, nullptr, nullptr, true));
    EXPECT_EQ(0.0, TransientAverageOrRms(nullptr, nullptr, nullptr, 0, true));
}

}  // namespace
