// The digital options: the checks in their order, the arrows and storing.
#include <gtest/gtest.h>

#include <string>

#include "digital/digital_options.h"
#include "digital/digital_state.h"
#include "model/circuit_settings.h"

namespace {

DigitalOptionValues Values(long step, long magnification, long speed)
{
    return {step, magnification, speed, true, true, false};
}

TEST(DigitalOptions, ChecksInOrder)
{
    struct CheckCase {
        long step, magnification, speed;
        DigitalOptionField field;
        const char* text;
    };
    const CheckCase cases[] = {
        {0, 8, 31, kOptionStepSize, "Step Size must be\nfrom 1 to 100"},
        {101, 0, 31, kOptionStepSize, "Step Size must be\nfrom 1 to 100"},
        {1, 101, 31, kOptionMagnification, "X Magnification must\nbe from 1 to 100"},
        {1, 8, 31, kOptionSpeed, "Simulation Speed must\nbe from 1 to 30"},
        {1, 8, 0, kOptionSpeed, "Simulation Speed must\nbe from 1 to 30"},
        {100, 100, 30, kOptionNone, ""},
        {1, 1, 1, kOptionNone, ""},
    };
    for (const CheckCase& c : cases) {
        char text[128] = "x";
        EXPECT_EQ(CheckDigitalOptions(Values(c.step, c.magnification, c.speed), text, sizeof text), c.field);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST(DigitalOptions, ArrowsStopAtTheEnds)
{
    struct SpinCase {
        DigitalOptionField field;
        long value;
        int code;
        long next;
    };
    const SpinCase cases[] = {
        {kOptionSpeed, 29, 0, 30},   {kOptionSpeed, 30, 0, 30},   {kOptionSpeed, 2, 1, 1},
        {kOptionSpeed, 1, 1, 1},     {kOptionStepSize, 100, 0, 100}, {kOptionStepSize, 1, 1, 1},
        {kOptionStepSize, 5, 0, 6},  {kOptionMagnification, 100, 0, 100}, {kOptionMagnification, 1, 1, 1},
        {kOptionMagnification, 8, 4, 8}, {kOptionSpeed, 45, 1, 30},
    };
    for (const SpinCase& c : cases)
        EXPECT_EQ(SpinDigitalOption(c.field, c.value, c.code), c.next) << c.field << " " << c.value;
}

TEST(DigitalOptions, StoringTellsWhenTheMagnificationChanged)
{
    SetSimulatorStartValues();
    DigitalOptionValues v = CurrentDigitalOptions();
    EXPECT_FALSE(StoreDigitalOptions(v));
    EXPECT_EQ(WaveColumnWidth, 10);
    v.magnification = 4;
    v.speed = 12;
    v.stepSize = 30;
    v.andCondition = false;
    v.levelMode = false;
    v.stepInCycles = true;
    EXPECT_TRUE(StoreDigitalOptions(v));
    EXPECT_EQ(WaveXMagnification, 4);
    EXPECT_EQ(WaveColumnWidth, 20);
    EXPECT_EQ(SimSpeed, 12);
    EXPECT_EQ(SimStepSize, 30);
    EXPECT_EQ(BreakAndCondition, 0);
    EXPECT_EQ(BreakLevelMode, 0);
    EXPECT_EQ(SimStepUnitCycles, 1);
    SetSimulatorStartValues();
    SimSpeed = 30;
}

}  // namespace
