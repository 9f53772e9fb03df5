// The tick lists: each phase's list holds every kind that acts in the
// phase, and a circuit ticked from the lists leaves, tick by tick, the same
// nodes and state words as the same circuit ticked along the device chain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "digital/tick_lists.h"
#include "digital/tick_phases.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "tests/digital/chain_tick.h"
#include "tests/digital/sim_fixture.h"
#include "tests/support/circuit_builder.h"

namespace {

constexpr int kKindsChecked = 256;
constexpr int kPins = 24;

class TickListsTest : public SimFixture {
protected:
    // A device of the kind whose pins sit on nodes 2, 3, ... and whose other
    // words are 1, so timers run and switches are closed.
    ObjList* Loaded(int kind)
    {
        FreshCircuit();
        ObjList* d = Add(kind, kPins);
        if (!d || !d->State) return d;
        const int words = d->StateAlloc > 0 ? d->StateAlloc : d->StateCount;
        for (int w = 1; w < words; ++w) d->State[w] = w <= kPins ? w + 1 : 1;
        for (int row = 0; row < kNodeStateRows; ++row) std::memset(NodeStates[row], 0, 64);
        NowRow = WriteRow = BeforeRow = PrevWriteRow = 1;
        return d;
    }
    // What a phase step left: the rows and the state words.
    static std::string Left(const ObjList* d)
    {
        std::string s;
        for (int row = 0; row < kNodeStateRows; ++row) s.append(reinterpret_cast<const char*>(NodeStates[row]), 64);
        const int words = d->StateAlloc > 0 ? d->StateAlloc : d->StateCount;
        if (d->State) s.append(reinterpret_cast<const char*>(d->State), static_cast<size_t>(words) * 4);
        return s;
    }

    // Ticks a circuit made by build twice, from the lists and along the
    // chain, with switches changed by the same pseudo-random steps; the
    // first tick at which the two differ, or -1.
    template <typename Build>
    int FirstDifference(Build build, int ticks)
    {
        std::vector<std::string> ways[2];
        for (int way = 0; way < 2; ++way) {
            FreshCircuit();
            std::vector<ObjList*> switches = build();
            std::srand(11);
            // A reset leaves the wheel where it stands and node 0 (the open
            // pins) as it is: both ways start from the same slot and rows.
            CurrentSlot = 1;
            ClearNodeStates();
            ResetSimulation();
            unsigned seed = 99;
            for (int t = 0; t < ticks; ++t) {
                seed = seed * 1103515245u + 12345u;
                if (!switches.empty()) {
                    ObjList* s = switches[(seed >> 8) % switches.size()];
                    s->State[10] = static_cast<int>((seed >> 20) % 3);
                }
                if (way == 0) SimulationStep();
                else ChainTick();
                ways[way].push_back(TickSnapshot());
            }
        }
        for (int t = 0; t < ticks; ++t)
            if (ways[0][static_cast<size_t>(t)] != ways[1][static_cast<size_t>(t)]) return t;
        return -1;
    }

    // Every shipped entry once, each pin on a switch, on one of four
    // pulsers or on a net shared with another part's pin.
    std::vector<ObjList*> EveryShippedPart()
    {
        std::vector<ObjLib*> entries;
        Shipped("Logic Switch");
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) entries.push_back(e);
        std::vector<ObjList*> switches, pulsers;
        std::vector<std::pair<ObjList*, int>> pins;
        for (int i = 0; i < 4; ++i) {
            ObjList* p = AddFrom(Shipped("Pulser"));
            p->State[7] = 1 + i;
            p->State[8] = 2 + i;
            pulsers.push_back(p);
        }
        unsigned seed = 5;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (ObjLib* e : entries) {
            ObjList* d = AddFrom(e, static_cast<int>(next() % 4));
            if (!d) continue;
            for (int pin = 1; pin < e->PinCount; ++pin) {
                switch (next() % 4) {
                case 0: {
                    ObjList* s = AddFrom(Shipped("Logic Switch"));
                    s->State[10] = static_cast<int>(next() % 3);
                    Connect(s, 1, d, pin);
                    switches.push_back(s);
                    break;
                }
                case 1: Connect(pulsers[next() % pulsers.size()], 3, d, pin); break;
                case 2:
                    if (!pins.empty()) {
                        const auto& other = pins[next() % pins.size()];
                        Connect(other.first, other.second, d, pin);
                    }
                    break;
                default: break;
                }
                pins.emplace_back(d, pin);
            }
        }
        return switches;
    }
};

// A kind outside a phase's list does nothing in that phase.
TEST_F(TickListsTest, PhaseListsHoldEveryKindThatActs)
{
    for (int kind = 0; kind < kKindsChecked; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        if (!IsTickSource(kind)) {
            ObjList* d = Loaded(kind);
            ASSERT_NE(d, nullptr);
            const std::string before = Left(d);
            StepSource(d);
            EXPECT_EQ(Left(d), before) << "a source outside the source list";
        }
        if (!HasContactTimer(kind)) {
            ObjList* d = Loaded(kind);
            const std::string before = Left(d);
            StepContactTimer(d);
            EXPECT_EQ(Left(d), before) << "a contact timer outside its list";
        }
        if (!PresetsKind(kind)) {
            ObjList* d = Loaded(kind);
            const std::string before = Left(d);
            PresetDevice(d);
            EXPECT_EQ(Left(d), before) << "a preset outside the preset list";
        }
    }
}

TEST_F(TickListsTest, EveryShippedPartTicksAsAlongTheChain)
{
    EXPECT_EQ(FirstDifference([this] { return EveryShippedPart(); }, 120), -1);
}

// Gates of every kind the lists evaluate from their records and of some
// they do not, of every delay, with open pins, a pin past the device's
// words and a node past the table: those go through their evaluators.
TEST_F(TickListsTest, GeneratedGatesTickAsAlongTheChain)
{
    auto build = [this] {
        const int kinds[][2] = {{kKindAnd2, 3}, {kKindNand2, 3}, {kKindAnd3, 4}, {kKindNand3, 4}, {kKindAnd4, 5},
                                {kKindNand4, 5}, {kKindOr2, 3}, {kKindNor2, 3}, {kKindOr3, 4}, {kKindNor3, 4},
                                {kKindOr4, 5}, {kKindNor4, 5}, {kKindXor2, 3}, {kKindBuffer, 2}, {kKindNot, 2},
                                {kKindNand13, 14}, {kKindDualDFlipFlop, 12}};
        std::vector<ObjList*> switches;
        std::vector<std::pair<ObjList*, int>> outputs;
        for (int i = 0; i < 12; ++i) {
            switches.push_back(Add(kKindLogicSwitch, 1));
            outputs.emplace_back(switches.back(), 1);
        }
        unsigned seed = 3;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int i = 0; i < 400; ++i) {
            const auto& k = kinds[next() % (sizeof kinds / sizeof kinds[0])];
            ObjList* d = Add(k[0], k[1], static_cast<int>(next() % 14));
            for (int pin = 1; pin < k[1]; ++pin)
                if (next() % 8) {
                    const auto& from = outputs[outputs.size() - 1 - next() % (outputs.size() < 50 ? outputs.size() : 50)];
                    Connect(from.first, from.second, d, pin);
                }
            outputs.emplace_back(d, k[1]);
        }
        return switches;
    };
    EXPECT_EQ(FirstDifference(build, 200), -1);

    // A damaged record: an output pin past the words, an input node past
    // the table. Both ways read it as floating and drop the write.
    auto damaged = [&build] {
        std::vector<ObjList*> switches = build();
        int n = 0;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (d->Kind != kKindAnd2 && d->Kind != kKindNot) continue;
            if (++n % 3 == 0) d->StateAlloc = d->StateCount = 2;
        }
        return switches;
    };
    EXPECT_EQ(FirstDifference(damaged, 60), -1);
}

// A device placed between ticks, with no reset, is ticked from the next
// tick on; a net given another number is read under its new number.
TEST_F(TickListsTest, ListsFollowTheCircuitBetweenTicks)
{
    ObjList* s = Add(kKindLogicSwitch, 1);
    ObjList* n1 = Add(kKindNot, 2);
    Connect(s, 1, n1, 1);
    s->State[10] = 0;
    ResetSimulation();
    SimulationStep();
    SimulationStep();
    EXPECT_EQ(Now(n1, 2), 1);

    ObjList* n2 = Add(kKindNot, 2);
    n2->State[1] = n1->State[2];
    n2->State[2] = NodeCounter;
    SimulationStep();
    SimulationStep();
    EXPECT_EQ(Now(n2, 2), 0);

    RenumberNode(s->State[1], NodeCounter + 1);
    s->State[10] = 1;
    for (int t = 0; t < 3; ++t) SimulationStep();
    EXPECT_EQ(Now(n1, 2), 0);
    EXPECT_EQ(Now(n2, 2), 1);
}

}  // namespace
