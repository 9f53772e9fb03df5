// The multimeter's function by big-bar command: letter, mode word, value
// and Spice Data template, and what a change of function does to the value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/multimeter_settings.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs the meter commands on one placed device and reads back the letter, mode word, value label
// and Spice template they leave behind. The commands are given an id and a null first argument, so
// the device they change comes from SelectedDevices, which SetUp fills with that single meter.
// CountReadout takes the place of one model notice, which lets a test see whether a change was
// announced.
int Readouts = 0;
void CountReadout(ObjList*, int) { ++Readouts; }

class MultimeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        InstallDefaultModelNotices();
        // Has to follow InstallDefaultModelNotices, which would otherwise put the default handler
        // back over the counter.
        ModelNotices.UpdateMeterReadouts = CountReadout;
        Readouts = 0;
        CircuitRestrictions = 0;
        ASSERT_TRUE(InitCircuitLists());
        meter = PlaceLast(AddTestLibEntry(kKindMultimeter, "Multimeter", 2));
        ASSERT_NE(meter, nullptr);
        // The block made at placement is swapped for one of known size, 40 ints with 21 in use. It
        // is freed first because the next line overwrites the only pointer used here.
        std::free(meter->State);
        meter->State = AllocInts(40);
        meter->StateAlloc = 40;
        meter->StateCount = 21;
        // The zeroed node has no successor, so the selection holds this one device.
        SelectedDevices = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        SelectedDevices->Item = meter;
    }
    void TearDown() override
    {
        // The selection goes first, while the device its node points to still exists.
        FreeSelectionList(SelectedDevices);
        SelectedDevices = nullptr;
        FreeCircuitLists();
        InstallDefaultModelNotices();
    }
    std::string Spice() const { return DeviceText(meter, meter->SpiceDataText); }

    ScriptedSeam* seam = nullptr;
    ObjList* meter = nullptr;
};

TEST_F(MultimeterTest, OhmsCommandMakesATestCurrentSource)
{
    SetMultimeterMode(nullptr, IDS_METER_OHMS);
    EXPECT_EQ('I', meter->SpiceLetter);
    EXPECT_EQ(kMeterOhms, meter->State[kMeterWord]);
    EXPECT_STREQ("1.000u", GetLabelValue(meter));
    EXPECT_EQ("R1%D %1 %2 1E-9\r\n%D %4 %2 DC %V", Spice());
    EXPECT_STREQ("I", meter->Prefix);
    EXPECT_EQ(1, Readouts);
}

TEST_F(MultimeterTest, EachCommandGivesItsLetterModeAndTemplate)
{
    struct Case {
        int command;
        char letter;
        int mode;
        const char* spice;
    } cases[] = {
        {IDS_METER_DC_VOLTAGE, 'R', kMeterDc, "%D %1 %4 %V"},
        {IDS_METER_DC_CURRENT, 'V', kMeterDc, "R1%D %1 %2 %V\r\n%D %2 %4 DC 0"},
        {IDS_METER_AC_VOLTAGE, 'R', kMeterAcRms, "%D %1 %4 %V"},
        {IDS_METER_AC_CURRENT, 'V', kMeterAcRms, "R1%D %1 %2 %V\r\n%D %2 %4 DC 0"},
    };
    // The cases share one meter without a reset. The letters run R, V, R, V, so each step changes
    // the function and has to replace the template left by the step before.
    for (const Case& c : cases) {
        SetMultimeterMode(nullptr, c.command);
        EXPECT_EQ(c.letter, meter->SpiceLetter) << c.command;
        EXPECT_EQ(c.mode, meter->State[kMeterWord]) << c.command;
        EXPECT_EQ(c.spice, Spice()) << c.command;
    }
}

TEST_F(MultimeterTest, TheValueStaysOnlyWhileTheFunctionDoes)
{
    SetMultimeterMode(nullptr, IDS_METER_DC_VOLTAGE);
    EXPECT_STREQ("100.00Meg", GetLabelValue(meter));
    // 10Meg differs from the default of 100.00Meg, so a kept value can be told from a default
    // filled in again.
    SetDeviceStrings(meter, "10Meg", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    SetMultimeterMode(nullptr, IDS_METER_AC_VOLTAGE);
    EXPECT_STREQ("10.000Meg", GetLabelValue(meter)) << "same function, other mode";
    SetMultimeterMode(nullptr, IDS_METER_OHMS);
    EXPECT_STREQ("1.000u", GetLabelValue(meter)) << "a meter resistance is no test current";
}

TEST_F(MultimeterTest, ASameSettingKeepsItsSpiceData)
{
    SetMultimeterMode(nullptr, IDS_METER_DC_VOLTAGE);
    // The "; kept" tail makes the template differ from the standard one, so a rewrite would show.
    SetDeviceStrings(meter, nullptr, nullptr, nullptr, nullptr, "%D %1 %4 %V ; kept", nullptr, nullptr, nullptr);
    Readouts = 0;
    // Letter and mode match what is already set and only the number differs: the label becomes
    // 2.000Meg, while template and readouts stay untouched.
    StoreMultimeterSetting(meter, 'R', kMeterDc, 2e6);
    EXPECT_EQ("%D %1 %4 %V ; kept", Spice());
    EXPECT_STREQ("2.000Meg", GetLabelValue(meter));
    EXPECT_EQ(0, Readouts);
}

TEST_F(MultimeterTest, OtherDevicesAreLeftAlone)
{
    // The device stays selected and only its kind changes, so the refusal comes from the kind.
    meter->Kind = kKindPulser;
    SetMultimeterMode(nullptr, IDS_METER_OHMS);
    ASSERT_EQ(1u, seam->CallsOf(SeamCall::kMessageBox).size());
    EXPECT_EQ("Multimeter not selected", seam->CallsOf(SeamCall::kMessageBox)[0].text);
    EXPECT_EQ('\0', meter->SpiceLetter);
}

// The command asks for the fault password before it comes here: once it
// was given, a locked circuit's meter changes as any other.
TEST_F(MultimeterTest, ALockedCircuitsMeterChangesOnceThePasswordWasGiven)
{
    CircuitRestrictions = 0x100;
    SetMultimeterMode(nullptr, IDS_METER_OHMS);
    EXPECT_EQ('I', meter->SpiceLetter);
    // TearDown does not reset this global.
    CircuitRestrictions = 0;
}

}  // namespace
