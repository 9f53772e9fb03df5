// The lamps and LEDs redraw only when what they show may have changed: on
// the first tick after a reset, on a redraw request, or when an input's raw
// value moved between the tick's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "digital/digital_state.h"
#include "digital/display_evaluators.h"
#include "digital/sim_host.h"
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
