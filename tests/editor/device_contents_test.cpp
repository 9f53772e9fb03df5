// The window-free choices of device drawing: modes, device colours, the lit
// test of LEDs, names and texts, and what display devices write into their
// library entry's pins, for sound and for damaged entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/device_drawing.h"
#include "editor/editor_state.h"
#include "editor/symbol_primitives.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "shell/shell_state.h"
#include "tests/editor/symbol_fixtures.h"
#include "tests/support/circuit_builder.h"

namespace {

// Checks the decisions behind device drawing by placing a device, setting its state words and the
// global options, and comparing the mode, colour or text that comes back. The display tests go one
// step further: WriteDisplayContents turns state words into pin names and positions of the
// device's library entry, and the tests read them there. Colours, options and node states are
// globals, so SetUp gives them known values and TearDown puts the colours and options back for the
// next test.
class DeviceDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitCircuitLists());
        // The LED tests write node states straight into columns 40 and 41, so the table has to
        // exist before them.
        ASSERT_TRUE(EnsureNodeStateColumns(kMinNodeStateColumns));
        for (int i = 0; i < kElementCount; ++i) saved[i] = ElementColors[i];
        // Gives the values 10 to 24, so neighbouring elements differ and a colour taken from the
        // wrong one shows. None of them is 7, which a test below uses as an invalid colour.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = 10 + i % 15;
        ElementColors[kElemWaveBkgnd] = kPaletteBlack;
        ElementColors[kElemDevice] = kPaletteBlack;
        ElementColors[kElemLed] = kPaletteRed;
        // The lit test reads the row of NodeStates that NowRow names, and the tests fill row 1.
        NowRow = 1;
    }
    void TearDown() override
    {
        FreeCircuitLists();
        // The colours go back as saved, while the options below are simply set to 0.
        for (int i = 0; i < kElementCount; ++i) ElementColors[i] = saved[i];
        SimRunning = 0;
        DrawLedState = 0;
        HideDeviceNames = ShowDescriptions = HideDescriptions = 0;
        ShowDeviceLabels = HideDeviceLabels = 0;
    }
    ObjList* Place(int kind, int pins, const char* name = "DEV")
    {
        ObjLib* e = AddTestLibEntry(kind, name, pins);
        ObjList* d = NewObject(e, 0, 0, 0);
        EXPECT_NE(nullptr, d);
        return d;
    }
    // Pins are numbered from 1, so a device placed with 9 pins has its last one at Pins[9].
    std::string PinName(const ObjList* d, int pin) { return d->Lib->Pins[pin].PinName; }
    int saved[kElementCount];
};

TEST_F(DeviceDrawing, ModesAndNameModes) {
    ObjList* probe = Place(kKindTestPoint, 1);
    // Mode 23 is drawn as 20 while its name gets mode 0. For the probe, SimRunning together with a
    // set State[10] turns both into 22, even from mode 23; one of the two alone changes nothing.
    const struct {
        int mode;
        int simRunning;
        int word10;
        int drawn, name;
    } cases[] = {
        {23, 0, 0, 20, 0},  {20, 0, 0, 20, 20}, {1, 0, 0, 1, 1},  {0, 0, 0, 0, 0},
        {0, 1, 1, 22, 22},  {23, 1, 1, 22, 22}, {0, 1, 0, 0, 0},  {0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.simRunning << " " << c.word10);
        SimRunning = c.simRunning;
        probe->State[10] = c.word10;
        // The mode is passed in and changed in place. The name mode starts at -1, a value no case
        // expects, so an output left unwritten is noticed.
        int mode = c.mode, nameMode = -1;
        ResolveDrawMode(probe, probe->Lib, &mode, &nameMode);
        EXPECT_EQ(c.drawn, mode);
        EXPECT_EQ(c.name, nameMode);
    }
}

TEST_F(DeviceDrawing, ProbePointColoursByFirstLetter) {
    // Twelve colours repeat from A, so M is green again. The distance counts, not the letter: 'a'
    // is 32 past 'A', and 32 % 12 = 8 is the brown of I. The byte 0xE9 must be taken as unsigned:
    // 233 - 65 = 168 divides evenly by 12 and gives green. Characters below 'A' and an empty label
    // give black.
    const struct {
        const char* label;
        int colour;
    } cases[] = {
        {"A1", kPaletteGreen}, {"B", kPaletteYellow}, {"C", kPaletteCyan},     {"D", kPaletteMagenta},
        {"E", kPaletteBlue},   {"F", kPaletteRed},    {"G", kPalettePink},     {"H", kPaletteOrange},
        {"I", kPaletteBrown},  {"J", kPaletteLtBlue}, {"K", kPaletteWhite},    {"L", kPaletteBlack},
        {"M", kPaletteGreen},  {"@", kPaletteBlack},  {"1", kPaletteBlack},    {"a", kPaletteBrown},
        {"\xe9", kPaletteGreen}, {"", kPaletteBlack},
    };
    // Dark gray is none of the expected colours. With the black background from SetUp, the black
    // cases would turn gray.
    ElementColors[kElemWaveBkgnd] = kPaletteDkGray;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.colour, ProbePointColour(c.label));
    }
    // A colour that would vanish on the plot background turns Gray.
    ElementColors[kElemWaveBkgnd] = kPaletteGreen;
    EXPECT_EQ(kPaletteGray, ProbePointColour("A"));
}

TEST_F(DeviceDrawing, DeviceColoursByKindRepairOwnColour) {
    // The last column tells whether the kind keeps a colour of its own in State[0]. The others
    // take the element colour and leave that word alone.
    const struct {
        int kind;
        int element;
        bool own;
    } cases[] = {
        {6, kElemLed, true},    {171, kElemLed, true},    {7, kElemSevenSegment, true},
        {183, kElemSevenSegment, true}, {174, kElemSound, true}, {175, kElemSound, true},
        {180, kElemObject, true}, {182, kElemObject, true}, {185, kElemObject, true},
        {206, kElemLamp, true}, {1, kElemSevenSegment, false}, {172, kElemSevenSegment, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjList* d = Place(c.kind, 2);
        d->State[0] = 7;  // no palette id
        EXPECT_EQ(ElementColors[c.element], ChooseDeviceColour(d->Lib, d));
        // An invalid own colour is not just passed over but replaced in the device, while for the
        // other kinds the 7 must still be there.
        EXPECT_EQ(c.own ? ElementColors[c.element] : 7, d->State[0]);
        if (c.own) {
            // A valid own colour wins over the element colour.
            d->State[0] = kPaletteBrown;
            EXPECT_EQ(kPaletteBrown, ChooseDeviceColour(d->Lib, d));
        }
        // Without a device, as for a bare symbol, there is no own colour to read.
        EXPECT_EQ(ElementColors[c.element], ChooseDeviceColour(d->Lib, nullptr));
    }
    // A device without state words keeps the element colour and writes nothing.
    ObjList* bare = Place(6, 2);
    // The state words are taken away by hand. Pointer and both counts are cleared together, so
    // later code neither reads the freed block nor frees it again.
    std::free(bare->State);
    bare->State = nullptr;
    bare->StateAlloc = bare->StateCount = 0;
    EXPECT_EQ(kPaletteRed, ChooseDeviceColour(bare->Lib, bare));
}

TEST_F(DeviceDrawing, ProbePointColourNeedsItsLabel) {
    ObjList* probe = Place(kKindTestPoint, 1);
    // A new probe has no label, so it falls back to the general device colour instead of the black
    // of an empty label.
    EXPECT_EQ(ElementColors[kElemDevice], ChooseDeviceColour(probe->Lib, probe));
    SetDeviceStrings(probe, "Bout", "", "", "", "", "", "", "");
    EXPECT_EQ(kPaletteYellow, ChooseDeviceColour(probe->Lib, probe));
}

TEST_F(DeviceDrawing, LedsLightByNodeStatesOrByThePrintSetting) {
    // Kind 6 is lit by a 1 on pin 1 alone. Kind 171 also needs a 0 on pin 2, which makes its
    // direction matter. Kind 206 lights either way round as long as one pin is 1 and the other 0.
    // A state of 2 on pin 1 leaves kinds 6 and 206 dark.
    const struct {
        int kind;
        unsigned char pin1, pin2;
        int mode;
    } cases[] = {
        {6, 1, 0, kDrawLit},   {6, 0, 0, kDrawUnlit},  {6, 2, 0, kDrawUnlit},
        {171, 1, 0, kDrawLit}, {171, 1, 1, kDrawUnlit}, {171, 0, 1, kDrawUnlit},
        {206, 1, 0, kDrawLit}, {206, 0, 1, kDrawLit},   {206, 1, 1, kDrawUnlit}, {206, 2, 0, kDrawUnlit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << int(c.pin1) << int(c.pin2));
        ObjList* d = Place(c.kind, 2);
        // State[1] and State[2] hold the node numbers of pins 1 and 2, which are the columns
        // looked up in NodeStates.
        d->State[1] = 40;
        d->State[2] = 41;
        NodeStates[1][40] = c.pin1;
        NodeStates[1][41] = c.pin2;
        EXPECT_EQ(c.mode, LitTestMode(d->Lib, d, kDrawNormal));
        // The lit test replaces the normal mode only, so a highlighted device stays highlighted
        // whatever its nodes say.
        EXPECT_EQ(kDrawHighlight, LitTestMode(d->Lib, d, kDrawHighlight));
    }
    ObjList* led = Place(6, 1);
    led->State[1] = 40;
    // A node state of 2 leaves the LED dark by itself, so the lit result that follows can only
    // come from DrawLedState.
    NodeStates[1][40] = 2;
    DrawLedState = 2;
    EXPECT_EQ(kDrawLit, LitTestMode(led->Lib, led, kDrawNormal));
    DrawLedState = 3;
    EXPECT_EQ(kDrawUnlit, LitTestMode(led->Lib, led, kDrawNormal));
    DrawLedState = 24;
    EXPECT_EQ(kDrawUnlit, LitTestMode(led->Lib, led, kDrawNormal));
    // A node number outside the table reads as floating.
    DrawLedState = 0;
    // The number is tried past the last column and below zero, so both ends have to be checked
    // before the table is read.
    led->State[1] = NodeStateColumns + 5;
    EXPECT_EQ(kDrawUnlit, LitTestMode(led->Lib, led, kDrawNormal));
    led->State[1] = -3;
    EXPECT_EQ(kDrawUnlit, LitTestMode(led->Lib, led, kDrawNormal));
    // Other kinds keep their mode.
    ObjList* gate = Place(1, 2);
    EXPECT_EQ(kDrawNormal, LitTestMode(gate->Lib, gate, kDrawNormal));
}

TEST_F(DeviceDrawing, NamesShownAndHidden) {
    ObjList* d = Place(1, 2, "7400");
    int length = 0;
    d->Flags |= kFlagNameShown;
    ASSERT_NE(nullptr, DeviceNameText(d->Lib, d, kDrawNormal, &length));
    // The text is taken with its length and not up to a terminator, because a name can fill its
    // field completely.
    EXPECT_EQ(std::string("7400"), std::string(DeviceNameText(d->Lib, d, kDrawNormal, &length), size_t(length)));
    // The name stays hidden in the outline mode even though its flag is set.
    EXPECT_EQ(nullptr, DeviceNameText(d->Lib, d, kDrawXorOutline, &length));
    d->Flags &= ~kFlagNameShown;
    EXPECT_EQ(nullptr, DeviceNameText(d->Lib, d, kDrawNormal, &length));
    // A bare symbol always shows its name unless names are hidden.
    EXPECT_NE(nullptr, DeviceNameText(d->Lib, nullptr, kDrawNormal, &length));
    HideDeviceNames = 1;
    EXPECT_EQ(nullptr, DeviceNameText(d->Lib, nullptr, kDrawNormal, &length));
    HideDeviceNames = 0;

    const struct {
        const char* name;
        // A name ending in ~ or - is hidden despite its flag. The same characters at the start or
        // in the middle do not matter.
        bool shown;
    } names[] = {{"GND~", false}, {"BUS-", false}, {"R-1", true}, {"~A", true}};
    for (const auto& n : names) {
        ObjList* dn = Place(1, 1, n.name);
        dn->Flags |= kFlagNameShown;
        EXPECT_EQ(n.shown, DeviceNameText(dn->Lib, dn, kDrawNormal, &length) != nullptr) << n.name;
    }
    // The label replaces the name with its flag; kind 196 is "Analysis".
    SetDeviceStrings(d, "U12", "", "", "", "", "", "", "");
    // Both flags are set again because the name flag was cleared further up. The first string
    // given to SetDeviceStrings is the label.
    d->Flags |= kFlagNameShown | kFlagLabelAsName;
    EXPECT_STREQ("U12", DeviceNameText(d->Lib, d, kDrawNormal, &length));
    ObjList* analysis = Place(196, 0, "AN");
    analysis->Flags |= kFlagNameShown;
    EXPECT_STREQ("Analysis", DeviceNameText(analysis->Lib, analysis, kDrawNormal, &length));
    // A name that fills all sixteen bytes stops at them.
    ObjList* full = Place(1, 1, "X");
    // The fill leaves no terminator in the name, so a plain strlen would run on into whatever
    // follows it.
    std::memset(full->Lib->Name, 'Q', kNameSize);
    full->Flags |= kFlagNameShown;
    ASSERT_NE(nullptr, DeviceNameText(full->Lib, full, kDrawNormal, &length));
    EXPECT_EQ(kNameSize, length);
}

TEST_F(DeviceDrawing, DescriptionsByOptionExceptOwnFlagKinds) {
    ObjList* gate = Place(1, 1);
    ObjList* probe = Place(kKindTestPoint, 1);
    // The eighth string is the description. Both devices get one, so the differences below come
    // from flags and options and not from a missing text.
    for (ObjList* d : {gate, probe}) SetDeviceStrings(d, "", "", "", "", "", "", "", "about");
    EXPECT_FALSE(DescriptionShown(gate));
    ShowDescriptions = 1;
    EXPECT_TRUE(DescriptionShown(gate));
    // A probe does not follow the general option; it needs its own flag, set in the next step.
    EXPECT_FALSE(DescriptionShown(probe));
    probe->Flags |= kFlagDescriptionShown;
    EXPECT_TRUE(DescriptionShown(probe));
    // The hide option wins over the device's own flag.
    HideDescriptions = 1;
    EXPECT_FALSE(DescriptionShown(probe));
    EXPECT_FALSE(LabelShown(gate));  // no label text at all
}

// Adds nothing to the fixture; the separate name lets the display tests be run as a group.
class DisplayContents : public DeviceDrawing {};

TEST_F(DisplayContents, HexAndAsciiKeys) {
    ObjList* hex = Place(166, 6);
    // Only the first character of the pin name is replaced, so "0x" becomes "Ax". An empty name,
    // tried below, grows to one character.
    SetPinName(&hex->Lib->Pins[5], "0x");
    // 0x141 has a bit above the low byte, which must be cut off to leave 0x41.
    hex->State[11] = 0x141;  // low byte 'A'
    WriteDisplayContents(hex->Lib, hex);
    EXPECT_EQ("Ax", PinName(hex, 5));
    SetPinName(&hex->Lib->Pins[5], "");
    WriteDisplayContents(hex->Lib, hex);
    EXPECT_EQ("A", PinName(hex, 5));

    ObjList* ascii = Place(169, 9);
    // Codes below 32 are shown as a caret and the character 64 higher: 1 gives ^A and 31 gives ^_,
    // since 31 + 64 = 95. Of 0x17e only the low byte 0x7e counts.
    const struct {
        int code;
        const char* shown;
    } keys[] = {{'k', "k"}, {1, "^A"}, {0, "^@"}, {31, "^_"}, {32, " "}, {0x17e, "~"}};
    for (const auto& k : keys) {
        ascii->State[11] = k.code;
        WriteDisplayContents(ascii->Lib, ascii);
        EXPECT_EQ(k.shown, PinName(ascii, 9)) << k.code;
    }
}

TEST_F(DisplayContents, AsciiDisplayRowsAndTheirPlace) {
    ObjList* d = Place(172, 13);
    const char row0[] = "HELLO, WORLD!   ";
    // Each state word packs two characters, the first in the high byte, so the first word is 'H'
    // << 8 | 'E'. Eight words make a row of 16, and the four rows take State[11] to State[42].
    for (int i = 0; i < 8; ++i) d->State[11 + i] = (row0[2 * i] << 8) | row0[2 * i + 1];
    for (int i = 8; i < 32; ++i) d->State[11 + i] = ('-' << 8) | '-';
    WriteDisplayContents(d->Lib, d);
    EXPECT_EQ(row0, PinName(d, 9));
    EXPECT_EQ("----------------", PinName(d, 12));
    // The rows go to pins 9 to 12, each 12 below the one before, starting at -12.
    const int ys[4] = {-12, 0, 12, 24};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(18, d->Lib->Pins[9 + r].X);
        EXPECT_EQ(ys[r], d->Lib->Pins[9 + r].Y);
    }
    EXPECT_EQ('n', d->Lib->Pins[13].Direction);

    // Turned by 90 and mirrored, the rows need another place, so X moves from 18 to 100.
    d->Orientation = 90 | kOrientationMirrored;
    WriteDisplayContents(d->Lib, d);
    EXPECT_EQ(100, d->Lib->Pins[10].X);
    // The positions were changed in the library entry and not in the device, so they must be put
    // back after drawing or they would stay for other uses of the entry.
    RestoreAsciiDisplayPins(d->Lib, d);
    EXPECT_EQ(18, d->Lib->Pins[10].X);
}

TEST_F(DisplayContents, BusConnectorsAndMultimeter) {
    ObjList* bus = Place(177, 3);
    const char name[] = "DATABUS7";
    // Here each word holds a single character in its low byte. The 0x500 above it must be ignored.
    for (int i = 0; i < 8; ++i) bus->State[10 + i] = 0x500 | name[i];
    WriteDisplayContents(bus->Lib, bus);
    EXPECT_EQ("DATABUS7", PinName(bus, 2));
    EXPECT_EQ(-6, bus->Lib->Pins[2].X);
    EXPECT_EQ(6, bus->Lib->Pins[2].Y);
    EXPECT_EQ('n', bus->Lib->Pins[3].Direction);

    ObjList* meter = Place(205, 7);
    // V in either case gives amperes and R gives volts. Range 0 puts DC in front, 1 puts DC~ and 2
    // puts AC. Range 4 shows OHMS although its letter is V.
    const struct {
        int range;
        char letter;
        const char* shown;
    } ranges[] = {{4, 'V', "OHMS"}, {0, 'v', "DC A"}, {0, 'R', "DC V"}, {2, 'R', "AC V"},
                  {1, 'R', "DC~V"}, {1, 'V', "DC~A"}};
    for (const auto& r : ranges) {
        meter->State[20] = r.range;
        meter->SpiceLetter = r.letter;
        WriteDisplayContents(meter->Lib, meter);
        EXPECT_EQ(r.shown, PinName(meter, 5)) << r.range << r.letter;
    }
    EXPECT_EQ(0, meter->Lib->Pins[6].X);
    EXPECT_EQ('n', meter->Lib->Pins[7].Direction);
}

TEST_F(DisplayContents, SignalGeneratorFrequencyAndPeriod) {
    ObjList* g = Place(195, 4);
    auto setFloat = [&](float f) {
        // The state word holds the bits of the float, so they are copied. A cast would store the
        // integer 1000 instead.
        int32_t bits;
        std::memcpy(&bits, &f, 4);
        g->State[17] = bits;
    };
    // With 5 in State[3] the text names an external file, and the frequency of 0 is not used for
    // it.
    g->State[3] = 5;
    setFloat(0.0f);
    WriteDisplayContents(g->Lib, g);
    EXPECT_EQ("Ext ", PinName(g, 3));
    EXPECT_EQ("File", PinName(g, 4));

    g->State[3] = 1;
    setFloat(1000.0f);
    WriteDisplayContents(g->Lib, g);
    // One text is spread over two pins: the first three characters go to pin 3, and pin 4 has the
    // rest with the unit.
    const std::string hz3 = PinName(g, 3), hz4 = PinName(g, 4);
    EXPECT_NE(std::string::npos, hz4.find("Hz"));
    EXPECT_EQ(3u, hz3.size());
    // The same 1000 Hz is now shown as a period, so the unit ends in s.
    g->State[3] = 4;
    WriteDisplayContents(g->Lib, g);
    EXPECT_EQ('s', PinName(g, 4).back());
}

TEST_F(DisplayContents, DamagedEntriesWriteOnlyWhatTheyHave) {
    // Entries with too few pins, devices with too few or no state words: the
    // contents go where they can, never beyond.
    for (int kind : {166, 169, 172, 177, 178, 195, 205}) {
        SCOPED_TRACE(kind);
        // All three counts are too small for these kinds; kind 172, for one, writes up to pin 13.
        for (int pins : {0, 1, 3}) {
            ObjList* d = Place(kind, pins);
            // Each word holds the printable pair AB, so there is text to write wherever a pin
            // exists.
            for (int i = 0; i < d->StateAlloc; ++i) d->State[i] = 0x4142;
            WriteDisplayContents(d->Lib, d);
            // Twelve words end at State[11], so the first character of some displays is there and
            // the rest is missing. The next step leaves no words at all.
            GiveStateWords(d, 12);
            WriteDisplayContents(d->Lib, d);
            GiveStateWords(d, 0);
            // Nothing is compared here. The test passes when the calls return, and a write past a
            // block shows as a crash or under a memory checker.
            WriteDisplayContents(d->Lib, d);
            RestoreAsciiDisplayPins(d->Lib, d);
        }
        ObjList* d = Place(kind, 20);
        // The names are freed before the array shrinks, since the pointers to them are lost with
        // the cut-off records.
        for (int i = 1; i < d->Lib->PinCount; ++i) std::free(d->Lib->Pins[i].PinName);
        d->Lib->Pins = static_cast<PinRecord*>(std::realloc(d->Lib->Pins, sizeof(PinRecord)));
        // The count includes index 0, so 1 means that only Pins[0] is left. It has to match the
        // shrunken array, because the writer can judge the size by nothing else.
        d->Lib->PinCount = 1;
        WriteDisplayContents(d->Lib, d);
        // A missing device must be accepted too, here together with the cut-down entry.
        WriteDisplayContents(d->Lib, nullptr);
    }
}

}  // namespace
