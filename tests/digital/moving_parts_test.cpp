// The shipped relays, lever, travel devices, positioner, stepper motor,
// sounders, memories and the pulser's and sequencer's clock inputs, driven
// tick by tick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "digital/digital_state.h"
#include "model/records.h"
#include "tests/digital/tick_script.h"

namespace {

using MovingParts = TickScript;

// Relays with "P=4 R=2": the contacts move 4 ticks after the coil is
// energised and 2 after it is released; a change during the countdown
// starts it again.
TEST_F(MovingParts, RelayTimesFromTheSpiceData)
{
    for (const char* entry : {"Relay Coil", "Relay Coil:C"}) {
        SCOPED_TRACE(entry);
        ASSERT_NE(Place(entry), nullptr);
        // The numbering reads the times of a relay that names its contacts.
        SetDeviceStrings(part, "", "", "", "", "P=4 R=2", "", "", "K1");
        Switches("A1 A2");
        EXPECT_EQ(Run("A1,A2=00 +2 @10?1 A1=1 +1 +3 @10?1 +1 @10?0 A1=0 +1 +1 @10?0 +1 @10?1 A1=1 +3 A1=0 +1 @10?1 "
                      "+1 @10?1 +1 @10?1 +2 @10?1 A1,A2=01 +5 @10?0"),
                  "");
    }
}

const PartCase kRelays[] = {
    // The relay of a package moves after its delay.
    {"SPDT Relay~", "A1 A2", "A1,A2=10 +1 @10?1 +1 @10?0 A1=0 +1 @10?0 +1 @10?1"},
    // The polarised coil ignores a reversed voltage.
    {"Relay Coil Pol", "+ -", "+,-=01 +5 @10?1 +,-=10 +5 @10?0"},
    // An impulse relay toggles on each release of its coil, never on
    // energising.
    {"Impulse Relay", "A1 A2", "A1,A2=00 +3 @10?1 A1=1 +3 @10?1 A1=0 +3 @10?0 A1=1 +3 @10?0 A1=0 +3 @10?1 A1,A2=01 +3 A2=0 +3 @10?0"},
    {"Impulse Rly Pol", "+ -", "+,-=00 +3 +,-=01 +3 +,-=00 +3 @10?1 +,-=10 +3 +,-=00 +3 @10?0"},
    // The lever travels 7 steps of 4 and flips its contact only at the end.
    {"Lever Switch", "L", "L=1 +7 @10?0 @12?-24 +1 @10?1 @11?-1 L=0 +7 @10?1 +1 @10?0 @11?1"},
};

TEST_F(MovingParts, RelaysAndTheLeverFollowTheirCoils)
{
    RunTable(kRelays);
}

const PartCase kTravel[] = {
    // The hoist falls faster each tick: -1482 after 38 moving ticks, past
    // its limit of -1500 and idle after 39.
    {"Hoist", "+ -", "+,-=10 +38 @12?-1482 @10?1 +1 @12?-1560 @10?0 +5 @12?-1560"},
    // The positioner stops 15 ticks at each station and never passes -220.
    {"Positioner", "UP DN LMP",
     "UP,DN,LMP=100 +15 @14?0 +1 @14?-5 +20 @14?-105 S2?0 +1 S2?1 +14 @14?-105 +1 @14?-110 +20 @14?-210 +15 @14?-210 "
     "+1 @14?-215 +1 @14?-220 +1 @14?-220 @21?1 S3?0 UP,DN=01 +1 @14?-215 @21?0"},
};

TEST_F(MovingParts, TravelDevicesMoveByTheTick)
{
    RunTable(kTravel);
}

// The cart moves in ticks 2, 12, 22 ... at whatever scale the waveform
// window shows: its acceleration (3 here) adds to its speed once in ten
// ticks; its signal pin goes high past 500 and at the end of its travel.
TEST_F(MovingParts, CartMovesAtTheSamePaceAtEveryWaveScale)
{
    for (int width : {10, 4}) {
        SCOPED_TRACE(width);
        ASSERT_NE(Place("Travel Cart"), nullptr);
        Switches("GO");
        WaveColumnWidth = width;
        EXPECT_EQ(Run("@14=3 GO=1 +1 @10?1 @12?0 +1 @12?3 @11?3 +9 @12?3 +1 @12?9 500?0 +160 @12?513 500?0 +2 500?1 "
                      "+78 @12?1050 @10?0 500?1"),
                  "");
    }
}

// From rest at 0 degrees: a coil code of the 90-degree set turns it there,
// one of the 0-degree set leaves it where it is, a floating coil pin counts as digit 2
// (the code 625 of the half step to 315).
TEST_F(MovingParts, StepperTakesTheStepsItsAngleAllows)
{
    const PartCase rows[] = {
        {"Stepper Motor", "A AC A' B BC B'", "A,AC,A',B,BC,B'=011001 +1 @15?109 @16?90"},
        {"Stepper Motor", "A AC A' B BC B'", "A,AC,A',B,BC,B'=011011 +1 @15?112 @16?0"},
        {"Stepper Motor", "A AC A' B BC B'", "A,AC,A',B,BC,B'=Z1Z011 +1 @15?625 @16?315"},
        // From 90 the next full step round to 180; there a code of the
        // 0-degree set, which 180 does not allow, leaves it.
        {"Stepper Motor", "A AC A' B BC B'",
         "A,AC,A',B,BC,B'=011001 +1 @16?90 A,AC,A',B,BC,B'=110001 +1 @15?325 @16?180 A,AC,A',B,BC,B'=011011 +1 @16?180"},
    };
    RunTable(rows);
}

const PartCase kSounders[] = {
    {"Buzzer", "+ -", "+,-=10 +3 beeps?3 +,-=00 +2 beeps?3 +,-=01 +2 beeps?3"},
    {"Clicker", "+ -", "+,-=10 +3 beeps?1 +,-=01 +3 beeps?2 +,-=00 +2 beeps?2 +,-=10 +1 beeps?3"},
};

TEST_F(MovingParts, BuzzerSoundsEveryTickClickerOncePerChange)
{
    RunTable(kSounders);
}

#define ADDRESS "A9,A8,A7,A6,A5,A4,A3,A2,A1,A0"
#define DATA "D7,D6,D5,D4,D3,D2,D1,D0"

// The RAM on a data bus that switches drive through a 74LS244 while BUF is
// low: it stores 0xA5 at 1023 and 0x5A at 0 and reads them back, each
// address taken from the tick before; a floating WE neither reads nor
// writes; CS high floats the data pins.
TEST_F(MovingParts, RamStoresAndReadsBackThroughABus)
{
    ASSERT_NE(Place("RAM 1Kx8"), nullptr);
    Switches("A9 A8 A7 A6 A5 A4 A3 A2 A1 A0 CS WE");
    ObjList* buffer = AddFrom(Shipped("74LS244"));
    ASSERT_NE(buffer, nullptr);
    const char* data[8] = {"D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"};
    for (int bit = 0; bit < 8; ++bit) {
        SwitchOn(data[bit], buffer, 1 + bit);
        Connect(buffer, 9 + bit, part, PinOf(data[bit]));
    }
    SwitchOn("BUF", buffer, 17);
    Connect(buffer, 17, buffer, 18);
    EXPECT_EQ(Run(ADDRESS "=1111111111 CS,WE,BUF=000 " DATA "=10100101 +4 #1023?165 " ADDRESS "=0000000000 " DATA
                  "=01011010 +4 #0?90 #1023?165 BUF,WE=11 +4 " DATA "?01011010 " ADDRESS "=1111111111 +2 " DATA
                  "?01011010 +1 " DATA "?10100101 WE=Z +3 " DATA "?ZZZZZZZZ BUF=0 " DATA "=11111111 +4 #1023?165 "
                  "BUF,WE=11 +3 " DATA "?10100101 CS=1 +3 " DATA "?ZZZZZZZZ"),
              "");
}

TEST_F(MovingParts, PromShowsItsFirstAndLastBytes)
{
    ASSERT_NE(Place("74S288"), nullptr);
    Switches("CE A4 A3 A2 A1 A0");
    EXPECT_EQ(Run("#0=129 #31=126 CE=1 A4,A3,A2,A1,A0=00000 +3 O8?Z CE=0 +3 O8,O7,O6,O5,O4,O3,O2,O1?10000001 "
                  "A4,A3,A2,A1,A0=11111 +3 O8,O7,O6,O5,O4,O3,O2,O1?01111110"),
              "");
}

// A RAM or PROM that holds no data bytes keeps its outputs floating.
TEST_F(MovingParts, MemoryWithoutDataBytesStaysFloating)
{
    for (const char* entry : {"RAM 1Kx8", "74S288"}) {
        SCOPED_TRACE(entry);
        ASSERT_NE(Place(entry), nullptr);
        std::free(part->DataBytes);
        part->DataBytes = nullptr;
        part->DataBytesSize = 0;
        const bool ram = std::string(entry) == "RAM 1Kx8";
        Switches(ram ? "CS WE" : "CE");
        EXPECT_EQ(Run(ram ? "CS,WE=01 +4 D7,D0?ZZ" : "CE=0 +4 O8,O1?ZZ"), "");
    }
}

// The pulser in its one-shot mode: a rising trigger or a falling inverted
// trigger gives a pulse of Pulse High ticks.
TEST_F(MovingParts, PulserTriggersItsOneShot)
{
    ASSERT_NE(Place("Pulser"), nullptr);
    Switches("TR /TR");
    part->State[11] = 1;
    part->State[8] = 3;
    EXPECT_EQ(Run("TR,/TR=01 +2 Q?0 TR=1 +1 Q?0 +1 Q?1 /Q?0 +2 Q?1 +1 Q?0 /TR=0 +1 Q?0 +1 Q?1 +3 Q?0"), "");
}

// The clocked sequencer steps on a rising CK or a falling second CK, past
// its stop address back to the start.
TEST_F(MovingParts, ClockedSequencerStepsOnItsClocks)
{
    ASSERT_NE(Place("Data Seq"), nullptr);
    Switches("CK CK#2");
    part->State[16] = 1;
    part->State[13] = 3;
    for (int a = 1; a <= 3; ++a) part->DataBytes[a] = static_cast<unsigned char>(1 << (a - 1));
    EXPECT_EQ(Run("CK,CK#2=01 +2 D0,D1,D2?100 ^CK D0,D1,D2?010 ^CK D0,D1,D2?001 ^CK D0,D1,D2?100 vCK#2 D0,D1,D2?010 "
                  "+5 D0,D1,D2?010"),
              "");
}

}  // namespace
