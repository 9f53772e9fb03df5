// Circuit records: construction defaults, texts, copies and freeing. The
// native build runs these under AddressSanitizer, whose leak check at exit
// covers every record kind made, copied and freed here.
#include "model/circuit_settings.h"
#include "model/lib_entry_index.h"
#include "model/model_state.h"
#include "model/record_texts.h"
#include "model/records.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

class RecordsTest : public ::testing::Test {
protected:
    // The scripted seam goes in first, then the lists. Element colours get 10 to 24 (element 16
    // gets 11), never 0, so a colour word that NewObject left unset shows up as a mismatch.
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 10 + i % 15;
    }
    // Frees what is still linked in the lists. Records a test keeps on the stack or copies outside
    // the lists have to be cleared or freed by that test.
    void TearDown() override { FreeCircuitLists(); }

    // A library entry in ObjLibHead with n connectable pins and a table.
    ObjLib* AddEntry(int kind, const char* name, int pins = 2) { return AddTestLibEntry(kind, name, pins); }

    // Lays out a text block by hand: a leading NUL so that offset 0 can mean "no text", then each
    // text with its terminator. For "27C256" and "%D %1" the label is at 1, the spice text at 6 +
    // 2 = 8, and the block has 14 bytes. The entry must have no block yet, because the old pointer
    // is overwritten without being freed.
    void GiveTexts(ObjLib* e, const char* label, const char* spice)
    {
        const std::string block = std::string(1, '\0') + label + '\0' + spice + '\0';
        e->Strings = static_cast<char*>(std::malloc(block.size()));
        std::memcpy(e->Strings, block.data(), block.size());
        e->StringsSize = static_cast<int32_t>(block.size());
        e->LabelText = 1;
        e->SpiceDataText = static_cast<int32_t>(std::strlen(label)) + 2;
    }

    // Reads the bits of a state word as a float. A plain cast would convert the number instead:
    // the word for 1.0f would come out as about 1065353216.
    static float Float(int32_t word)
    {
        float f;
        std::memcpy(&f, &word, sizeof f);
        return f;
    }
};

// One expected start state. A kind may have several rows when more than one of its words is
// checked.
struct KindDefault {
    int kind;
    int stateCount;
    // Callers must test for -1 before indexing State with this.
    int word;       // a word to check, -1 none
    int32_t value;
};

TEST_F(RecordsTest, NewObjectGivesEachKindItsStartState)
{
    const KindDefault cases[] = {
        {4, 12, 7, 5},       {6, 2, 0, ElementColors[kElemLed]},
        {171, 2, 0, ElementColors[kElemLed]},
        {7, 19, 16, 1},      {7, 19, 0, ElementColors[kElemSevenSegment]},
        {166, 12, 11, 48},   {169, 12, 11, 65},
        {170, 18, 17, 33},   {172, 44, 42, 0x2020},
        {174, 11, 0, ElementColors[kElemSound]},
        {176, 11, 10, 1},    {213, 11, 10, 1},
        {177, 19, 17, 32},   {179, 14, 11, 1},
        {180, 21, 20, -1500}, {181, 13, -1, 0},
        {182, 21, 20, 1000}, {183, 19, 0, ElementColors[kElemSevenSegment]},
        {185, 17, 0, ElementColors[kElemObject]},
        {195, 64, 3, 2},     {195, 64, 4, 'V'},
        {196, 4, 3, 'A'},    {205, 21, -1, 0},
        {206, 3, 0, ElementColors[kElemLamp]},
        {218, 10, -1, 0},    {1, 5, -1, 0},
    };
    for (const KindDefault& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjLib* e = AddEntry(c.kind, "Dev");
        // Kinds 7 and 195 come up twice, so the same kind is also made from two separate entries.
        ObjList* d = NewObject(e, 30, 40, 90);
        ASSERT_NE(d, nullptr);
        // A new device goes to the front of the circular list, so the latest one is always next to
        // the head.
        EXPECT_EQ(OLHead->Next, d);
        EXPECT_EQ(d->Kind, c.kind);
        EXPECT_EQ(d->Lib, e);
        EXPECT_EQ(d->X, 30);
        EXPECT_EQ(d->Orientation, 90u);
        EXPECT_EQ(d->StateCount, c.stateCount);
        EXPECT_GE(d->StateAlloc, 65);
        // Strictly less, because the word at index StateCount must be held too: kind 195 counts 64
        // words, so at least 65 have to be there.
        EXPECT_LT(d->StateCount, HeldStateWords(d)) << "the counted words are held";
        if (c.word >= 0) {
            EXPECT_EQ(d->State[c.word], c.value);
        }
    }
}

// StateWord returns its third argument for a word the device does not hold. The fallback is -7
// here because none of the words read contains it, so a fallback can't be mistaken for a stored
// value.
TEST_F(RecordsTest, StateWordReadsOnlyTheWordsTheDeviceHolds)
{
    ObjList* d = NewObject(AddEntry(1, "R"), 0, 0, 0);
    ASSERT_NE(d, nullptr);
    const int held = d->StateAlloc;
    ASSERT_EQ(HeldStateWords(d), held);
    // Marks the first and the last held word, the two ends of the valid range 0 to held - 1.
    d->State[0] = 5;
    d->State[held - 1] = 9;
    // The words the device counts do not limit what it holds.
    d->StateCount = 1;
    // Counts 20 words but has no state block, so a check against StateCount alone would read
    // through a null pointer.
    ObjList bare{};
    bare.StateCount = 20;
    const struct {
        const ObjList* device;
        int word;
        int32_t value;
    } cases[] = {
        {d, 0, 5}, {d, held - 1, 9}, {d, held, -7}, {d, -1, -7}, {&bare, 3, -7}, {nullptr, 0, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(StateWord(c.device, c.word, -7), c.value) << c.word;
    // Without a third argument the fallback is 0.
    EXPECT_EQ(StateWord(d, held), 0);
    EXPECT_EQ(HeldStateWords(&bare), 0);
}

// Words 16, 17 and 19 hold float bits and are read through Float. Word 18 can be compared as an
// integer because 0.0f has all bits zero.
TEST_F(RecordsTest, NewObjectSignalGeneratorAndDataBytes)
{
    ObjList* gen = NewObject(AddEntry(195, "Signal Gen"), 0, 0, 0);
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->State[5], -8);
    EXPECT_EQ(gen->State[6], 8);
    EXPECT_FLOAT_EQ(Float(gen->State[16]), 1.0f);
    EXPECT_FLOAT_EQ(Float(gen->State[17]), 1000.0f);
    EXPECT_EQ(gen->State[18], 0);
    EXPECT_FLOAT_EQ(Float(gen->State[19]), 1.0f);

    // These kinds get a data block along with their state; CopyDevice does not carry that block
    // over.
    for (int kind : {79, 80, 170}) {
        ObjList* d = NewObject(AddEntry(kind, "Mem"), 0, 0, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->DataBytes, nullptr);
    }
    // Macros keep the table's count; they get no start state.
    ObjList* macro = NewObject(AddEntry(94, "Macro"), 0, 0, 0);
    // The 5 comes from the table of the test entry, the same count a device of kind 1 ends up
    // with.
    EXPECT_EQ(macro->StateCount, 5);
}

// Making a probe has side effects outside the device: it adds a trace buffer and gives an unnamed
// library entry the name SCOPE.
TEST_F(RecordsTest, ProbeGetsTraceAndUnnamedProbeHides)
{
    ObjLib* scope = AddEntry(12, "");
    ObjList* probe = NewObject(scope, 0, 0, 0);
    ASSERT_NE(probe, nullptr);
    EXPECT_STREQ(GetLabelValue(probe), "Probe");
    EXPECT_STREQ(scope->Name, "SCOPE");
    // Level -1 hides the probe, because its entry had no name when it was made.
    EXPECT_EQ(probe->Level, -1);
    EXPECT_EQ(probe->State[10], 1);
    // The first call has named the entry by now, so this probe is made from a named one and stays
    // at level 0.
    ObjList* second = NewObject(scope, 0, 0, 0);
    EXPECT_EQ(second->Level, 0);
    int traces = 0;
    // The trace list is circular with a head record that is not a trace, so the walk ends on
    // returning to the head.
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next) ++traces;
    EXPECT_EQ(traces, 2);
}

// With no block at all the label is still an empty string, not null, so callers can use the result
// directly.
TEST_F(RecordsTest, DeviceFromEntryWithoutTextsHasNone)
{
    ObjList* d = NewObject(AddEntry(1, "Plain"), 0, 0, 0);
    EXPECT_EQ(d->Strings, nullptr);
    EXPECT_EQ(d->LabelText, 0);
    EXPECT_STREQ(GetLabelValue(d), "");
}

TEST_F(RecordsTest, SetDeviceStringsCutsTrimsAndStacks)
{
    ObjList* d = NewObject(AddEntry(1, "R"), 0, 0, 0);
    // Blanks are trimmed before the text is cut to 16 characters. Cutting first would spend two
    // places on the leading blanks and leave only 14 digits.
    SetDeviceStrings(d, "  12345678901234567890 ", "ABCDEFGHIJ", nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    EXPECT_STREQ(GetLabelValue(d), "1234567890123456");
    EXPECT_STREQ(DeviceText(d, d->DesignationText), "ABCDEFG");
    // The symbol's box is empty here, so its top edge is 0: the label takes
    // the band from 10 to 2 above it, the designation the band 10 higher.
    EXPECT_EQ(d->LabelRect.top, -10);
    EXPECT_EQ(d->LabelRect.bottom, -2);
    // Text boxes are 7 units wide per character kept, not per character given: 16 characters make
    // 112, and the 7 of the designation make 49.
    EXPECT_EQ(d->LabelRect.right - d->LabelRect.left, 7 * 16);
    EXPECT_EQ(d->DesignationRect.top, -20);
    EXPECT_EQ(d->DesignationRect.bottom, -12);
    EXPECT_EQ(d->DesignationRect.right - d->DesignationRect.left, 7 * 7);

    const Rect32 before = d->LabelRect;
    // Null means "leave this text as it is", so neither the text nor its placed rectangle may
    // change.
    SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(GetLabelValue(d), "1234567890123456");
    EXPECT_EQ(d->LabelRect.top, before.top);
    EXPECT_EQ(d->LabelRect.left, before.left);

    // A blank text is different from null: it is trimmed to nothing, which removes the label and
    // zeroes its rectangle while the designation stays.
    SetDeviceStrings(d, "   ", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(d->LabelText, 0);
    EXPECT_EQ(d->LabelRect.left, 0);
    EXPECT_EQ(d->LabelRect.bottom, 0);
    EXPECT_STREQ(DeviceText(d, d->DesignationText), "ABCDEFG");
    // The removed label takes no room: one leading NUL plus "ABCDEFG" with its terminator gives 9
    // bytes.
    EXPECT_EQ(ObjectPoolSize(d), 1 + 8);
}

// The maximum counts characters without the terminator.
struct TextLimit {
    int field;  // argument position 0..7
    int maximum;
};

TEST_F(RecordsTest, SetDeviceStringsLimitsEveryText)
{
    const TextLimit limits[] = {{0, 16}, {1, 7}, {2, 16}, {3, 256}, {4, 255}, {5, 512}, {6, 256}, {7, 256}};
    const std::string longText(600, 'x');
    for (const TextLimit& limit : limits) {
        SCOPED_TRACE(limit.field);
        ObjList* d = NewObject(AddEntry(1, "R"), 0, 0, 0);
        // The other seven arguments stay null, so the new device's pool holds just the text under
        // test.
        const char* args[8] = {};
        args[limit.field] = longText.c_str();
        SetDeviceStrings(d, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
        // In argument order, so that limit.field picks the argument and its offset alike.
        const int32_t offsets[8] = {d->LabelText, d->DesignationText, d->PackageText, d->BusDataText,
                                    d->SpiceDataText, d->FaultText, d->ParametersText, d->DescriptionText};
        EXPECT_EQ(std::strlen(DeviceText(d, offsets[limit.field])), static_cast<size_t>(limit.maximum));
        // The two extra bytes are the leading NUL and the terminator: a label of 16 needs 18.
        EXPECT_EQ(ObjectPoolSize(d), limit.maximum + 2);
    }
}

// A read hands the texts over as they stand in the file; the block it gets
// holds what SetDeviceStrings keeps of the same texts, at the same offsets.
TEST_F(RecordsTest, ReadDeviceTextsKeepWhatSetDeviceStringsKeeps)
{
    const std::string longText(600, 'x');
    // The explicit lengths keep what follows the inner NUL. SetDeviceStrings gets a C string and
    // stops at that NUL by itself; the read path gets the full length and has to cut there to
    // match.
    const std::string nulInside("ab\0cd", 5), nulFirst("\0abc", 4), spacesThenNul("  a \0 b", 8);
    const std::vector<std::vector<std::string>> cases = {
        {"", "", "", "", "", "", "", ""},
        {"10K", "R1", "a part", "bus", ".model x", "1=2|3=4", "p=1", "DIP8"},
        {"  10K ", " R1", "   ", "  ", "x  ", " y ", "", "    DIP8"},
        {longText, longText, longText, longText, longText, longText, longText, longText},
        {nulInside, nulFirst, spacesThenNul, nulInside, "", nulFirst, "", spacesThenNul},
        {"", "ABCDEFGHIJ", "", "", "", "", "", "12345678901234567890"},
    };
    for (const std::vector<std::string>& texts : cases) {
        SCOPED_TRACE(texts[0] + "|" + texts[1]);
        // Both devices come from entries without texts, so whatever is in their blocks afterwards
        // comes from the calls compared here.
        ObjList* given = NewObject(AddEntry(1, "R"), 0, 0, 0);
        SetDeviceStrings(given, texts[kTextLabel].c_str(), texts[kTextDesignation].c_str(),
                         texts[kTextPackage].c_str(), texts[kTextBusData].c_str(),
                         texts[kTextSpiceData].c_str(), texts[kTextFault].c_str(),
                         texts[kTextParameters].c_str(), texts[kTextDescription].c_str());
        ObjList* read = NewObject(AddEntry(1, "R"), 0, 0, 0);
        TextPiece pieces[kTextFieldCount];
        // The pieces point into texts without a copy, so texts must live until the call returns.
        for (int i = 0; i < kTextFieldCount; ++i) pieces[i] = TextPiece{texts[i].data(), texts[i].size()};
        ASSERT_TRUE(SetReadDeviceTexts(read, pieces));
        const TextFields a = DeviceTextFields(given), b = DeviceTextFields(read);
        // The offsets are compared through pointers to the devices' own fields, so a text placed
        // elsewhere in the block fails even if its characters are right.
        for (int i = 0; i < kTextFieldCount; ++i) EXPECT_EQ(*a.offsets[i], *b.offsets[i]) << i;
        ASSERT_EQ(given->StringsSize, read->StringsSize);
        EXPECT_EQ(given->Strings == nullptr, read->Strings == nullptr);
        // When every text is empty there may be no block, and memcmp must not be given null. Where
        // there is one, all its bytes are compared, since a string compare would stop at the
        // leading NUL.
        if (given->Strings) {
            EXPECT_EQ(std::memcmp(given->Strings, read->Strings, static_cast<size_t>(given->StringsSize)), 0);
        }
    }
}

TEST_F(RecordsTest, DeviceTextRefusesOffsetsOutsideTheBlock)
{
    ObjList* d = NewObject(AddEntry(1, "R"), 0, 0, 0);
    SetDeviceStrings(d, "10k", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Offsets past the end or below zero give an empty string instead of a pointer outside the
    // block.
    EXPECT_STREQ(DeviceText(d, d->StringsSize + 40), "");
    EXPECT_STREQ(DeviceText(d, -3), "");
    d->Strings[d->StringsSize - 1] = 'x';  // no terminator left at the end
    d->Strings[d->StringsSize - 2] = 'x';
    // The offset itself is valid, but no NUL follows it inside the block. The text is refused as a
    // whole, because any string function would run past the end.
    EXPECT_STREQ(DeviceText(d, d->LabelText), "");
}

// Gives the device one of each thing it can own, so the copy shows which are duplicated. A pointer
// shared by both records would be freed twice.
TEST_F(RecordsTest, CopyDeviceDuplicatesAllButDataBytes)
{
    ObjLib* e = AddEntry(79, "PROM");
    GiveTexts(e, "27C256", "%D %1");
    ObjList* d = NewObject(e, 5, 6, 0);
    d->Flags |= kFlagSelected | kFlagDeleted | kFlagAnalog;
    d->ExtIntCount = 2;
    d->ExtInts = AllocInts(2);
    d->ExtInts[1] = 77;
    d->ExtTextCount = 2;
    // calloc leaves the second text null, to check that the copy keeps an empty slot instead of
    // duplicating through null.
    d->ExtTexts = static_cast<char**>(std::calloc(2, sizeof(char*)));
    d->ExtTexts[0] = DuplicateText("note");
    d->State[3] = 42;

    ObjList* copy = CopyDevice(d);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DataBytes, nullptr);
    EXPECT_NE(copy->State, d->State);
    EXPECT_EQ(copy->State[3], 42);
    EXPECT_STREQ(GetLabelValue(copy), "27C256");
    EXPECT_NE(copy->Strings, d->Strings);
    // The copy starts with the low five flag bits clear, so it does not inherit passing states
    // such as selection. kFlagAnalog describes the device and is kept.
    EXPECT_EQ(copy->Flags & 0x1f, 0u);
    EXPECT_TRUE(copy->Flags & kFlagAnalog);
    EXPECT_EQ(copy->ExtInts[1], 77);
    EXPECT_STREQ(copy->ExtTexts[0], "note");
    EXPECT_EQ(copy->ExtTexts[1], nullptr);
    // The copy is in no list, so TearDown would not reach it; d is linked and is left to TearDown.
    FreeObject(copy);
}

// The entry gets nested data at every depth: pin names, arrays inside pins and chained primitives.
// A copy that stopped at the outer record would share these with the original.
TEST_F(RecordsTest, CopyLibEntryIsIndependent)
{
    ObjLib* e = AddEntry(219, "Resistor");
    GiveTexts(e, "1k", "%D %1 %2 %V");
    SetPinName(&e->Pins[1], "A");
    e->Pins[1].PartPins = AllocInts(3);
    e->Pins[1].PartPins[0] = 2;
    e->Pins[1].PartPins[2] = 9;
    SymbolPrimitive* p = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    p->Kind = kPrimLine;
    // A second primitive makes the copy follow the chain; copying the first alone would leave Next
    // null or shared.
    p->Next = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    e->Primitives = p;
    e->SimCodeCount = 2;
    e->SimCode = AllocInts(2);
    e->SimCode[1] = 9501;

    ObjLib* copy = CopyLibEntry(e);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->Name, "Resistor");
    EXPECT_STREQ(LibEntryText(copy, copy->SpiceDataText), "%D %1 %2 %V");
    EXPECT_STREQ(copy->Pins[1].PinName, "A");
    EXPECT_NE(copy->Pins[1].PinName, e->Pins[1].PinName);
    EXPECT_EQ(copy->Pins[1].PartPins[2], 9);
    ASSERT_NE(copy->Primitives, nullptr);
    EXPECT_NE(copy->Primitives, e->Primitives);
    EXPECT_NE(copy->Primitives->Next, nullptr);
    EXPECT_EQ(copy->SimCode[1], 9501);
    EXPECT_EQ(copy->PinTable[3], 1);
    FreeLibEntry(copy);
}

// These are the counts straight from the copied pin table, before NewObject adds the start state.
// Kind 166 has 11 here and 12 after NewObject, kind 205 has 17 and then 21, while 195 stays at 64.
TEST_F(RecordsTest, CopyLibPinsSetsKindStateCounts)
{
    const int kinds[][2] = {{166, 11}, {169, 11}, {172, 43}, {177, 17}, {178, 17}, {205, 17}, {195, 64}, {1, 5}};
    for (const auto& k : kinds) {
        ObjLib* e = AddEntry(k[0], "K");
        ObjList d{};
        CopyLibPinsToDevice(&d, e);
        EXPECT_EQ(d.StateCount, k[1]) << k[0];
        EXPECT_LT(d.StateCount, HeldStateWords(&d)) << k[0];
        EXPECT_EQ(d.PinTable[4], 2);
        // The device is on the stack, so what it holds is freed but the record itself is not.
        ClearObject(&d);
    }
}

// Members belong to a macro by Level -1 together with its MacroId. The records with id 8 are just
// as hidden and must survive, which shows that the level alone does not decide.
TEST_F(RecordsTest, DeleteMacroRemovesOnlyItsMembers)
{
    ObjLib* macroEntry = AddEntry(94, "Macro");
    ObjLib* plain = AddEntry(1, "R");
    ObjList* macro = NewObject(macroEntry, 0, 0, 0);
    macro->MacroId = 7;
    ObjList* member = NewObject(plain, 0, 0, 0);
    member->Level = -1, member->MacroId = 7;
    ObjList* other = NewObject(plain, 0, 0, 0);
    other->Level = -1, other->MacroId = 8;
    // Makes an unconnected wire with one point, so only its level and id can tie it to a macro.
    auto addWire = [](int level, int id) {
        WireList* w = AddWire(nullptr, 0, nullptr, 0, {{0, 0}}, ListEnd::kFirst);
        w->Level = level, w->MacroId = id;
        return w;
    };
    addWire(-1, 7);
    WireList* keep = addWire(-1, 8);
    TextList* t = AddText("hidden");
    t->Level = -1, t->MacroId = 7;

    // Deletes the macro device and, with it, the devices, wires and texts that carry id 7.
    DeleteDevice(macro);
    int devices = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        ++devices;
        // The member has been freed by now, so its pointer may be compared but not followed.
        EXPECT_NE(d, member);
    }
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(OLHead->Next, other);
    EXPECT_EQ(WLHead->Next, keep);
    EXPECT_EQ(keep->Next, WLHead);
    EXPECT_EQ(TLHead->Next, TLHead);
}

// OpenMacro must not keep pointing at a freed device, and the macro's file name must not be left
// as the name of the circuit.
TEST_F(RecordsTest, DeletingTheOpenMacroResetsTheFileName)
{
    ObjList* macro = NewObject(AddEntry(94, "Macro"), 0, 0, 0);
    OpenMacro = macro;
    std::strcpy(CircuitFileRecord.path, "MACRO.CKT");
    DeleteDevice(macro);
    EXPECT_EQ(OpenMacro, nullptr);
    EXPECT_STREQ(CircuitFileRecord.path, "UNTITLED.CKT");
}

TEST_F(RecordsTest, DeleteDeviceWithPrivateEntryFreesTheEntry)
{
    ObjLib* own = AddEntry(163, "Picture");
    ObjList* d = NewObject(own, 0, 0, 0);
    // The flag makes the device the owner of its entry, so deleting it also takes the entry out of
    // the library list. Without the flag an entry may serve other devices.
    d->Flags |= kFlagPrivateEntry;
    DeleteDevice(d);
    EXPECT_EQ(ObjLibHead->Next, ObjLibHead);
    EXPECT_EQ(OLHead->Next, OLHead);
}

TEST_F(RecordsTest, DeleteWireFindsItsListFromItself)
{
    WireList* a = AddWire(nullptr, 0, nullptr, 0, {});
    WireList* b = AddWire(nullptr, 0, nullptr, 0, {});
    a->Join1 = b;
    // Nulls the links other wires hold to b. It runs before the delete so that no wire is left
    // pointing at a freed record.
    ClearWireJunctionLinks(b);
    EXPECT_EQ(a->Join1, nullptr);
    DeleteWire(b);
    EXPECT_EQ(a->Next, WLHead);
}

// A null pkg or type means that part is absent; a missing value is an empty string instead.
struct SplitCase {
    const char* text;
    const char* name;
    const char* value;
    const char* pkg;
    const char* type;
    int result;
};

// The first character is not part of the name, which runs from the second to the tab. The value
// follows, then the optional parts in any order after other words. An alias is returned in the
// type slot and marked by the result 0x100, where a plain type gives 0.
TEST_F(RecordsTest, SplitDeviceSelectionTable)
{
    const SplitCase cases[] = {
        {"rResistor\t1k\tpkg:AXIAL0.4 1,2", "Resistor", "1k", "pkg:AXIAL0.4 1,2", nullptr, 0},
        {"0Ground", "Ground", "", nullptr, nullptr, 0},
        {"GData Seq\tDIGSRC\ttype:source", "Data Seq", "DIGSRC", nullptr, "type:source", 0},
        {"aNPN\tQ1\tx alias:Q pkg:TO-92", "NPN", "Q1", "pkg:TO-92", "alias:Q", 0x100},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        char text[64];
        // The split writes into its text, as the NUL in the first place shows, so the literal is
        // copied to a writable buffer.
        std::strcpy(text, c.text);
        char name[32];
        char* value = nullptr;
        char* pkg = nullptr;
        char* type = nullptr;
        EXPECT_EQ(SplitDeviceSelection(text, name, sizeof name, &value, &pkg, &type), c.result);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(value, c.value);
        EXPECT_STREQ(pkg ? pkg : "(none)", c.pkg ? c.pkg : "(none)");
        EXPECT_STREQ(type ? type : "(none)", c.type ? c.type : "(none)");
        EXPECT_EQ(text[0], '\0');
    }
}

// Keys and values alternate between the bars. A key must match a whole piece in a key position:
// "1,2" is a value and is not found. "7=" is found with an empty value, so the result, not the
// text, tells whether an entry exists.
TEST_F(RecordsTest, FaultEntriesByExactKey)
{
    ObjList* d = NewObject(AddEntry(2, "NAND"), 0, 0, 0);
    // Filled beforehand to show that a failed look-up empties the buffer.
    char value[32] = "junk";
    EXPECT_EQ(GetFaultEntry(d, "5=", value, sizeof value), 0);
    EXPECT_STREQ(value, "");
    SetDeviceStrings(d, nullptr, nullptr, nullptr, nullptr, nullptr, "5=|1,2|15=|3|7=", nullptr, nullptr);
    EXPECT_EQ(GetFaultEntry(d, "5=", value, sizeof value), 1);
    EXPECT_STREQ(value, "1,2");
    EXPECT_EQ(GetFaultEntry(d, "15=", value, sizeof value), 1);
    EXPECT_STREQ(value, "3");
    EXPECT_EQ(GetFaultEntry(d, "7=", value, sizeof value), 1);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(GetFaultEntry(d, "1,2", value, sizeof value), 0);
    EXPECT_EQ(GetFaultEntry(d, "6=", value, sizeof value), 0);
}

struct LookUpCase {
    const char* name;
    bool probe;
    // Of several entries with the same name, the one added first is expected.
    int expected;  // index into the entries added, -1 for none
};

TEST_F(RecordsTest, LibEntryLookUpGivesTheListWalksAnswerWithAndWithoutTheIndex)
{
    // Out of name order, with a repeated name, names that differ only in
    // case or length, and two probes.
    ObjLib* entries[] = {AddEntry(20, "Resistor"), AddEntry(12, "SCOPE2"), AddEntry(30, "Battery"),
                         AddEntry(21, "Resistor"), AddEntry(22, "resistor"), AddEntry(12, "SCOPE"),
                         AddEntry(23, "Resisto"), AddEntry(24, "")};
    const LookUpCase cases[] = {
        {"Resistor", false, 0},  {"resistor", false, 4}, {"Resisto", false, 6},
        {"Resistorr", false, -1}, {"Battery", false, 2},  {"SCOPE", false, 5},
        {"SCOPE", true, 1},      {"anything", true, 1},  {"", false, 7},
        {nullptr, false, 7},     {"Zener", false, -1},   {"A", false, -1},
    };
    for (int held = 0; held < 2; ++held) {
        // The optional keeps the hold alive for the whole second pass and ends it before the
        // entries change below.
        std::optional<LibEntryIndexHold> hold;
        if (held) hold.emplace();
        for (const LookUpCase& c : cases) {
            SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + (c.probe ? " probe" : "") +
                         (held ? " held" : " walked"));
            EXPECT_EQ(c.expected < 0 ? nullptr : entries[c.expected], LookUpLibEntry(c.name, c.probe));
        }
    }
    // When the last of nested holds ends, the list is read afresh: an entry
    // added afterwards is found, walked and by a new index.
    {
        const LibEntryIndexHold outer;
        { const LibEntryIndexHold inner; }
        // The inner hold has ended but the outer one has not, so look-ups must still work.
        EXPECT_EQ(entries[2], LookUpLibEntry("Battery", false));
    }
    // Added while no hold is alive, as the index of a living hold is not what this checks.
    ObjLib* later = AddEntry(25, "Later");
    EXPECT_EQ(later, LookUpLibEntry("Later", false));
    const LibEntryIndexHold again;
    EXPECT_EQ(later, LookUpLibEntry("Later", false));
}

TEST_F(RecordsTest, FindLibEntryAttachesByNameOrProbeKind)
{
    ObjLib* scope = AddEntry(12, "SCOPE");
    ObjLib* r = AddEntry(219, "Resistor");
    // A bare record as a reader would fill it; the look-up sets Lib and takes Kind over from the
    // entry, so 5 becomes 219.
    ObjList d{};
    d.Kind = 5;
    ReadFileVersion = 5.0f;
    FindLibEntryForDevice("Resistor", &d);
    EXPECT_EQ(d.Lib, r);
    EXPECT_EQ(d.Kind, 219);
    FindLibEntryForDevice("resistor", &d);
    // Names are case sensitive, and a miss clears the Lib left by the call before, so no stale
    // entry stays attached.
    EXPECT_EQ(d.Lib, nullptr);
    // For kind 12 the name no longer matters: the probe entry is attached whatever the file calls
    // it.
    d.Kind = 12;
    FindLibEntryForDevice("anything", &d);
    EXPECT_EQ(d.Lib, scope);
    ClearObject(&d);
}

}  // namespace
