// A circuit built in code for the digital simulator's tests, with a clock
// the test controls and a recorder in every host entry.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_seam.h"

struct ObjLib;
struct ObjList;
struct WireList;

// The host table's clock: each reading advances it by FakeClockStep.
extern uint32_t FakeClockNow;
extern uint32_t FakeClockStep;

class SimFixture : public ::testing::Test {
public:
    // CheckTool calls (command, pressed), UpdateMenus calls, and what the
    // hot-spot question answers.
    std::vector<std::pair<int, int>> toolCalls;
    int menuUpdates = 0;
    int hotSpotAnswer = 1;

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts again with empty lists (the library is read again on demand).
    void FreshCircuit();
    // A device of an entry made in code (pins connectable pins), appended
    // to the device list so that list order is placing order.
    ObjList* Add(int kind, int pins, int delay = 0);
    ObjList* AddFrom(ObjLib* entry, int delay = 0);
    // Reads DEVICE.LIB from the program folder; the entry of that name.
    ObjLib* Shipped(const char* name);
    // A wire between two pins.
    WireList* Connect(ObjList* a, int pinA, ObjList* b, int pinB);
    // Every row of the node-state table back to 0, as at the start.
    static void ClearNodeStates();
    // The value of a pin's node in NowRow (as the last tick read it).
    int Now(const ObjList* device, int pin) const;

    ScriptedSeam* seam = nullptr;
    bool libraryRead = false;
};
