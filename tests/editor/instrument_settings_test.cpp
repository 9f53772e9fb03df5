// The single settings of the small device dialogs: delays only on devices
// that have one, pulser settings, travel limits by direction and probe
// names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/instrument_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"

namespace {

class InstrumentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override { FreeCircuitLists(); }
    ObjList* Place(int kind, int words = 40)
    {
        ObjList* d = PlaceLast(AddTestLibEntry(kind, "Part", 2));
        std::free(d->State);
        d->State = AllocInts(words);
        d->StateAlloc = d->StateCount = words;
        return d;
    }
    static void Select(std::initializer_list<ObjList*> devices) { SelectDevices(devices); }
};

TEST_F(InstrumentSettingsTest, DelayGoesOnlyToDevicesThatHaveOne)
{
    ObjList* gate = Place(kKindNand2);
    ObjList* pulser = Place(kKindPulser);
    ASSERT_TRUE(HasPropDelay(gate));
    ASSERT_FALSE(HasPropDelay(pulser));
    EXPECT_EQ(1, SelectedDelay()) << "nothing selected";
    Select({pulser, gate});
    EXPECT_TRUE(ApplyDelay(7));
    EXPECT_EQ(6, gate->Delay);
    EXPECT_EQ(0, pulser->Delay);
    EXPECT_FALSE(ApplyDelay(7)) << "no change the second time";
}

TEST_F(InstrumentSettingsTest, PulserSettingsFromTheFirstPulser)
{
    ObjList* gate = Place(kKindNand2);
    Select({gate});
    const PulserSettings none = SelectedPulserSettings();
    EXPECT_EQ(0, none.format);
    EXPECT_EQ(5, none.low);
    EXPECT_EQ(5, none.high);
    ObjList* pulser = Place(kKindPulser);
    SelectedDevices->Next = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    SelectedDevices->Next->Item = pulser;
    ApplyPulserSettings(PulserSettings{1, 3, 100, 1});
    EXPECT_EQ(1, pulser->State[kPulserFormatWord]);
    EXPECT_EQ(3, pulser->State[kPulserLowWord]);
    EXPECT_EQ(100, pulser->State[kPulserHighWord]);
    EXPECT_EQ(1, pulser->State[kPulserTriggerWord]);
    EXPECT_EQ(0, gate->State[kPulserLowWord]) << "a gate keeps its words";
    const PulserSettings read = SelectedPulserSettings();
    EXPECT_EQ(3, read.low);
    EXPECT_EQ(100, read.high);
}

TEST_F(InstrumentSettingsTest, TravelLimitIsNegativeForAFallingDevice)
{
    ObjList* hoist = Place(kKindHoist);
    ObjList* cart = Place(kKindTravelCart);
    SetTravelDistance(hoist, 500);
    SetTravelDistance(cart, 500);
    EXPECT_EQ(-500, hoist->State[kTravelWord]);
    EXPECT_EQ(500, cart->State[kTravelWord]);
    EXPECT_EQ(500, TravelDistance(hoist));
}

TEST_F(InstrumentSettingsTest, ProbeNames)
{
    ObjList* probe = Place(kKindProbe);
    ObjList* other = Place(kKindScope);
    SetDeviceStrings(other, "OUT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(5, ProbeNameLimit(probe));
    EXPECT_EQ(8, ProbeNameLimit(other));
    EXPECT_EQ(IDS_PROBE_NAME_EMPTY, CheckProbeName(probe, ""));
    EXPECT_EQ(IDS_PROBE_NAME_USED, CheckProbeName(probe, "Probe"));
    EXPECT_EQ(IDS_PROBE_NAME_USED, CheckProbeName(probe, "OUT"));
    EXPECT_EQ(0, CheckProbeName(other, "OUT")) << "its own name";
    EXPECT_EQ(0, CheckProbeName(probe, "CLK"));
    EXPECT_TRUE(StoreProbeName(probe, "SCOPE")) << "the entry's name is a name of its own";
    EXPECT_STREQ("SCOPE", GetLabelValue(probe));
    EXPECT_FALSE(StoreProbeName(probe, "SCOPE"));
}

}  // namespace
