/*
 * Answers questions about a device kind by table lookup. The two hand-written tables, one of
 * traits and counts and one of preset pins, are spread at compile time into arrays indexed by the
 * kind code, and the public functions read a trait bit, a number or a pair of pin ranges from
 * there. A code outside the arrays, or inside them without a row, gets the default row or empty
 * ranges. The tables are constant, so no set-up call or order of calls is needed. HasPropDelay
 * alone also looks at the device's library entry.
 */
#include "model/device_kinds.h"

#include <cstddef>
#include <cstdint>

#include "model/palette.h"
#include "model/records.h"

namespace {

// Yes-or-no traits, OR-ed together in a row.
constexpr uint32_t kSource = 0x1;
// Makes HasPropDelay answer false. That function tests kEntryDefined first, so this bit would have
// no effect there in a row that carried both.
constexpr uint32_t kFixedDelay = 0x2;
constexpr uint32_t kDisplay = 0x4;
constexpr uint32_t kEntryDefined = 0x8;
constexpr uint32_t kMacro = 0x10;
constexpr uint32_t kLed = 0x20;
constexpr uint32_t kSupply = 0x40;
constexpr uint32_t kRelink = 0x80;

// This and kWord17 are both -1 but belong to different columns, the colour and the file's data
// bytes. A mix-up of the two would compile.
constexpr int kNone = kNoOwnColour;
constexpr int kWord17 = kDataBytesInWord17;

// The table rows fill these fields by position, so a change of their order must be made in every
// row too. The int fields stand side by side, and swapped numbers compile without a complaint.
struct KindRow {
    int kind;
    uint32_t traits;
    // 0 does not mean "none" here as it does in the word counts, so a row without an own colour
    // has to spell out kNone.
    int ownColour;
    // The four counts are independent. The hex key has 11 words copied and 12 when new, the logic
    // switch has only a read count of 11, and the multimeter alone has a pin part, of 21.
    int copiedWords, newWords, readWords, pinWords;
    // May be negative: the PROM gives 32, the data sequencer kWord17, so test for that value
    // before using the number as a size.
    int fileDataBytes;
};

// The kinds with a trait; every other code answers as kDefault does. The
// state words as copied, new, read and the pin part, 0 where none is fixed;
// the data bytes of the files.
constexpr KindRow kRows[] = {
    // kind                            traits                                   colour             state words     data
    {kKindPulser,                       kSource | kFixedDelay,                   kNone,             0,  12, 0,  0,  0},
    {kKindLogicSwitch,                  kSource | kFixedDelay,                   kNone,             0,  0,  11, 0,  0},
    {kKindLogicDisplay,                 kSource | kFixedDelay | kDisplay | kLed, kElemLed,          0,  2,  0,  0,  0},
    {kKindHexDisplay,                   kSource | kFixedDelay | kDisplay,        kElemSevenSegment, 0,  19, 19, 0,  0},
    {kKindProbe,                        kFixedDelay,                             kNone,             0,  11, 0,  0,  0},
    {kKindProm,                         0,                                       kNone,             0,  0,  0,  0,  32},
    {kKindMacro,                        kEntryDefined | kMacro,                  kNone,             0,  0,  0,  0,  0},
    {kKindPicture,                      kEntryDefined | kMacro,                  kNone,             0,  0,  0,  0,  0},
    {kKindSpdtSwitch,                   kSource | kFixedDelay,                   kNone,             0,  0,  11, 0,  0},
    {kKindSpstSwitch,                   kSource | kFixedDelay,                   kNone,             0,  0,  11, 0,  0},
    {kKindHexKey,                       kSource | kFixedDelay,                   kNone,             11, 12, 0,  0,  0},
    {kKindPower,                        kSource | kFixedDelay | kSupply,         kNone,             0,  0,  0,  0,  0},
    {kKindGround,                       kSource | kFixedDelay | kSupply,         kNone,             0,  0,  0,  0,  0},
    {kKindAsciiKey,                     kSource | kFixedDelay,                   kNone,             11, 12, 0,  0,  0},
    {kKindDataSequencer,                kSource | kFixedDelay,                   kNone,             0,  18, 0,  0,  kWord17},
    {kKindLed,                          kSource | kFixedDelay | kDisplay | kLed, kElemLed,          0,  2,  0,  0,  0},
    {kKindAsciiDisplay,                 kDisplay,                                kNone,             43, 44, 0,  0,  0},
    {kKindOptoBuffer,                   kDisplay,                                kNone,             0,  0,  0,  0,  0},
    {kKindBuzzer,                       0,                                       kElemSound,        0,  11, 0,  0,  0},
    {kKindClicker,                      0,                                       kElemSound,        0,  11, 0,  0,  0},
    {kKindSpdtRelay,                    0,                                       kNone,             0,  11, 0,  0,  0},
    {kKindInputConnector,               0,                                       kNone,             17, 19, 0,  0,  0},
    {kKindOutputConnector,              0,                                       kNone,             17, 19, 0,  0,  0},
    {kKindLeverSwitch,                  kFixedDelay,                             kNone,             0,  14, 0,  0,  0},
    {kKindHoist,                        0,                                       kElemObject,       0,  21, 0,  0,  0},
    {kKindHalfDigit,                    kDisplay,                                kNone,             0,  13, 0,  0,  0},
    {kKindTravelCart,                   0,                                       kElemObject,       0,  21, 0,  0,  0},
    {kKindSevenSegmentCathode,          kDisplay,                                kElemSevenSegment, 0,  19, 0,  0,  0},
    {kKindSevenSegmentAnode,            kDisplay,                                kElemSevenSegment, 0,  19, 0,  0,  0},
    {kKindStepperMotor,                 0,                                       kElemObject,       0,  17, 0,  0,  0},
    {kKindPushButtonOpen,               kFixedDelay,                             kNone,             0,  0,  0,  0,  0},
    {kKindPushButtonClosed,             kFixedDelay,                             kNone,             0,  11, 0,  0,  0},
    {kKindSignalGenerator,              0,                                       kNone,             64, 64, 0,  0,  0},
    {kKindScope,                        0,                                       kNone,             0,  4,  0,  0,  0},
    {kKindMultimeter,                   0,                                       kNone,             17, 21, 0,  21, 0},
    {kKindBicolorLed,                   kFixedDelay | kDisplay | kLed,           kElemLamp,         0,  3,  0,  0,  0},
    {kKindLadderRelayCoil,              kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindRelayCoil,                    kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindPolarRelayCoil,               kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindImpulseRelay,                 kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindPolarImpulseRelay,            kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindLadderContacts,               kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindSpdtContacts,                 kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindUprightSpdtContacts,          kRelink,                                 kNone,             0,  11, 0,  0,  0},
    {kKindSpdtPushButton,               kFixedDelay,                             kNone,             0,  11, 0,  0,  0},
    {kKindTestPoint,                    0,                                       kNone,             0,  10, 11, 0,  0},
    {kKindModelDevice,                  kEntryDefined,                           kNone,             0,  0,  0,  0,  0},
};

// The pins the floating preset sets to Z, by kind.
struct PresetRow {
    int kind;
    // A row that names one range leaves the second as 0..0, and a first pin of 0 stands for no
    // range.
    PresetPins pins;
};
// Both ends of a range belong to it. The braces are, from the outside, the row, the PresetPins,
// its array and then the ranges: {{{5, 8}}} gives pins 5 to 8 and an empty second range, while the
// two 4-bit transceivers fill both with 2 to 5 and 7 to 10.
constexpr PresetRow kPresetRows[] = {
    {kKindTristateBuffer4,              {{{5, 8}}}},
    {kKindOctalInvertingBuffer,         {{{9, 16}}}},
    {kKindOctalBuffer241,               {{{9, 16}}}},
    {kKindOctalTransceiver,             {{{1, 16}}}},
    {kKindOctalLatch,                   {{{9, 16}}}},
    {kKindOctalRegister,                {{{9, 16}}}},
    {kKindTristateMux8To1,              {{{14, 14}}}},
    {kKindRam,                          {{{11, 18}}}},
    {kKindProm,                         {{{7, 14}}}},
    {kKindQuadTristateBufferLow,        {{{9, 12}}}},
    {kKindQuadTristateBufferHigh,       {{{9, 12}}}},
    {kKindTristateRegister4,            {{{11, 14}}}},
    {kKindInvertingTransceiver4,        {{{2, 5}, {7, 10}}}},
    {kKindTransceiver4,                 {{{2, 5}, {7, 10}}}},
    {kKindOctalBuffer244,               {{{9, 16}}}},
    {kKindMux8To1Tristate,              {{{13, 14}}}},
    {kKindTristateDual4To1Mux,          {{{13, 14}}}},
    {kKindTristateQuad2To1Mux,          {{{11, 14}}}},
    {kKindTristateQuad2To1MuxInverting, {{{11, 14}}}},
    {kKindTristateDual4To1MuxInverting, {{{13, 14}}}},
    {kKindTristateDecadeCounter,        {{{15, 18}}}},
    {kKindTristateBinaryCounter,        {{{15, 18}}}},
    {kKindSpdtSwitch,                   {{{1, 3}}}},
    {kKindSpstSwitch,                   {{{1, 2}}}},
    {kKindOptoBuffer,                   {{{3, 3}}}},
    {kKindSpdtRelay,                    {{{1, 3}}}},
    {kKindInputConnector,               {{{1, 1}}}},
    {kKindOutputConnector,              {{{1, 1}}}},
    {kKindLeverSwitch,                  {{{1, 3}}}},
    {kKindSegmentDecoder47,             {{{7, 13}}}},
    {kKindSegmentDecoder247,            {{{7, 13}}}},
    {kKindPushButtonOpen,               {{{1, 2}}}},
    {kKindPushButtonClosed,             {{{1, 2}}}},
    {kKindSelector,                     {{{1, 9}}}},
    {kKindLadderRelayCoil,              {{{1, 3}}}},
    {kKindRelayCoil,                    {{{1, 3}}}},
    {kKindPolarRelayCoil,               {{{1, 3}}}},
    {kKindImpulseRelay,                 {{{1, 3}}}},
    {kKindPolarImpulseRelay,            {{{1, 3}}}},
    {kKindLadderContacts,               {{{1, 3}}}},
    {kKindSpdtContacts,                 {{{1, 3}}}},
    {kKindUprightSpdtContacts,          {{{1, 3}}}},
    {kKindSpdtPushButton,               {{{1, 3}}}},
};

// Any other code: a plain device with a delay the user sets.
constexpr KindRow kDefault = {-1, 0, kNone, 0, 0, 0, 0, 0};

// Every kind the program knows lies below this; a code at or above it, or
// below 0, answers as kDefault does.
constexpr int kCodesInTable = 256;

// Takes either table, as both row types have a kind field. Passing it proves that the codes are
// unique and that they fit the arrays SpreadRows indexes with them.
template <typename Row, size_t n>
constexpr bool InCodeOrder(const Row (&rows)[n])
{
    // Starting at -1 lets code 0 through and refuses a negative first code.
    int previous = -1;
    for (const Row& row : rows) {
        // An equal code fails as well: a second row for 80 is refused since 80 <= 80. Otherwise
        // the later row would silently replace the earlier one in SpreadRows.
        if (row.kind <= previous || row.kind >= kCodesInTable) return false;
        previous = row.kind;
    }
    return true;
}
static_assert(InCodeOrder(kRows) && InCodeOrder(kPresetRows), "one row per kind, in code order");

// The rows spread out by code, so that a lookup in the simulator's inner
// loop is one index.
struct KindTable {
    KindRow rows[kCodesInTable];
    // Kept apart from the rows because a kind may be in one table only: the octal latch has preset
    // pins but no trait row, the two-pin LED a trait row but no preset pins.
    PresetPins presets[kCodesInTable];
};

constexpr KindTable SpreadRows()
{
    // The zeros are the final answer for kinds without a preset row, since 0..0 means no range.
    KindTable table{};
    // Must come before the listed rows are copied in. A row left at zero would claim colour
    // element 0 instead of no own colour.
    for (KindRow& row : table.rows) row = kDefault;
    for (const KindRow& row : kRows) table.rows[row.kind] = row;
    for (const PresetRow& row : kPresetRows) table.presets[row.kind] = row.pins;
    return table;
}
constexpr KindTable kTable = SpreadRows();

// The range check comes before the index, so any int may be passed: -1 and 256 both give kDefault.
// The reference is to constant static data and stays valid.
const KindRow& RowOf(int kind) { return kind >= 0 && kind < kCodesInTable ? kTable.rows[kind] : kDefault; }

bool Has(int kind, uint32_t trait) { return (RowOf(kind).traits & trait) != 0; }

}  // namespace

bool IsSourceKind(int kind) { return Has(kind, kSource); }

bool HasPropDelay(const ObjList* device)
{
    if (!device) return false;
    // Tested before kFixedDelay because for macros, pictures and model devices the kind alone does
    // not settle the answer; two devices of one kind can differ by their entries.
    if (Has(device->Kind, kEntryDefined))
        return device->Lib && device->Lib->SimCodeCount > 0 && device->Lib->SimCode;
    // A kind without a row has no traits and so answers true: the two-input AND gate, code 0, has
    // a delay, while the pulser, code 4, has not.
    return !Has(device->Kind, kFixedDelay);
}

bool IsDisplayKind(int kind) { return Has(kind, kDisplay); }
bool IsEntryDefinedKind(int kind) { return Has(kind, kEntryDefined); }
// Narrower than IsEntryDefinedKind: macros and pictures carry both traits, the model device only
// kEntryDefined.
bool IsMacroKind(int kind) { return Has(kind, kMacro); }
// True for the logic display and the bicolor LED too, not just for the two-pin LED.
bool IsLedKind(int kind) { return Has(kind, kLed); }
bool IsSupplyKind(int kind) { return Has(kind, kSupply); }
// True for codes 209 to 216. The SPDT relay, 176, which has its coil and contact in one device, is
// not among them.
bool RelinksAfterRead(int kind) { return Has(kind, kRelink); }

int OwnColourElement(int kind) { return RowOf(kind).ownColour; }

int StateWordsFromEntry(int kind) { return RowOf(kind).copiedWords; }
// A 0 hands the choice back to the caller, it does not mean a device without state. The push
// button open at rest gives 0, the one closed at rest 11.
int StateWordsOfNewDevice(int kind) { return RowOf(kind).newWords; }
int StateWordsAfterRead(int kind) { return RowOf(kind).readWords; }
int PinWordsAfterRead(int kind) { return RowOf(kind).pinWords; }

int FileDataBytes(int kind) { return RowOf(kind).fileDataBytes; }

PresetPins FloatingPresetPins(int kind)
{
    // The presets are not reached through RowOf, so the range check is repeated here. An unknown
    // code gets two empty ranges.
    return kind >= 0 && kind < kCodesInTable ? kTable.presets[kind] : PresetPins{};
}
