// The signal generator's waveforms without a window: defaults, the SPICE
// line and range label each kind stores, the pulse picture, the AC part,
// the PWL point list and file name, and the field readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/signal_generator.h"
#include "model/device_kinds.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"

namespace {

// Checks how waveform parameters become a device's SPICE line, range label and state words, and
// how they are read back. A typical test fills p with SetSigGenDefaults, changes some entries,
// stores them with StoreWaveform or StorePwlWaveform, then compares the texts and what
// ReadSigGenParams recovers from the device. Storing needs room in the state words, so SetUp gives
// the device 64 of them before a test begins. The other tests call the checks, the AC rewriting
// and the field readers directly, without using the device.
class SignalGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCircuitLists());
        device = PlaceLast(AddTestLibEntry(kKindSignalGenerator, "Signal Gen", 2));
        ASSERT_NE(device, nullptr);
        // The device owns its state block, so the old one is freed before the pointer is replaced.
        // Both counts below must match the new block.
        std::free(device->State);
        device->State = AllocInts(64);
        device->StateAlloc = 64;
        device->StateCount = 64;
    }
    void TearDown() override { FreeCircuitLists(); }
    std::string Spice() const { return DeviceText(device, device->SpiceDataText); }
    std::string Label() const { return GetLabelValue(device); }

    ObjList* device = nullptr;
    // Zeroed anew for each test, because the test framework builds a new fixture object every
    // time. The meaning of an index depends on the waveform: in a sine p[1] is the frequency,
    // while in a point list p[2] is the first time.
    float p[kSigGenParamCount] = {};
};

TEST_F(SignalGeneratorTest, SineDefaults)
{
    SetSigGenDefaults(kWaveSine, p);
    StoreWaveform(device, kWaveSine, 'V', p);
    EXPECT_EQ("%D %1 %2 DC 0 SIN(0 1 1k 0 0)", Spice());
    EXPECT_EQ("-1/1V", Label());
    EXPECT_EQ(kWaveSine, device->State[kSigGenKindWord]);
    EXPECT_EQ('V', device->State[kSigGenUnitWord]);
    EXPECT_EQ('V', device->SpiceLetter);
    // p[2] is the offset of the sine. With amplitude 1 the range runs from 2 - 1 = 1 to 2 + 1 = 3.
    p[2] = 2;
    // Unit A makes it a current source: letter and prefix become I, while the label keeps A.
    StoreWaveform(device, kWaveSine, 'A', p);
    EXPECT_EQ("1/3A", Label()) << "low value first, around the offset";
    EXPECT_EQ('I', device->SpiceLetter);
    EXPECT_STREQ("I", device->Prefix);
}

TEST_F(SignalGeneratorTest, PulseDefaultsAndPicture)
{
    SetSigGenDefaults(kWavePulse, p);
    StoreWaveform(device, kWavePulse, 'V', p);
    EXPECT_EQ("%D %1 %2 DC 0 PULSE(0 5 0 1n 1n 500n 1u)", Spice());
    EXPECT_EQ("0/5V", Label());
    // Rise and fall take 1n of a 1u period, too little to show, so the top of the picture runs the
    // full way from -10 to 10.
    EXPECT_EQ(-10, device->State[kPulseRiseEndWord]);
    EXPECT_EQ(10, device->State[kPulseFallStartWord]);
    float stored[kSigGenParamCount];
    ASSERT_TRUE(ReadSigGenParams(device, stored));
    // The line carries the period of 1u, and reading back gives its inverse, 1e6.
    EXPECT_FLOAT_EQ(1e6f, stored[1]) << "P1 is the frequency";
    // With rise, fall and width all equal, each edge takes 6 units of the picture and the top
    // keeps the 8 from -4 to 4.
    p[5] = p[6] = p[7] = 1e-7f;
    StoreWaveform(device, kWavePulse, 'V', p);
    EXPECT_EQ(-4, device->State[kPulseRiseEndWord]);
    EXPECT_EQ(4, device->State[kPulseFallStartWord]);
}

TEST_F(SignalGeneratorTest, PulseTimesMustFitThePeriod)
{
    // The arguments are three times and the period. Here they add up to 502n, which fits into 1u.
    EXPECT_EQ(0, CheckPulseTimes(1e-9f, 1e-9f, 5e-7f, 1e-6f));
    // A sum equal to the period is accepted; these fractions are exact in binary, so rounding
    // plays no part.
    EXPECT_EQ(0, CheckPulseTimes(0.25f, 0.25f, 0.5f, 1.0f));
    // Three zero times are refused although they would fit.
    EXPECT_EQ(IDS_PULSE_TIMES, CheckPulseTimes(0, 0, 0, 1e-6f));
    // 500n + 1n + 500n is 1001n, just over the period of 1000n.
    EXPECT_EQ(IDS_PULSE_TIMES, CheckPulseTimes(5e-7f, 1e-9f, 5e-7f, 1e-6f));
}

TEST_F(SignalGeneratorTest, ExponentialComputesItsDuration)
{
    SetSigGenDefaults(kWaveExponential, p);
    StoreWaveform(device, kWaveExponential, 'V', p);
    EXPECT_EQ("%D %1 %2 DC 0 EXP(0 5 1u 700n 2u 3e-07)", Spice());
    float stored[kSigGenParamCount];
    ASSERT_TRUE(ReadSigGenParams(device, stored));
    // The duration is the start of the rise, 1u, plus the value 2u, plus twice the last time
    // constant of 0.3u: 3.6u in all. The 700n constant does not enter into it.
    EXPECT_FLOAT_EQ(2 * 3e-7f + 2e-6f + 1e-6f, stored[1]);
}

TEST_F(SignalGeneratorTest, TheLineCarriesEachParameterExactly)
{
    SetSigGenDefaults(kWaveSine, p);
    p[1] = 1234.5f;
    p[3] = 0.1f;
    StoreWaveform(device, kWaveSine, 'V', p);
    EXPECT_NE(Spice().find("1.2345k"), std::string::npos) << Spice();
    // The blanks on both sides make sure that 100m is a whole parameter and not part of a longer
    // number.
    EXPECT_NE(Spice().find(" 100m "), std::string::npos) << Spice();
    for (float v : {1234.5f, 0.1f, 1e-9f, 3e-7f, 3.3f, -0.5f, 123456.7f, 1e-13f, 2e15f}) {
        float back = 0;
        ASSERT_TRUE(ReadEngField(SigGenParamText(v).c_str(), &back)) << SigGenParamText(v);
        // The comparison is exact, with no tolerance, so the text must hold enough digits to give
        // back the very same float.
        EXPECT_EQ(v, back) << SigGenParamText(v);
    }
}

TEST_F(SignalGeneratorTest, AcPartIsRewritten)
{
    // Magnitude 0 removes the AC part, with or without a blank before it. Otherwise an old part is
    // replaced, in lower case too, or a new one is added at the end. The AC inside the file name
    // VAC.PWL is not an AC part and must survive.
    struct Case {
        const char* spice;
        float magnitude;
        int phase;
        const char* result;
    } cases[] = {
        {"%D %1 %2 DC 0 SIN(0 1 1k 0 0) AC 2 45", 0, 0, "%D %1 %2 DC 0 SIN(0 1 1k 0 0)"},
        {"%D %1 %2 DC 0 SIN(0 1 1k 0 0)AC 1 0", 0, 0, "%D %1 %2 DC 0 SIN(0 1 1k 0 0)"},
        {"%D %1 %2 DC 0 SIN(0 1 1k 0 0)", 1, 30, "%D %1 %2 DC 0 SIN(0 1 1k 0 0) AC 1 30"},
        {"%D %1 %2 DC 0 SIN(0 1 1k 0 0) ac 3 10", 2, 90, "%D %1 %2 DC 0 SIN(0 1 1k 0 0) AC 2 90"},
        {"%D %1 %2 DC 0 PWL( %=VAC.PWL", 1, 0, "%D %1 %2 DC 0 PWL( %=VAC.PWL AC 1 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, RewriteAcPart(c.spice, c.magnitude, c.phase)) << c.spice;
}

TEST_F(SignalGeneratorTest, PwlPointsEndAtAFallingTime)
{
    SetSigGenDefaults(kWavePwl, p);
    float last = 0;
    // -2 is neither of the expected answers, so the checks show that the function wrote its
    // result.
    int bad = -2;
    EXPECT_EQ(8, CountPwlPoints(p, &last, &bad));
    EXPECT_FLOAT_EQ(7e-6f, last);
    // Times stand at the even indexes from p[2] on. A time of 0 is valid for the first point, but
    // later it ends the list without an error.
    p[2] = 0, p[4] = 1e-6f, p[6] = 0;
    EXPECT_EQ(2, CountPwlPoints(p, &last, &bad));
    EXPECT_EQ(-1, bad) << "a time of 0 ends the list";
    // The times are now 0, 2u and 1u. The falling one also ends the list, but its index, counted
    // from 0, is reported.
    p[4] = 2e-6f, p[6] = 1e-6f;
    EXPECT_EQ(2, CountPwlPoints(p, &last, &bad));
    EXPECT_EQ(2, bad) << "the third time falls below the second";
    // The times are 0, 1u, 1u and -1: the repeated one counts, and the negative one ends the list
    // without an error.
    p[4] = p[6] = 1e-6f, p[8] = -1;
    EXPECT_EQ(3, CountPwlPoints(p, &last, &bad)) << "an equal time is taken";
    EXPECT_EQ(-1, bad);
}

TEST_F(SignalGeneratorTest, PwlLineOfPointsOrFile)
{
    SetSigGenDefaults(kWavePwl, p);
    p[6] = 0;  // the third time ends the list
    StorePwlWaveform(device, 'V', p, "");
    EXPECT_EQ("%D %1 %2 DC 0 PWL( 0 0 1u 0)", Spice());
    // The word holds one more than the number of points: 3 for two points here, and 1 for the
    // empty list below.
    EXPECT_EQ(3, device->State[kPwlCountWord]);
    float stored[kSigGenParamCount];
    ASSERT_TRUE(ReadSigGenParams(device, stored));
    EXPECT_FLOAT_EQ(1e-6f, stored[1]);
    EXPECT_EQ(0.0f, stored[6]) << "the points after the list are cleared";
    EXPECT_EQ(0.0f, stored[7]);

    // A negative first time leaves no points at all, which gives empty brackets.
    p[2] = -1;
    StorePwlWaveform(device, 'V', p, "");
    EXPECT_EQ("%D %1 %2 DC 0 PWL()", Spice());
    EXPECT_EQ(1, device->State[kPwlCountWord]);

    // The check changes the name to capitals in place, so it needs a writable buffer and not a
    // literal.
    char name[16] = "data.pwl";
    EXPECT_EQ(0, CheckPwlFileName(name));
    EXPECT_STREQ("DATA.PWL", name);
    // The defaults bring back eight points, but the file name takes precedence: the line names the
    // file, and the range and duration are stored as 0.
    SetSigGenDefaults(kWavePwl, p);
    StorePwlWaveform(device, 'V', p, name);
    EXPECT_EQ("%D %1 %2 DC 0 PWL %=DATA.PWL", Spice());
    EXPECT_EQ("0/0V", Label());
    ASSERT_TRUE(ReadSigGenParams(device, stored));
    EXPECT_EQ(0.0f, stored[1]);
}

TEST_F(SignalGeneratorTest, PwlFileNames)
{
    // A name needs exactly one dot, with at most eight characters before it and three after it.
    // Either side may be empty, as in .PWL and DATA. with its closing dot, and a hyphen is
    // refused.
    struct Case {
        const char* name;
        int message;
    } cases[] = {
        {"data.pwl", 0},      {"ABCDEFGH.X", 0}, {".PWL", 0},           {"DATA.", 0},
        {"ABCDEFGHI.X", IDS_INVALID_PWL_FILE}, {"DATA", IDS_INVALID_PWL_FILE},
        {"DATA.PWLX", IDS_INVALID_PWL_FILE},   {"DA-TA.PWL", IDS_INVALID_PWL_FILE},
        {"A.B.C", IDS_INVALID_PWL_FILE},
    };
    for (const Case& c : cases) {
        // A new copy for each case, since the check may rewrite it; the longest name takes 12
        // characters with its terminator.
        char name[16];
        CopyString(name, c.name);
        EXPECT_EQ(c.message, CheckPwlFileName(name)) << c.name;
    }
}

TEST_F(SignalGeneratorTest, FieldReaders)
{
    float v = -1;
    // An empty field reads as 0 and succeeds, unlike ReadWholeNumber below, which refuses it.
    EXPECT_TRUE(ReadEngField("", &v));
    EXPECT_EQ(0.0f, v);
    EXPECT_TRUE(ReadEngField(" 4.7k ", &v));
    EXPECT_FLOAT_EQ(4700.0f, v);
    EXPECT_FALSE(ReadEngField("abc", &v));
    long n = -1;
    EXPECT_TRUE(ReadWholeNumber("30", 0, 360, &n));
    EXPECT_EQ(30, n);
    EXPECT_FALSE(ReadWholeNumber("361", 0, 360, &n));
    EXPECT_FALSE(ReadWholeNumber("-5", 0, 360, &n));
    // The number must fill the whole field; a leading 5 does not make up for the x after it.
    EXPECT_FALSE(ReadWholeNumber("5x", 0, 360, &n));
    EXPECT_FALSE(ReadWholeNumber("", 0, 360, &n));
}

}  // namespace
