// The digital model parameters of selected digital devices: folding their
// selections and values into what the dialog shows, and the clause OK
// writes back into each device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/digital_params.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

// Builds gates whose parameter text is given, selects them, opens the dialog's choice, edits it
// and applies it, then compares the text stored in each device. The path is Place, Select, Opened,
// changes to the returned choice, ApplyDigitalParams, Parameters. Select must come before Opened,
// because both the reading and the writing work on the global SelectedDevices. Two further tests
// skip the devices and check the text helpers directly.
class DigitalParamsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override
    {
        // The head is set to null by hand after the nodes are freed, so the next test does not
        // start with a stale selection.
        FreeSelectionList(SelectedDevices);
        SelectedDevices = nullptr;
        FreeCircuitLists();
    }
    ObjList* Place(const char* parameters, const char* designation = "U1")
    {
        ObjList* d = PlaceLast(AddTestLibEntry(kKindNand2, "Gate", 3));
        // The designation is the second string and the parameter text the seventh; the others stay
        // empty.
        SetDeviceStrings(d, "", designation, "", "", "", "", parameters, "");
        return d;
    }
    static void Select(std::initializer_list<ObjList*> devices) { SelectDevices(devices); }
    static std::string Parameters(const ObjList* d) { return DeviceText(d, d->ParametersText); }
    // The choice the dialog opens with, then OK.
    static DigitalParamsChoice Opened()
    {
        DigitalParamsChoice c{};
        // A non-fatal check is needed here, since ASSERT_TRUE cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadDigitalParams(&c));
        return c;
    }
};

TEST_F(DigitalParamsTest, DisagreeingDevicesOpenAtDefaultAndKeepTheirOwn)
{
    ObjList* a = Place("type:digital {mntymx=\"tp=0 VOL=0.2 \"}");
    ObjList* b = Place("type:digital {mntymx=\"tp=2 VOL=0.3 \"}");
    Select({a, b});
    DigitalParamsChoice c = Opened();
    EXPECT_EQ(kSelectDefault, c.groups[0]) << "tp";
    EXPECT_EQ(kSelectTyp, c.groups[1]) << "tt: neither has it";
    EXPECT_STREQ("default", c.values[2]) << "VOL";
    EXPECT_STREQ("", c.values[0]) << "GND";
    EXPECT_EQ(0, ApplyDigitalParams(c, nullptr, 0)) << "each keeps its own: nothing changes";
    EXPECT_EQ("type:digital {mntymx=\"tp=0 VOL=0.2 \"}", Parameters(a));
    EXPECT_EQ("type:digital {mntymx=\"tp=2 VOL=0.3 \"}", Parameters(b));
}

// Typical is the setting that needs no item. Choosing minimum appends a space and a clause holding
// "tp=0 "; going back to typical removes the clause with that space, so the text is again exactly
// "type:digital".
TEST_F(DigitalParamsTest, MinimumWrittenAsItemAndTypicalRemovesTheClause)
{
    ObjList* d = Place("type:digital");
    Select({d});
    DigitalParamsChoice c = Opened();
    c.groups[0] = kSelectMin;
    // Receives the designations of devices whose text had to be left alone; an empty string means
    // there were none.
    char kept[8];
    EXPECT_EQ(1, ApplyDigitalParams(c, kept, sizeof kept));
    EXPECT_EQ("type:digital {mntymx=\"tp=0 \"}", Parameters(d));
    EXPECT_STREQ("", kept);
    c = Opened();
    EXPECT_EQ(kSelectMin, c.groups[0]);
    c.groups[0] = kSelectTyp;
    EXPECT_EQ(1, ApplyDigitalParams(c, kept, sizeof kept));
    EXPECT_EQ("type:digital", Parameters(d)) << "only typical settings: the clause goes";
}

TEST_F(DigitalParamsTest, ValueItems)
{
    // Integer items are limited to 32767 either way, so -40000 gives -32767 and not -32768, and
    // fractions are cut towards zero: -3.7 gives -3. Other values accept a suffix, 1.5k becoming
    // 1500. An empty field adds no item at all.
    const struct {
        const char* field;
        bool integer;
        const char* item;
    } cases[] = {
        {"40000", true, "WARN=32767 "}, {"-40000", true, "WARN=-32767 "}, {"3.7", true, "WARN=3 "},
        {"-3.7", true, "WARN=-3 "},     {"3.3", false, "VOH=3.3 "},       {"", false, ""},
        {"1.5k", false, "VOH=1500 "},
    };
    for (const auto& c : cases) {
        // The call appends to its target, so a fresh string is needed for each case.
        std::string clause;
        AppendDigitalParamText(c.field, c.integer ? "WARN" : "VOH", "", &clause, c.integer);
        EXPECT_EQ(c.item, clause) << c.field;
    }
    std::string own;
    AppendDigitalParamText("default", "VIL", "{mntymx=\"VIL=0.8 \"}", &own, false);
    EXPECT_EQ("VIL=0.8 ", own) << "\"default\" takes the device's own";
}

TEST_F(DigitalParamsTest, SelectionDigits)
{
    // The digit counts only right after the full name and "=": "tpx=0 " is a different item, and
    // "tp=" has no digit. Both fall back to typical, as does empty text.
    const struct {
        const char* text;
        int selection;
    } cases[] = {{"tp=0 ", kSelectMin}, {"tp=2 ", kSelectMax}, {"tp=1 ", kSelectTyp}, {"", kSelectTyp},
                 {"tpx=0 ", kSelectTyp}, {"tp=", kSelectTyp}};
    for (const auto& c : cases) {
        // Starting at -1, outside the digits 0 to 2, shows that the call itself stored the result.
        int s = -1;
        GetMinTypMaxSel("tp", c.text, &s);
        EXPECT_EQ(c.selection, s) << c.text;
    }
    int s = -1;
    GetMinTypMaxSel("i", "{mntymx=\"ld=2 \"} in", &s);
    EXPECT_EQ(kSelectTyp, s) << "the word \"in\" is no item of i";
}

TEST_F(DigitalParamsTest, OnlyDigitalDevicesTakePart)
{
    // The word "digital" at the very start of the text does not make a device digital, while
    // "type:digital" further along does.
    ObjList* first = Place("digital only at the start");
    ObjList* analog = Place("type:analog");
    ObjList* gate = Place("X type:digital");
    Select({first, analog, gate});
    DigitalParamsChoice c = Opened();
    for (int& g : c.groups) g = kSelectMax;
    EXPECT_EQ(1, ApplyDigitalParams(c, nullptr, 0));
    EXPECT_EQ("digital only at the start", Parameters(first));
    EXPECT_EQ("type:analog", Parameters(analog));
    // Maximum is written as 2, and the six groups appear in a fixed order, each item followed by a
    // blank.
    EXPECT_EQ("X type:digital {mntymx=\"tp=2 tt=2 ld=2 drv=2 i=2 user=2 \"}", Parameters(gate));

    FreeSelectionList(SelectedDevices);
    SelectedDevices = nullptr;
    Select({first, analog});
    // Opened is not used here because it expects the reading to succeed; with no digital device
    // selected it must return false.
    DigitalParamsChoice none{};
    EXPECT_FALSE(ReadDigitalParams(&none));
}

TEST_F(DigitalParamsTest, TooLongTextIsKeptAndNamed)
{
    // 213 characters stand before the clause, so that adding an item for every group and value
    // makes the text too long.
    const std::string prefix = "type:digital " + std::string(200, 'x');
    ObjList* d = Place(prefix.c_str(), "U7");
    Select({d});
    DigitalParamsChoice c = Opened();
    for (int& g : c.groups) g = kSelectMax;
    for (auto& v : c.values) std::strcpy(v, "1.25");
    char kept[8];
    // The device is not counted as changed, its designation goes into kept and its old text stays
    // whole.
    EXPECT_EQ(0, ApplyDigitalParams(c, kept, sizeof kept));
    EXPECT_STREQ("U7", kept);
    EXPECT_EQ(prefix, Parameters(d)) << "no text cut inside its clause";
}

}  // namespace
