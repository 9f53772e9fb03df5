// The Edit Device Data form without a window: Bus Data, designation,
// prefixes and label-value checks, the SPICE prefix text both ways, and
// the flags a store gives, on small devices made in code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/device_data.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "tests/support/circuit_builder.h"

namespace {

// Holds one placed resistor with six pin records, on circuit lists made for the test and freed
// after it. Its texts pass the form's checks as they stand, so a test spoils just the field it is
// about, and any refusal comes from that edit.
class DeviceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCircuitLists());
        entry = AddTestLibEntry(1, "Resistor", 6);
        device = PlaceLast(entry);
        ASSERT_NE(device, nullptr);
        // The %V in the Spice Data makes the label "1k" subject to the value check. With another
        // template, such as one with %m, the label tests below would accept any text.
        SetDeviceStrings(device, "1k", "R1", nullptr, nullptr, "%D %1 %2 %V", nullptr, nullptr, nullptr);
        device->SpiceLetter = 'R';
        std::strcpy(device->Prefix, "R");
    }
    void TearDown() override { FreeCircuitLists(); }

    // Fills a fresh form from the device as it is now, so a test that sets Flags or the entry's
    // name must do so before the call.
    DeviceDataForm Form()
    {
        DeviceDataForm form;
        FillDeviceDataForm(device, &form);
        return form;
    }

    ObjLib* entry = nullptr;
    ObjList* device = nullptr;
};

TEST_F(DeviceDataTest, BusDataIsCheckedAndLosesItsWhiteSpace)
{
    // The stored text is compared for refused input too, because white space goes whether or not
    // the syntax holds: "DATA 3" becomes "DATA3" and is then refused for its missing equals sign.
    // One closing semicolon is allowed; after a second one a name is expected, hence the letter
    // message for "A=1;;".
    struct Case {
        const char* text;
        int message;
        const char* stored;
    } cases[] = {
        {"DATA = 1, 2 ; ADDR=3", 0, "DATA=1,2;ADDR=3"},
        {"DATA=1,2;", 0, "DATA=1,2;"},
        {"1D=2", IDS_BUS_NAME_LETTER, "1D=2"},
        {"DATA 3", IDS_BUS_MISSING_EQUALS, "DATA3"},
        {"DATA=", IDS_BUS_PIN_NUMBER, "DATA="},
        {"DATA=0", IDS_BUS_PIN_NUMBER, "DATA=0"},
        {"A=1;;", IDS_BUS_NAME_LETTER, "A=1;;"},
    };
    // The device's visible pins carry numbers 101 to 106: none of these.
    for (int i = 1; i <= 6; ++i) device->PinTable[i] = 100 + i;
    for (const Case& c : cases) {
        // A new record for each case keeps the control of an earlier refusal from satisfying the
        // check below.
        DeviceDataProblem problem{};
        char stripped[256];
        EXPECT_EQ(c.message, CheckBusData(c.text, device, stripped, sizeof stripped, &problem)) << c.text;
        EXPECT_STREQ(c.stored, stripped) << c.text;
        if (c.message) {
            EXPECT_EQ(IDC_DEVDATA_BUS_DATA, problem.control);
        }
    }
}

TEST_F(DeviceDataTest, BusDataMayNotNameVisiblePins)
{
    // Pin i carries number i here, so the numbers typed in the bus text meet the device's own
    // pins.
    for (int i = 1; i <= 6; ++i) device->PinTable[i] = i;
    // Pin records past the fourth have no side: their numbers are free.
    entry->Pins[5].Direction = 'x';
    DeviceDataProblem problem{};
    char stripped[256];
    // Of the four numbers only 3 is reported: pin 5 was just given the direction 'x', pin 6 has no
    // side, and 9 is on no pin. The message keeps a comma after its last number.
    EXPECT_EQ(IDS_BUS_VISIBLE_PINS, CheckBusData("D=3,5,9;E=6", device, stripped, sizeof stripped, &problem));
    EXPECT_STREQ("Visible pin number(s): 3,\nmay not be used in BusData.", problem.text);
    // With a side again, pin 5 counts as visible and its number joins the list.
    entry->Pins[5].Direction = 'r';
    EXPECT_EQ(IDS_BUS_VISIBLE_PINS, CheckBusData("D=3,5,9", device, stripped, sizeof stripped, &problem));
    EXPECT_STREQ("Visible pin number(s): 3,5,\nmay not be used in BusData.", problem.text);
    // It takes the place of a syntax fault later in the text.
    EXPECT_EQ(IDS_BUS_VISIBLE_PINS, CheckBusData("D=3;9", device, stripped, sizeof stripped, &problem));
}

TEST_F(DeviceDataTest, SpicePrefixTextBothWays)
{
    // The case of the stored letter carries the variant: 'q' is shown as QP and 'Q' as QN, 'd' as
    // DZ and 'D' as D. A leading X before another letter goes into the flag instead. Text need not
    // come back as typed: "Q" returns as "QN", and "RP" loses its P because R has no such variant.
    struct Case {
        const char* typed;
        char letter;
        bool subcircuit;
        const char* shown;
    } cases[] = {
        {"QP", 'q', false, "QP"}, {"QN", 'Q', false, "QN"}, {"Q", 'Q', false, "QN"},
        {"DZ", 'd', false, "DZ"}, {"dz", 'd', false, "DZ"}, {"D", 'D', false, "D"},
        {"XQ", 'Q', true, "XQN"}, {"X", 'X', false, "X"},  {"X1", '\0', false, ""},
        {"R", 'R', false, "R"},   {"RP", 'R', false, "R"}, {"xjp", 'j', true, "XJP"},
        {"", '\0', false, ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with values the case does not expect, so a parse that leaves one
        // unwritten fails.
        char letter = '?';
        bool subcircuit = !c.subcircuit;
        ParseSpicePrefix(c.typed, &letter, &subcircuit);
        EXPECT_EQ(c.letter, letter) << c.typed;
        EXPECT_EQ(c.subcircuit, subcircuit) << c.typed;
        char shown[8];
        FormatSpicePrefix(letter, subcircuit, shown, sizeof shown);
        EXPECT_STREQ(c.shown, shown) << c.typed;
    }
    char shown[8];
    // The flag without a letter also gives "X", the same text as the letter 'X' without the flag.
    FormatSpicePrefix('\0', true, shown, sizeof shown);
    EXPECT_STREQ("X", shown);
}

TEST_F(DeviceDataTest, LabelValueByLetter)
{
    struct Case {
        char letter;
        const char* spice;
        const char* label;
        int message;
    } cases[] = {
        {'R', "%D %1 %2 %V", "0", IDS_VALUE_NOT_ZERO},   {'C', "%D %1 %2 %V", "-1", IDS_VALUE_ABOVE_ZERO},
        {'L', "%D %1 %2 %V", "0", IDS_VALUE_ABOVE_ZERO}, {'V', "%D %1 %2 %V", "abc", IDS_VALUE_NUMERIC},
        {'R', "%D %1 %2 %V", "10k", 0},                  {'r', "%D %1 %2 %V", "4.7k", 0},
        {'V', "%D %1 %2 %V", "-5", 0},                   {'I', "%D %1 %2 %V", "", IDS_VALUE_NUMERIC},
        {'R', "%D %1 %2 %m", "abc", 0},                  {'Q', "%D %1 %2 %3 %M", "abc", 0},
        {'A', "", "abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, CheckLabelValue(c.letter, c.spice, c.label)) << c.letter << " " << c.label;
}

TEST_F(DeviceDataTest, FieldsAreCheckedInOrderAndNameTheirControl)
{
    // The edits are lambdas without captures, which convert to plain function pointers and so fit
    // in the table. The last row spoils two fields at once, and the message it expects shows which
    // is looked at first.
    struct Case {
        void (*edit)(DeviceDataForm&);
        int message;
        int control;
    } cases[] = {
        {[](DeviceDataForm& f) { std::strcpy(f.designation, "1U"); }, IDS_FIRST_CHARACTER_LETTER,
         IDC_DEVDATA_DESIGNATION},
        {[](DeviceDataForm& f) { std::strcpy(f.designation, "U-1"); }, IDS_ALPHANUMERIC_ONLY, IDC_DEVDATA_DESIGNATION},
        {[](DeviceDataForm& f) { std::strcpy(f.autoPrefix, "1"); }, IDS_FIRST_CHARACTER_LETTER,
         IDC_DEVDATA_AUTO_PREFIX},
        {[](DeviceDataForm& f) { std::strcpy(f.spicePrefix, ""); }, IDS_FIRST_CHARACTER_LETTER,
         IDC_DEVDATA_SPICE_PREFIX},
        {[](DeviceDataForm& f) { std::strcpy(f.label, "abc"); }, IDS_VALUE_NUMERIC, IDC_DEVDATA_LABEL},
        {[](DeviceDataForm& f) { std::strcpy(f.label, "0"); }, IDS_VALUE_NOT_ZERO, IDC_DEVDATA_LABEL},
        // Bus Data comes first of all.
        {[](DeviceDataForm& f) { std::strcpy(f.label, "abc"), std::strcpy(f.busData, "1D=2"); },
         IDS_BUS_NAME_LETTER, IDC_DEVDATA_BUS_DATA},
    };
    for (const Case& c : cases) {
        // The form is filled anew so that one case's edit does not reach the next.
        DeviceDataForm form = Form();
        c.edit(form);
        DeviceDataProblem problem{};
        EXPECT_FALSE(CheckDeviceDataForm(&form, device, &problem));
        EXPECT_EQ(c.message, problem.messageId);
        EXPECT_EQ(c.control, problem.control);
    }
}

TEST_F(DeviceDataTest, EmptyPrefixesAndSpiceDataPass)
{
    DeviceDataForm form = Form();
    // The automatic prefix may be empty, unlike the SPICE prefix, which the test above sees
    // refused when it is empty and there is Spice Data.
    std::strcpy(form.autoPrefix, "");
    DeviceDataProblem problem{};
    EXPECT_TRUE(CheckDeviceDataForm(&form, device, &problem)) << problem.messageId;
    // Without Spice Data neither the SPICE prefix nor the value is checked.
    std::strcpy(form.spiceData, "");
    std::strcpy(form.spicePrefix, "1");
    std::strcpy(form.label, "abc");
    EXPECT_TRUE(CheckDeviceDataForm(&form, device, &problem)) << problem.messageId;
}

TEST_F(DeviceDataTest, StoreWritesTextsLetterAndPrefix)
{
    DeviceDataForm form = Form();
    EXPECT_STREQ("1k", form.label);
    EXPECT_STREQ("R", form.spicePrefix);
    std::strcpy(form.label, " 4.7k ");
    std::strcpy(form.busData, "DATA = 1, 2 ; ADDR=3");
    std::strcpy(form.spicePrefix, "XQP");
    std::strcpy(form.autoPrefix, "QTRXY");
    DeviceDataProblem problem{};
    // The pins move to 101 to 106 before the check, since the bus text uses 1, 2 and 3 and would
    // otherwise risk naming visible pins.
    for (int i = 1; i <= 6; ++i) device->PinTable[i] = 100 + i;
    ASSERT_TRUE(CheckDeviceDataForm(&form, device, &problem)) << problem.messageId;
    StoreDeviceDataForm(device, form);
    EXPECT_STREQ("4.7k", GetLabelValue(device));
    EXPECT_STREQ("DATA=1,2;ADDR=3", DeviceText(device, device->BusDataText));
    EXPECT_STREQ("R1", DeviceText(device, device->DesignationText));
    EXPECT_EQ('q', device->SpiceLetter);
    EXPECT_TRUE(device->Status & kStatusChosenWithX);
    // Four characters of the prefix are kept, so "QTRXY" loses its Y.
    EXPECT_STREQ("QTRX", device->Prefix);
    std::strcpy(form.spicePrefix, "R");
    // This store runs without a check before it. A prefix that starts with a digit is then stored
    // as empty, and the plain "R" must also clear the X status left by "XQP".
    std::strcpy(form.autoPrefix, "9");
    StoreDeviceDataForm(device, form);
    EXPECT_EQ('R', device->SpiceLetter);
    EXPECT_FALSE(device->Status & kStatusChosenWithX);
    EXPECT_STREQ("", device->Prefix);
}

TEST_F(DeviceDataTest, TheLabelBoxSetsItsFlags)
{
    // The set bits must be on after the store and the clear bits off. The indeterminate box shows
    // the label in place of the name, and an empty label turns both label bits off whatever the
    // box says.
    struct Case {
        const char* label;
        int box;
        uint32_t set, clear;
    } cases[] = {
        {"1k", kBoxIndeterminate, kFlagLabelAsName | kFlagNameShown, kFlagLabelShown},
        {"1k", kBoxChecked, kFlagLabelShown, kFlagLabelAsName},
        {"", kBoxIndeterminate, 0, kFlagLabelShown | kFlagLabelAsName},
        {"", kBoxChecked, 0, kFlagLabelShown | kFlagLabelAsName},
    };
    for (const Case& c : cases) {
        device->Flags = kFlagLabelShown | kFlagLabelAsName;
        DeviceDataForm form = Form();
        std::strcpy(form.label, c.label);
        form.labelBox = c.box;
        // With the name box unchecked, kFlagNameShown in the first row can only come from the
        // label box.
        form.nameBox = kBoxUnchecked;
        StoreDeviceDataForm(device, form);
        EXPECT_EQ(c.set, device->Flags & c.set) << c.label << c.box;
        EXPECT_EQ(0u, device->Flags & c.clear) << c.label << c.box;
    }
}

TEST_F(DeviceDataTest, SetFlagBitByStateAndText)
{
    // The indeterminate state keeps the bit as it was, on or off, as long as there is text.
    // Without text the bit is cleared even for a checked box.
    struct Case {
        int state, hasText;
        uint32_t before, after;
    } cases[] = {
        {kBoxChecked, 1, 0, 0x100},         {kBoxChecked, 0, 0x100, 0},
        {kBoxIndeterminate, 1, 0x100, 0x100}, {kBoxIndeterminate, 1, 0, 0},
        {kBoxIndeterminate, 0, 0x100, 0},   {kBoxUnchecked, 1, 0x100, 0},
    };
    for (const Case& c : cases) {
        // Bit 0x8 stands for the neighbours in the flag word, which must come through unchanged.
        uint32_t flags = c.before | 0x8;
        SetFlagBit(c.state, c.hasText, &flags, 0x100);
        EXPECT_EQ(c.after | 0x8, flags) << c.state << c.hasText;
    }
}

TEST_F(DeviceDataTest, ANameEndingInTildeIsNeverShown)
{
    // The tilde at the end hides the name. The form drops it from the text and reports it through
    // nameHidden instead.
    std::strcpy(entry->Name, "Ground~");
    device->Flags = kFlagNameShown;
    DeviceDataForm form = Form();
    EXPECT_STREQ("Ground", form.name);
    EXPECT_TRUE(form.nameHidden);
    form.nameBox = kBoxChecked;
    StoreDeviceDataForm(device, form);
    EXPECT_TRUE(device->Flags & kFlagNameShown) << "the bit is left as it was";
}

}  // namespace
