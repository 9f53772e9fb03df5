// The sources of the source phase: pulser, data sequencer, switches,
// keypads, supplies, push buttons and contact timers; and a small gate
// circuit from the shipped library stepped from a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "digital/stateful_sources.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

using SourcesTest = SimFixture;

std::string Digits(const std::vector<int>& values)
{
    std::string s;
    for (int v : values) s += static_cast<char>('0' + v);
    return s;
}

TEST_F(SourcesTest, PulserWaveform)
{
    struct Case {
        int format, low, high;
        const char* q;
    } const cases[] = {
        {0, 3, 2, "0001100011"}, {1, 3, 2, "1110011100"}, {0, 1, 1, "0101010101"},
        {0, 2, 4, "0011110011"}, {0, 0, 1, "0101010101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " low " << c.low << " high " << c.high);
        FreshCircuit();
        ObjList* pulser = Add(4, 4, 7);
        pulser->State[kPulserFormatWord] = c.format;
        pulser->State[kPulserLowWord] = c.low;
        pulser->State[kPulserHighWord] = c.high;
        ResetSimulation();
        EXPECT_EQ(Now(pulser, 3), c.format);
        std::vector<int> q;
        for (int tick = 0; tick < 10; ++tick) {
            SimulationStep();
            q.push_back(Now(pulser, 3));
            EXPECT_EQ(Now(pulser, 4), 1 - q.back()) << tick;
        }
        EXPECT_EQ(Digits(q), c.q);
    }
}

// In one-shot mode Q rests at its idle level and shows the active level for
// as many ticks as the trigger put into the countdown.
TEST_F(SourcesTest, PulserOneShot)
{
    for (int format : {0, 1}) {
        SCOPED_TRACE(format);
        FreshCircuit();
        ObjList* pulser = Add(4, 4);
        pulser->State[kPulserFormatWord] = format;
        pulser->State[kPulserOneShotWord] = 1;
        pulser->State[kPulserHighWord] = 2;
        ResetSimulation();
        EXPECT_EQ(pulser->State[kPulserCountdownWord], -1);
        std::vector<int> q;
        for (int tick = 0; tick < 7; ++tick) {
            if (tick == 2) pulser->State[kPulserCountdownWord] = 2;
            SimulationStep();
            q.push_back(Now(pulser, 3));
        }
        EXPECT_EQ(Digits(q), format ? "1100111" : "0011000");
    }
}

TEST_F(SourcesTest, DataSequencerOrder)
{
    struct Case {
        int start, stop, stepTime;
        std::vector<int> addresses;  // at the reset, then one a tick
    } const cases[] = {
        {2, 4, 1, {2, 2, 3, 4, 2, 3, 4, 2}},
        {2, 4, 2, {2, 2, 2, 3, 3, 4, 4, 2}},
        {5, 5, 1, {5, 5, 5, 5}},
        {40, 50, 1, {40, 40, 41}},  // past the patterns: zeros, no harm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.stop << " every " << c.stepTime);
        FreshCircuit();
        ObjList* seq = Add(170, 8);
        ASSERT_NE(seq->DataBytes, nullptr);
        for (int a = 1; a <= seq->State[kSequencerCountWord]; ++a) seq->DataBytes[a] = static_cast<unsigned char>(0x80 | a);
        seq->State[kSequencerStartWord] = c.start;
        seq->State[kSequencerStopWord] = c.stop;
        seq->State[kSequencerStepTimeWord] = c.stepTime;
        auto shown = [&] {
            int v = 0;
            for (int bit = 0; bit < 8; ++bit) v |= Now(seq, 8 - bit) << bit;
            return v;
        };
        ResetSimulation();
        std::vector<int> addresses{seq->State[kSequencerAddressWord]};
        EXPECT_EQ(shown(), c.start <= 33 ? (0x80 | c.start) : 0);
        for (size_t tick = 1; tick < c.addresses.size(); ++tick) {
            SimulationStep();
            addresses.push_back(seq->State[kSequencerAddressWord]);
            const int a = addresses.back();
            EXPECT_EQ(shown(), a <= 33 ? (0x80 | a) : 0) << tick;
        }
        EXPECT_EQ(addresses, c.addresses);
    }
}

// The stateless sources write their pins in the tick's own NowRow.
TEST_F(SourcesTest, SimpleSourcesDriveTheirPins)
{
    struct Case {
        int kind, pins;
        int word, value;
        const char* first;   // pins 1.. after the first tick
        const char* second;  // after the second
    } const cases[] = {
        {5, 1, 10, 1, "1", "1"},
        {5, 1, 10, 0, "0", "0"},
        {166, 4, 10, 0b1010, "0101", "0101"},
        {167, 1, 0, 0, "1", "1"},
        {168, 1, 0, 0, "0", "0"},
        {169, 8, 10, 1, "10000011", "10000010"},  // 'A' with a one-tick strobe
        {186, 4, 15, 2, "1000", "1000"},
        {197, 2, 0, 0, "10", "10"},
        {198, 2, 0, 0, "10", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FreshCircuit();
        ObjList* d = Add(c.kind, c.pins);
        ResetSimulation();
        if (c.word) d->State[c.word] = c.value;
        std::string first, second;
        SimulationStep();
        for (int p = 1; p <= c.pins; ++p) first += static_cast<char>('0' + Now(d, p));
        SimulationStep();
        for (int p = 1; p <= c.pins; ++p) second += static_cast<char>('0' + Now(d, p));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

// The positioner's button timers count down, and with its delay of 3 the
// pins it drives show each timer state three ticks later.
TEST_F(SourcesTest, PositionerButtonTimersRunOut)
{
    ObjList* d = Add(186, 4, 3);
    ResetSimulation();
    EXPECT_EQ(d->State[18], 3);
    EXPECT_EQ(d->State[20], 15);
    std::string pin4;
    std::vector<int> timer;
    for (int tick = 0; tick < 7; ++tick) {
        SimulationStep();
        pin4 += static_cast<char>('0' + Now(d, 4));
        timer.push_back(d->State[18]);
    }
    EXPECT_EQ(pin4, "0221110");
    EXPECT_EQ(timer, (std::vector<int>{2, 1, 0, 0, 0, 0, 0}));
}

// A voltage or current source from the library drives its pins like a
// supply once the numbering has classed it.
TEST_F(SourcesTest, VoltageSourceDrivesItsPins)
{
    ObjList* v = AddFrom(Shipped("V Source"));
    ResetSimulation();
    SimulationStep();
    EXPECT_EQ(Now(v, 1), 1);
    EXPECT_EQ(Now(v, 2), 0);
}

TEST_F(SourcesTest, PushButtonReturnsToRest)
{
    struct Case {
        int kind, rest;
        bool released, onHotSpot, backAtRest;
    } const cases[] = {
        {191, 0, false, true, false}, {191, 0, false, false, true}, {191, 0, true, true, true},
        {192, 1, false, true, false}, {217, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " released " << c.released << " on " << c.onHotSpot);
        FreshCircuit();
        ObjList* button = Add(c.kind, 3);
        ResetSimulation();
        button->State[kContactPositionWord] = 1 - c.rest;
        ClickedDevice = button;
        ButtonReleased = c.released;
        hotSpotAnswer = c.onHotSpot;
        SimulationStep();
        EXPECT_EQ(button->State[kContactPositionWord], c.backAtRest ? c.rest : 1 - c.rest);
        EXPECT_EQ(ClickedDevice, c.backAtRest ? nullptr : button);
        EXPECT_EQ(ButtonReleased, c.backAtRest ? 0 : int(c.released));
    }
}

// A relay's countdown sets the position of every part of its package when
// it runs out.
TEST_F(SourcesTest, RelayTimerSwitchesTheWholePackage)
{
    ObjList* coil = Add(176, 5);
    ObjList* contact = Add(214, 3);
    ObjList* other = Add(214, 3);
    // The parts of one multi-part package share its package number.
    for (ObjList* d : {coil, contact, other}) d->PartsPerPackage = 2;
    coil->PackageNumber = contact->PackageNumber = 7;
    other->PackageNumber = 8;
    // The coil energised by switches: high on A1, low on A2.
    ObjList* a1 = Add(5, 1);
    ObjList* a2 = Add(5, 1);
    Connect(a1, 1, coil, 4);
    Connect(a2, 1, coil, 5);
    a1->State[10] = 1;  // a logic switch's level
    a2->State[10] = 0;
    coil->Delay = 1;
    ResetSimulation();
    EXPECT_EQ(coil->State[kContactPositionWord], 1);
    contact->State[kContactPositionWord] = other->State[kContactPositionWord] = 1;
    // The first tick sees the coil energised and starts the countdown of
    // its delay (2 ticks): the contacts move in the third.
    SimulationStep();
    EXPECT_EQ(coil->State[11], 2);
    SimulationStep();
    EXPECT_EQ(coil->State[11], 1);
    EXPECT_EQ(contact->State[kContactPositionWord], 1);
    SimulationStep();
    EXPECT_EQ(coil->State[11], 0);
    EXPECT_EQ(coil->State[kContactPositionWord], 0);
    EXPECT_EQ(contact->State[kContactPositionWord], 0);
    EXPECT_EQ(other->State[kContactPositionWord], 1);
}

// Two logic switches, a NAND of the shipped library and a logic display,
// stepped from a reset as the Step command does.
TEST_F(SourcesTest, NandCircuitStepsToItsTruthTable)
{
    const int table[4][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row[0] << row[1]);
        FreshCircuit();
        ObjList* a = AddFrom(Shipped("Logic Switch"));
        ObjList* b = AddFrom(Shipped("Logic Switch"));
        ObjList* nand = AddFrom(Shipped("2-In NAND"), 2);
        ObjList* display = AddFrom(Shipped("Logic Display"));
        Connect(a, 1, nand, 1);
        Connect(b, 1, nand, 2);
        Connect(nand, 3, display, 1);
        a->State[10] = row[0];
        b->State[10] = row[1];
        StopSimulation();
        SimStepSize = 4;
        StartStepSimulation();
        while (SimRunning || SimStepsLeft > 0) SimulationTick();
        EXPECT_EQ(SimTickCount, 4);
        EXPECT_EQ(Now(display, 1), row[2]);
    }
}

}  // namespace
