// The row of traits of every kind code gives the answers the switches of
// the records, the simulator and the drawing gave by number, written here
// once as lists of codes; every code from below 0 to past 255 is asked, so
// a changed, added or lost row fails.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

#include "model/device_kinds.h"
#include "model/palette.h"
#include "model/records.h"

namespace {

// Every code the table spreads over, one either side, and the extremes.
std::vector<int> AllCodes()
{
    // These four codes lie outside the -1 to 256 of the loop below, so no code is asked twice.
    // INT_MIN and INT_MAX catch a lookup that uses the code as an index before it checks the
    // range.
    std::vector<int> codes = {INT_MIN, -1000, 1000, INT_MAX};
    for (int kind = -1; kind <= 256; ++kind) codes.push_back(kind);
    return codes;
}

// Both ends are included, and the codes in more are merged in, so calls nest to join separate
// runs: Range(4, 7, Range(164, 171)) gives 4 + 8 = 12 codes. With first above last, only more
// comes back.
std::set<int> Range(int first, int last, std::set<int> more = {})
{
    for (int kind = first; kind <= last; ++kind) more.insert(kind);
    return more;
}

// A code missing from the map gets the fallback. The lookup uses find because operator[] would
// insert the missing code and does not compile on a const map.
int ValueOr(const std::map<int, int>& values, int kind, int otherwise)
{
    const auto it = values.find(kind);
    return it == values.end() ? otherwise : it->second;
}

// Asks every code, not just the listed ones, so a yes for an unlisted kind fails just as a no for
// a listed one does.
void ExpectSet(const char* trait, bool (*lookup)(int), const std::set<int>& kinds)
{
    for (int kind : AllCodes()) EXPECT_EQ(lookup(kind), kinds.count(kind) == 1) << trait << " of kind " << kind;
}

// The map need only name the kinds that differ from the common answer; all other codes must give
// exactly otherwise. A code written twice in a map initialiser keeps just one of its values
// without a complaint, so each kind should be listed once.
void ExpectValues(const char* trait, int (*lookup)(int), const std::map<int, int>& values, int otherwise)
{
    for (int kind : AllCodes())
        EXPECT_EQ(lookup(kind), ValueOr(values, kind, otherwise)) << trait << " of kind " << kind;
}

TEST(DeviceKinds, YesOrNoTraitsAnswerForTheirKindsOnly)
{
    // The traits overlap and are asked independently: kinds 6 and 171 are in the source, display
    // and LED lists alike, while 219 is defined by the entry but is no macro.
    ExpectSet("source", IsSourceKind, Range(4, 7, Range(164, 171)));
    ExpectSet("display", IsDisplayKind, {6, 7, 171, 172, 173, 181, 183, 184, 206});
    ExpectSet("defined by the entry", IsEntryDefinedKind, {94, 163, 219});
    ExpectSet("macro", IsMacroKind, {94, 163});
    ExpectSet("LED", IsLedKind, {6, 171, 206});
    ExpectSet("power or ground", IsSupplyKind, {167, 168});
    // The run ends at 216: kind 217 shares the state words and preset pins of 209 to 216 in the
    // tests below, but is not relinked.
    ExpectSet("relinked after a read", RelinksAfterRead, Range(209, 216));
}

TEST(DeviceKinds, PropDelayIsSettableButForFixedKindsAndEntriesWithoutSimCode)
{
    // 4 to 7, 164 to 171 and six single codes, 18 kinds in all, which must answer no whatever
    // entry the device has.
    const std::set<int> fixed = Range(4, 7, Range(164, 171, {12, 179, 191, 192, 206, 217}));
    const std::set<int> byEntry = {94, 163, 219};
    // The empty braces zero each entry, so withCode and countOnly end up with the same count of 1
    // and differ only in the SimCode pointer. That pins the answer to the pointer and not to the
    // count alone.
    ObjLib withCode{}, withoutCode{}, countOnly{};
    int32_t code[1] = {1};
    withCode.SimCode = code;
    withCode.SimCodeCount = 1;
    countOnly.SimCodeCount = 1;  // a count without the words is no SimCode
    for (int kind : AllCodes()) {
        // The null entry stands for a device without a library entry. Kinds defined by the entry
        // must then answer no, and for the other kinds the answer must not depend on the entry at
        // all.
        for (ObjLib* entry : {&withCode, &withoutCode, &countOnly, static_cast<ObjLib*>(nullptr)}) {
            ObjList device{};
            device.Kind = kind;
            device.Lib = entry;
            // For 94, 163 and 219 only withCode gives yes, so one yes in four entries. A kind such
            // as 12 gives four times no, and an unlisted kind such as 80 four times yes.
            const bool expected = byEntry.count(kind) ? entry == &withCode : fixed.count(kind) == 0;
            EXPECT_EQ(HasPropDelay(&device), expected) << "kind " << kind;
        }
    }
    EXPECT_FALSE(HasPropDelay(nullptr));
}

TEST(DeviceKinds, OwnColoursAreTheDisplayElements)
{
    // Several kinds share one element, for instance 7, 183 and 184. Kinds outside the list,
    // out-of-range codes included, must give kNoOwnColour.
    ExpectValues("own colour", OwnColourElement,
                 {{6, kElemLed}, {171, kElemLed}, {7, kElemSevenSegment}, {183, kElemSevenSegment},
                  {184, kElemSevenSegment}, {174, kElemSound}, {175, kElemSound}, {180, kElemObject},
                  {182, kElemObject}, {185, kElemObject}, {206, kElemLamp}},
                 kNoOwnColour);
}

TEST(DeviceKinds, StateWordsByMoment)
{
    ExpectValues("copied from the entry", StateWordsFromEntry,
                 {{166, 11}, {169, 11}, {172, 43}, {177, 17}, {178, 17}, {205, 17}, {195, 64}}, 0);
    // The count for a new device is separate from the count copied from the entry, even for the
    // same kind: 177 copies 17 words but has 19 when new, while 195 has 64 in both.
    std::map<int, int> fresh = {{4, 12},   {6, 2},    {7, 19},   {12, 11},  {166, 12}, {169, 12}, {170, 18},
                                {171, 2},  {172, 44}, {174, 11}, {175, 11}, {176, 11}, {177, 19}, {178, 19},
                                {179, 14}, {180, 21}, {181, 13}, {182, 21}, {183, 19}, {184, 19}, {185, 17},
                                {192, 11}, {195, 64}, {196, 4},  {205, 21}, {206, 3},  {218, 10}};
    // Stops at 217 because 218 already stands in the list with 10; one step further would
    // overwrite that with 11.
    for (int kind = 209; kind <= 217; ++kind) fresh[kind] = 11;
    ExpectValues("of a new device", StateWordsOfNewDevice, fresh, 0);
    // Kind 218 has 11 words after a read but 10 when new, so the two lookups cannot share a row
    // value.
    ExpectValues("after a read", StateWordsAfterRead, {{5, 11}, {164, 11}, {165, 11}, {218, 11}, {7, 19}}, 0);
    ExpectValues("pin part after a read", PinWordsAfterRead, {{205, 21}}, 0);
}

TEST(DeviceKinds, FilesHoldDataBytesOfThePromAndTheSequencer)
{
    // Kind 170 is checked against the named constant rather than a plain count such as the 32 of
    // kind 80.
    ExpectValues("file data bytes", FileDataBytes, {{80, 32}, {170, kDataBytesInWord17}}, 0);
}

TEST(DeviceKinds, FloatingPresetPinsByKind)
{
    struct Pins {
        int first, last, first2, last2;
    };
    // Only 141 and 142 fill the second range, with pins 2 to 5 and 7 to 10. For the others 0, 0
    // marks a range that is not there.
    std::map<int, Pins> preset = {
        {48, {5, 8, 0, 0}},    {64, {1, 16, 0, 0}},   {77, {14, 14, 0, 0}},  {79, {11, 18, 0, 0}},
        {80, {7, 14, 0, 0}},   {173, {3, 3, 0, 0}},   {177, {1, 1, 0, 0}},   {178, {1, 1, 0, 0}},
        {193, {1, 9, 0, 0}},   {141, {2, 5, 7, 10}},  {142, {2, 5, 7, 10}},
    };
    for (int kind : {62, 63, 65, 66, 143}) preset[kind] = {9, 16, 0, 0};
    for (int kind : {115, 116}) preset[kind] = {9, 12, 0, 0};
    for (int kind : {129, 147, 148}) preset[kind] = {11, 14, 0, 0};
    for (int kind : {144, 145, 157}) preset[kind] = {13, 14, 0, 0};
    for (int kind : {161, 162}) preset[kind] = {15, 18, 0, 0};
    for (int kind : {187, 189}) preset[kind] = {7, 13, 0, 0};
    // Joins 209 to 217 with three single codes, 12 kinds in all. These loops assign through
    // operator[], so a kind named in two of them would silently take the later range.
    for (int kind : Range(209, 217, {164, 176, 179})) preset[kind] = {1, 3, 0, 0};
    for (int kind : {165, 191, 192}) preset[kind] = {1, 2, 0, 0};
    for (int kind : AllCodes()) {
        const auto it = preset.find(kind);
        // A kind without preset pins must still return a full answer, with both ranges at 0, 0, so
        // a caller can read the two ranges for any code.
        const Pins expected = it == preset.end() ? Pins{0, 0, 0, 0} : it->second;
        const PresetPins pins = FloatingPresetPins(kind);
        EXPECT_EQ(pins.ranges[0].first, expected.first) << "kind " << kind;
        EXPECT_EQ(pins.ranges[0].last, expected.last) << "kind " << kind;
        EXPECT_EQ(pins.ranges[1].first, expected.first2) << "kind " << kind;
        EXPECT_EQ(pins.ranges[1].last, expected.last2) << "kind " << kind;
    }
}

}  // namespace
