// The lamps and LEDs redraw only when what they show may have changed: on
// the first tick after a reset, on a redraw request, or when an input's raw
// value moved between the tick's rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/display_evaluators.h"
#include "digital/sim_host.h"
#include "editor/symbol_primitives.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

constexpr int kFirstNode = 100;

std::vector<std::pair<ObjList*, int>> Drawn;
void RecordDraw(ObjList* device, int mode) { Drawn.emplace_back(device, mode); }

struct LampCase {
    const char* name;
    int kind;
    int waveColumn;
    bool request;
    bool hidden;
    const char* before;  // raw values of p1, p2 in BeforeRow ('Z' floating)
    const char* now;     // and in NowRow
    bool draws;
};
void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }

unsigned char ValueOf(char c) { return c == 'Z' ? kNodeFloating : static_cast<unsigned char>(c - '0'); }

void Evaluate(ObjList* d)
{
    switch (d->Kind) {
    case 6: EvalLogicDisplay(d); break;
    case 171: EvalTwoPinLed(d); break;
    case 206: EvalBicolorLed(d); break;
    default: FAIL() << "no lamp kind " << d->Kind;
    }
}

class LampRedrawTest : public SimFixture, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampRedrawTest, RedrawsOnlyWhenItsLookMayHaveChanged)
{
    const LampCase& c = GetParam();
    Drawn.clear();
    SimHost.DrawObject = RecordDraw;
    const int pins = static_cast<int>(std::strlen(c.now));
    ObjList* d = Add(c.kind, pins);
    CurrentSlot = 5;
    NowRow = SlotMap[CurrentSlot - 1];
    BeforeRow = SlotMap[CurrentSlot - 2];
    ASSERT_NE(NowRow, BeforeRow);
    for (int p = 1; p <= pins; ++p) {
        d->State[p] = kFirstNode + p;
        NodeStates[BeforeRow][kFirstNode + p] = ValueOf(c.before[p - 1]);
        NodeStates[NowRow][kFirstNode + p] = ValueOf(c.now[p - 1]);
    }
    WaveColumn = c.waveColumn;
    if (c.request) d->Flags |= kFlagRedraw;
    if (c.hidden) d->Level = -1;

    Evaluate(d);

    if (c.draws) {
        ASSERT_EQ(Drawn.size(), 1u);
        EXPECT_EQ(Drawn[0].first, d);
        EXPECT_EQ(Drawn[0].second, 0);
        EXPECT_EQ(d->Flags & kFlagRedraw, 0u) << "a redraw answers the request";
    } else {
        EXPECT_TRUE(Drawn.empty());
        EXPECT_EQ((d->Flags & kFlagRedraw) != 0, c.request) << "an unanswered request stays";
    }
    // The lamps only show their inputs: no node is written.
    for (int p = 1; p <= pins; ++p) EXPECT_EQ(NodeStates[NowRow][kFirstNode + p], ValueOf(c.now[p - 1]));
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, LampRedrawTest,
    ::testing::Values(
        LampCase{"display first tick", 6, 0, false, false, "1", "1", true},
        LampCase{"display request", 6, 3, true, false, "0", "0", true},
        LampCase{"display rises", 6, 3, false, false, "0", "1", true},
        LampCase{"display floats", 6, 3, false, false, "1", "Z", true},
        LampCase{"display steady", 6, 3, false, false, "1", "1", false},
        LampCase{"display hidden first tick", 6, 0, true, true, "0", "1", false},
        LampCase{"led first tick", 171, 0, false, false, "10", "10", true},
        LampCase{"led second input", 171, 7, false, false, "10", "11", true},
        LampCase{"led steady", 171, 7, false, false, "10", "10", false},
        LampCase{"led hidden", 171, 7, true, true, "10", "01", false},
        LampCase{"bicolour first input", 206, 2, false, false, "01", "11", true},
        LampCase{"bicolour request", 206, 2, true, false, "01", "01", true},
        LampCase{"bicolour steady", 206, 2, false, false, "ZZ", "ZZ", false},
        LampCase{"bicolour hidden", 206, 0, false, true, "01", "10", false}));

}  // namespace

// --- Displays that keep what they show in their state words ----------------

namespace {

struct DrawSeen {
    ObjList* device;
    int mode;
    int firstColour;            // colour word of the chain's head as drawn
    const SymbolPrimitive* afterHead;
};
std::vector<DrawSeen> Seen;
void RecordChain(ObjList* device, int mode)
{
    const SymbolPrimitive* head = device->Lib->Primitives;
    Seen.push_back({device, mode, head ? head->Color : -1, head ? head->Next : nullptr});
}

// A chain of count lines, colour word i + 1 for the i-th.
SymbolPrimitive* LineChain(int count)
{
    SymbolPrimitive* first = nullptr;
    SymbolPrimitive** link = &first;
    for (int i = 0; i < count; ++i) {
        *link = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
        (*link)->Kind = 0;
        (*link)->Color = i + 1;
        (*link)->Points[1] = XY32{10, 10 * i};
        link = &(*link)->Next;
    }
    return first;
}

const SymbolPrimitive* Nth(const SymbolPrimitive* p, int n)
{
    for (int i = 0; i < n && p; ++i) p = p->Next;
    return p;
}

class ShowingDisplays : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        Seen.clear();
        SimHost.DrawObject = RecordChain;
        CurrentSlot = 5;
        NowRow = SlotMap[CurrentSlot - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        WriteRow = PrevWriteRow = NowRow;
        WaveColumn = 3;
    }
    void TearDown() override
    {
        for (ObjLib* e : chains) {
            SymbolPrimitive* p = e->Primitives;
            while (p) {
                SymbolPrimitive* next = p->Next;
                std::free(p);
                p = next;
            }
            e->Primitives = nullptr;
        }
        SimFixture::TearDown();
    }
    // A fresh circuit frees the entries, their chains with them.
    void FreshDisplays()
    {
        chains.clear();
        FreshCircuit();
    }
    ObjList* Display(int kind, int pins, int delay = 0)
    {
        ObjList* d = Add(kind, pins, delay);
        for (int p = 1; p <= pins; ++p) d->State[p] = kFirstNode + p;
        d->Lib->Primitives = LineChain(16);
        chains.push_back(d->Lib);
        return d;
    }
    void Set(ObjList* d, int pin, int now, int before = -1)
    {
        NodeStates[NowRow][d->State[pin]] = static_cast<unsigned char>(now);
        NodeStates[BeforeRow][d->State[pin]] = static_cast<unsigned char>(before < 0 ? now : before);
    }
    // Puts a code on the ASCII display's pins 1 to 7 (pin 7 bit 0) with a
    // falling strobe, and evaluates it.
    void Send(ObjList* d, int code)
    {
        for (int pin = 1; pin <= 7; ++pin) Set(d, pin, (code >> (7 - pin)) & 1);
        Set(d, 8, 0, 1);
        EvalAsciiDisplay(d);
    }
    std::string Row(const ObjList* d, int row) const
    {
        std::string s;
        for (int w = 11 + 8 * row; w < 19 + 8 * row; ++w) {
            s += static_cast<char>((d->State[w] >> 8) & 0xff);
            s += static_cast<char>(d->State[w] & 0xff);
        }
        return s;
    }
    std::vector<ObjLib*> chains;
};

void FillRows(ObjList* d, const char* letters)
{
    for (int row = 0; row < 4; ++row)
        for (int w = 11 + 8 * row; w < 19 + 8 * row; ++w) d->State[w] = (letters[row] << 8) | letters[row];
}

TEST_F(ShowingDisplays, AsciiDisplayScreen)
{
    struct Case {
        const char* name;
        const char* fill;  // the letter each row starts filled with
        int cursor;
        const char* codes;
        int cursorAfter;
        const char* pad;   // the letter each expected row is padded with
        const char* rows[4];
    } const cases[] = {
        {"characters advance", "    ", 0, "HI", 2, "    ", {"HI", "", "", ""}},
        {"form feed clears", "abcd", 5, "\f", 0, "    ", {"", "", "", ""}},
        {"backspace blanks the odd cell it reaches", "abcd", 2, "\b", 1, "abcd", {"a ", "", "", ""}},
        {"backspace at the first cell stays there", "abcd", 0, "\b", 0, "abcd", {"  ", "", "", ""}},
        {"carriage return starts the next row", "abcd", 3, "\rZ", 17, "abcd", {"", "Z ", "", ""}},
        {"the last row's carriage return scrolls", "abcd", 50, "\rZ", 49, "bcd ", {"", "", "", "Z"}},
        {"an even cell blanks the odd one after it", "abcd", 4, "Q", 5, "abcd", {"aaaaQ ", "", "", ""}},
        {"an odd cell is written alone", "abcd", 5, "Q", 6, "abcd", {"aaaaaQ", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDisplays();
        Seen.clear();
        ObjList* d = Display(172, 8);
        FillRows(d, c.fill);
        d->State[10] = c.cursor;
        for (const char* code = c.codes; *code; ++code) Send(d, *code);
        EXPECT_EQ(d->State[10], c.cursorAfter);
        for (int row = 0; row < 4; ++row) {
            std::string expected = c.rows[row];
            expected.resize(16, c.pad[row]);
            EXPECT_EQ(Row(d, row), expected) << "row " << row;
        }
        EXPECT_EQ(Seen.size(), std::strlen(c.codes)) << "one drawing per code received";
    }
}

int Beeps = 0;
void CountDefaultBeep(unsigned type)
{
    if (type == 0xffffffffu) ++Beeps;
}

TEST_F(ShowingDisplays, AsciiDisplayTakesCodesOnlyOnAFallingStrobeAndRingsTheBell)
{
    ObjList* d = Display(172, 8);
    FillRows(d, "    ");
    for (int pin = 1; pin <= 7; ++pin) Set(d, pin, ('A' >> (7 - pin)) & 1);
    const struct {
        int now, before;
    } steady[] = {{0, 0}, {1, 1}, {1, 0}, {2, 1}, {0, 2}};
    for (const auto& s : steady) {
        Set(d, 8, s.now, s.before);
        EvalAsciiDisplay(d);
    }
    EXPECT_EQ(d->State[10], 0);
    EXPECT_EQ(Row(d, 0), std::string(16, ' '));
    EXPECT_TRUE(Seen.empty());
    Beeps = 0;
    SimHost.MessageBeep = CountDefaultBeep;
    Send(d, 7);
    EXPECT_EQ(Beeps, 1);
    EXPECT_EQ(d->State[10], 0) << "a bell does not move the cursor";
}

// While the simulation runs a display draws only its changing part: the
// chain starts later for the one drawing, behind a bounds placeholder that
// copies the first record, and is put back afterwards.
TEST_F(ShowingDisplays, RunningFormSkipsTheStaticPrimitives)
{
    struct Case {
        int kind, pins, skip, mode;
    } const cases[] = {{7, 4, 1, 0}, {183, 9, 1, 0}, {184, 9, 1, 0}, {181, 3, 1, 0}, {172, 8, 3, 0}, {173, 4, 13, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (int running = 0; running < 2; ++running) {
            FreshDisplays();
            Seen.clear();
            SimRunning = running;
            ObjList* d = Display(c.kind, c.pins);
            if (c.kind == 173) {
                Set(d, 1, 1);
                Set(d, 2, 0);
            }
            WaveColumn = 0;
            const SymbolPrimitive* whole = d->Lib->Primitives;
            EvaluateDevice(d);
            ASSERT_EQ(Seen.size(), 1u);
            EXPECT_EQ(Seen[0].mode, c.mode);
            if (running) {
                EXPECT_EQ(Seen[0].firstColour, kBoundsPlaceholder);
                EXPECT_EQ(Seen[0].afterHead, Nth(whole, c.skip));
            } else {
                EXPECT_EQ(Seen[0].firstColour, 1);
            }
            EXPECT_EQ(d->Lib->Primitives, whole);
        }
    }
    SimRunning = 0;
}

TEST_F(ShowingDisplays, HexDisplaySegmentsAndRedraws)
{
    const struct {
        int value;
        const char* segments;  // a to g
    } cases[] = {{0, "1111110"}, {1, "0110000"}, {6, "1011111"}, {9, "1111011"}, {12, "1001110"}, {15, "1000111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FreshDisplays();
        Seen.clear();
        ObjList* d = Display(7, 4);
        d->State[18] = -1;
        for (int pin = 1; pin <= 4; ++pin) Set(d, pin, (c.value >> (pin - 1)) & 1);
        EvalHexDisplay(d);
        std::string shown;
        for (int w = 11; w <= 17; ++w) shown += static_cast<char>('0' + d->State[w]);
        EXPECT_EQ(shown, c.segments);
        EXPECT_EQ(d->State[18], c.value);
        EvalHexDisplay(d);
        EXPECT_EQ(Seen.size(), 1u) << "an unchanged value is not drawn again";
    }
}

TEST_F(ShowingDisplays, DelayedSegmentDisplaysTakeChangesOnlyWhileStrobed)
{
    struct Case {
        int kind, delay, strobe;
        bool draws;
    } const cases[] = {
        {183, 0, 1, true}, {183, 2, 0, true}, {183, 2, 1, false}, {183, 2, 2, false},
        {184, 2, 1, true}, {184, 2, 0, false}, {184, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " delay " << c.delay << " strobe " << c.strobe);
        FreshDisplays();
        Seen.clear();
        ObjList* d = Display(c.kind, 9, c.delay);
        Set(d, 3, 1);
        Set(d, 9, c.strobe);
        EvaluateDevice(d);
        EXPECT_EQ(d->State[12], 1) << "the words follow the pins";
        EXPECT_EQ(Seen.size(), c.draws ? 1u : 0u);
    }
}

}  // namespace
