// A shipped library part in a circuit of logic switches, pulsers and wires,
// driven by a script of ticks: the tests of the storing, counting, moving
// and memory parts read like the timing tables of their data sheets.
//
// Script tokens, separated by blanks:
//   NAME=v        the switch on pin NAME takes v (0, 1 or Z); "A,B,C=101"
//                 sets several, the first name taking the first digit
//   ^NAME  vNAME  a rising (falling) pulse: the edge in one tick, its
//                 result shown in the next
//   +N            runs N ticks
//   NAME?v        after the last tick, the pin showed v (0, 1 or Z) in it;
//                 "QD,QC,QB,QA?0101" checks several
//   @W=n  @W?n    sets or checks the part's state word W
//   #B=n  #B?n    sets or checks the part's data byte B
//   beeps?N       the beeps sounded since the script started
// Pin names are the entry's, without the blanks that pad them; "Q#2" is
// the second pin named Q.
#pragma once
#include <string>
#include <vector>

#include "digital/simulation_step.h"
#include "tests/digital/sim_fixture.h"

// One row of a shipped part's timing table: the part, what drives it and
// the script of ticks it must follow.
struct PartCase {
    const char* entry;
    const char* switches;          // pins that get a logic switch each
    const char* script;
    const char* pulsed = nullptr;  // a pin clocked by a pulser
    int low = 3, high = 2;         // the pulser's phases
    const char* links = "";        // "FROM>TO ..." wires between the part's own pins
};

class TickScript : public SimFixture {
protected:
    void SetUp() override;
    // The part of that entry, alone in a fresh circuit.
    ObjList* Place(const char* entry);
    // A logic switch wired to the pin, named by the pin (or by name).
    ObjList* Switch(const char* pin, const char* name = nullptr);
    // Switches on every pin named.
    void Switches(const char* pins);
    // A pulser (low and high phase in ticks) wired to the pin.
    ObjList* Pulser(const char* pin, int low, int high);
    // A wire from one pin of the part to another.
    void Link(const char* from, const char* to);
    // Any further switch, named, on a pin of another device.
    ObjList* SwitchOn(const char* name, ObjList* device, int pin);
    // Resets the simulation and runs the script; returns what failed, one
    // line each, or "" when everything held.
    std::string Run(const std::string& script);
    // Builds the row's circuit and runs its script (as Run).
    std::string RunCase(const PartCase& row);
    // Runs every row; a failing row names its entry and index.
    void RunTable(const PartCase* rows, size_t count);
    template <size_t N>
    void RunTable(const PartCase (&rows)[N])
    {
        RunTable(rows, N);
    }
    // The pin of the part that a script name means, 0 when none.
    int PinOf(const std::string& name) const;

    // How a tick is made, and where a snapshot of each tick goes (none
    // while null).
    void (*step)() = SimulationStep;
    std::vector<std::string>* recording = nullptr;
    ObjList* part = nullptr;
    std::vector<std::pair<std::string, ObjList*>> switches;
    int ticks = 0;
};
