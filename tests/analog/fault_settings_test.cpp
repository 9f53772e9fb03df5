// The fault dialogs' decisions: the fault text from the fields, the pins
// moved into a list, the password and the hint and replacement counts.
#include "analog/fault_settings.h"
#include "analog/fault_lines.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "tests/analog/shipped_circuit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the calls behind the fault dialogs on devices placed in a fresh circuit and checks the
// texts, status bits and counts they leave. The four fault values are globals, so they are set
// here to 5, 0, 1e9 and 0.001, which the tests type as "5", "0", "1g" and "1m". The password
// buffer is shared the same way and is zeroed before and after, so that one test's password can't
// reach the next. Field texts go through BuildFaultText to a fault text, which the later tests
// attach to a device and query.
class FaultSettings : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        FaultHighValue = 5.0f;
        FaultLowValue = 0.0f;
        FaultOpenValue = 1e9f;
        FaultShortValue = 0.001f;
        std::memset(FaultPassword, 0, sizeof FaultPassword);
    }
    void TearDown() override
    {
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        ShippedCircuit::TearDown();
    }
};

TEST_F(FaultSettings, FaultTextKeepsWhatDiffersFromTheDefaults)
{
    ObjList* r = Place("Resistor", "1k");
    // In these cases the position of a field in the braces, counted from 0, is its item number in
    // the text: the sixth field gives "5=|...|" and the tenth "9=|...|". The items don't come out
    // in number order, since 1= follows 7= in the third case.
    struct Case {
        const char* what;
        DeviceFaultFields fields;
        const char* text;
    } cases[] = {
        {"nothing", {"1k", "5", "0", "1g", "1m", "", "", "", "", ""}, ""},
        {"pins with default values", {"1k", "5", "0", "1g", "1m", "1,", "", "", "", ""}, "5=|1,|"},
        {"own values keep their digits", {"1k", "4.567", "0", "1g", "1m", "1,", "", "2,", "", ""},
         "5=|1,|7=|2,|1=|4.567|"},
        {"label and hint", {"2k2", "5", "0", "1g", "1m", "", "", "", "1,2,", "look at R1"},
         "0=|2k2|8=|1,2,|9=|look at R1|"},
        {"values alone are no fault", {"1k", "3", "1", "1k", "1", "", "", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        // The old content shows that the result replaces the string: appending would leave "old"
        // in front.
        std::string text = "old";
        const char* field = nullptr;
        EXPECT_TRUE(BuildFaultText(c.fields, r, &text, &field)) << c.what;
        EXPECT_EQ(c.text, text) << c.what;
    }
}

TEST_F(FaultSettings, BarInLabelOrHintIsRefused)
{
    ObjList* r = Place("Resistor", "1k");
    std::string text;
    const char* field = nullptr;
    // The bar closes an item, so "a|9=|x" as a hint would read back as a hint "a" followed by a
    // second item. The call fails instead and names the field at fault.
    EXPECT_FALSE(BuildFaultText({"1|k", "", "", "", "", "", "", "", "", ""}, r, &text, &field));
    EXPECT_STREQ("label", field);
    EXPECT_FALSE(BuildFaultText({"1k", "", "", "", "", "1,", "", "", "", "a|9=|x"}, r, &text, &field));
    EXPECT_STREQ("hint", field);
}

TEST_F(FaultSettings, PinSelectionNeedsTheMinimumOnlyForAnEmptyList)
{
    std::string list;
    EXPECT_FALSE(TakeFaultPinSelection(&list, {"1=A"}, 2));
    EXPECT_EQ("", list);
    EXPECT_TRUE(TakeFaultPinSelection(&list, {"1=A", "3=C"}, 2));
    EXPECT_EQ("1=A,3=C,", list);
    // The minimum of 2 refused one pin while the list was empty, but taking no pins is accepted
    // now that the list holds two, and it clears them.
    EXPECT_TRUE(TakeFaultPinSelection(&list, {}, 2));
    EXPECT_EQ("", list);
}

// Pins 10 to 17 take 72 characters: the list ends after the last whole
// item that fits the 64 of the field, never inside one.
TEST_F(FaultSettings, PinSelectionTakesOnlyWholeItems)
{
    // An item with its comma is nine characters, so seven make 63 and the eighth would bring 72.
    std::vector<std::string> items;
    for (int pin = 10; pin <= 17; ++pin) items.push_back(std::to_string(pin) + "=seq" + std::to_string(pin));
    std::string list;
    EXPECT_TRUE(TakeFaultPinSelection(&list, items, 1));
    EXPECT_EQ("10=seq10,11=seq11,12=seq12,13=seq13,14=seq14,15=seq15,16=seq16,", list);
}

TEST_F(FaultSettings, ShorterPasswordLeavesNoTailOfTheOldOne)
{
    SetFaultPassword("  longpassword15  ");
    EXPECT_STREQ("longpassword15", FaultPassword);
    SetFaultPassword("abc");
    EXPECT_STREQ("abc", FaultPassword);
    // Checks the bytes up to the end of the buffer, because a string comparison stops at the first
    // zero and would miss "gpassword15" left behind "abc".
    for (int i = 3; i < kFaultPasswordSize; ++i) EXPECT_EQ('\0', FaultPassword[i]) << i;
    // Blanks around a password are dropped when it is set and when it is tried. These 19
    // characters are cut to 15, and letter case counts in the comparison below.
    SetFaultPassword("0123456789abcdefXYZ");
    EXPECT_STREQ("0123456789abcde", FaultPassword);
    EXPECT_TRUE(FaultPasswordAccepted(" 0123456789abcde "));
    EXPECT_FALSE(FaultPasswordAccepted("0123456789ABCDE"));
    SetFaultPassword("");
    EXPECT_TRUE(FaultPasswordAccepted(""));
}

TEST_F(FaultSettings, HintAndReplacementCount)
{
    ObjList* a = Place("Resistor", "1k");
    ObjList* b = Place("Resistor", "2k");
    std::string text = "5=|1,|9=|check the supply|";
    SetDeviceStrings(a, nullptr, nullptr, nullptr, nullptr, nullptr, &text[0], nullptr, nullptr);
    a->Status |= kStatusTrainingFaults;
    EXPECT_EQ("check the supply", DisplayFaultHint(a));
    EXPECT_EQ("", DisplayFaultHint(b));
    // Both devices count, although b has no hint: asking for the hint sets the bit with or without
    // a text.
    EXPECT_EQ(2, CountDevicesWithStatus(kStatusHintShown));
    EXPECT_TRUE(ReplaceFaultyDevice(a));
    // The result only tells whether the device had training faults. Device b returns false, yet it
    // is marked as replaced and raises the count to 2.
    EXPECT_FALSE(ReplaceFaultyDevice(b));
    EXPECT_EQ(0u, a->Status & kStatusTrainingFaults);
    EXPECT_EQ(2, CountDevicesWithStatus(kStatusReplaced));
}

TEST_F(FaultSettings, PinChoicesLeaveOutEveryPinTheListsName)
{
    ObjList* d = Place("Var Resistor", "10k");
    EXPECT_EQ((std::vector<std::string>{"1=pin1", "2=pin2", "3=pin3"}), FaultPinChoices(d, {"", "", "", ""}, ","));
    // The number in front decides, so "1=pin1," and a bare "3," both take their pin out, whichever
    // of the four lists holds it.
    EXPECT_EQ((std::vector<std::string>{"2=pin2"}), FaultPinChoices(d, {"1=pin1,", "", "", "3=pin3,"}, ","));
    EXPECT_EQ((std::vector<std::string>{}), FaultPinChoices(d, {"3,", "2,", "1,", ""}, ","));
    EXPECT_EQ((std::vector<std::string>{"1=pin1", "2=pin2", "3=pin3"}), FaultPinChoices(d, {"99,|,0,", "", "", ""}, ","))
        << "numbers outside the pins mark nothing";
}

TEST_F(FaultSettings, OnlyLabelPinsOrHintMakeFaultData)
{
    ObjList* r = Place("Resistor", "1k");
    struct Case {
        const char* text;
        // Changed fault values alone, items 1= and 3=, are a text but no fault data. An item 9=
        // counts even with nothing between its bars.
        bool data, anyText;
    } cases[] = {
        {"", false, false},           {"1=|3|3=|1k|", false, true}, {"0=|2k|", true, true},
        {"6=|1,|", true, true},       {"9=||", true, true},         {"8=|1,2,|4=|1|", true, true},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        SetDeviceStrings(r, nullptr, nullptr, nullptr, nullptr, nullptr, &text[0], nullptr, nullptr);
        EXPECT_EQ(c.data, HasFaultData(r)) << c.text;
        EXPECT_EQ(c.anyText, HasFaultText(r)) << c.text;
    }
}

TEST_F(FaultSettings, StoringFaultsSetsTheFlagsOnlyWithAText)
{
    ObjList* r = Place("Resistor", "1k");
    r->Status = kStatusHintShown | kStatusTrainingFaults | kStatusInternalLow;
    // The last argument is false, so the internal low bit goes, while the hint bit, which is not
    // part of the fault settings, stays. With no text, the second call clears the three fault bits
    // although all its arguments are true.
    StoreDeviceFaults(r, "5=|1,|", true, true, false);
    EXPECT_EQ(kStatusHintShown | kStatusTrainingFaults | kStatusInternalHigh, r->Status);
    EXPECT_STREQ("5=|1,|", DeviceText(r, r->FaultText));
    StoreDeviceFaults(r, "", true, true, true);
    EXPECT_EQ(kStatusHintShown, r->Status);
    EXPECT_FALSE(HasFaultText(r));
    EXPECT_STREQ("1k", GetLabelValue(r)) << "only the fault text changes";
}

TEST_F(FaultSettings, ValuesShowEveryDigit)
{
    for (const auto& c : std::vector<std::pair<float, const char*>>{{5.0f, "5"}, {1e9f, "1g"}, {0.001f, "1m"}})
        EXPECT_EQ(c.second, FaultValueText(c.first));
    // A value with more digits must survive being shown and parsed again to within float
    // precision, or merely accepting the dialog would change it.
    EXPECT_FLOAT_EQ(4.567f, static_cast<float>(ParseEngValue(FaultValueText(4.567f).c_str())));
}

}  // namespace
