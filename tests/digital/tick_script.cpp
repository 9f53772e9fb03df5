/*
 * Builds a small circuit around one library part and plays a text script against it, turning
 * tokens into switch levels, ticks and checks. Place must come first: it sets the part that pin
 * lookup, wiring and Run work on, and empties the list of named switches that script tokens are
 * resolved through. Run gathers mismatches as text instead of stopping, so one pass reports every
 * failing token. RunTable plays each row twice, once with each tick function, and compares the
 * snapshots taken after every tick.
 */
#include "tests/digital/tick_script.h"

#include <cstdlib>
#include <sstream>

#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "model/records.h"
#include "tests/digital/chain_tick.h"

namespace {

int Beeps = 0;
void CountBeep(unsigned) { ++Beeps; }

// Null and all-blank names both give "". Otherwise the cut runs from the first to the last
// non-blank, so " Q1 " becomes "Q1" and inner blanks stay.
std::string Trimmed(const char* name)
{
    std::string s = name ? name : "";
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// getline yields no part after a trailing separator: "A,B," gives two parts, while "A,,B" gives
// three with an empty middle one.
std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

// States above 2 show as '#', so they can't match an expected 0, 1 or Z.
char Shown(int value) { return value == 0 ? '0' : value == 1 ? '1' : value == 2 ? 'Z' : '#'; }

int Level(char c) { return c == '1' ? 1 : c == '0' ? 0 : 2; }

}  // namespace

void TickScript::SetUp()
{
    SimFixture::SetUp();
    Beeps = 0;
    SimHost.MessageBeep = CountBeep;
}

ObjList* TickScript::Place(const char* entry)
{
    FreshCircuit();
    // The old entries point to switches of the previous circuit, and lookup takes the first match,
    // so a stale entry would hide a new switch of the same name.
    switches.clear();
    ObjLib* e = Shipped(entry);
    part = e ? AddFrom(e) : nullptr;
    return part;
}

// Index 0 is skipped, which leaves 0 free to mean "none". For "Q#2" the name is cut to "Q" and the
// count starts at 2, dropping only on a name match, so the second Q is returned. A '#' in first
// place belongs to the name itself.
int TickScript::PinOf(const std::string& label) const
{
    if (!part || !part->Lib) return 0;
    std::string name = label;
    int occurrence = 1;
    const size_t hash = label.find('#');
    if (hash != std::string::npos && hash > 0) {
        name = label.substr(0, hash);
        occurrence = std::atoi(label.c_str() + hash + 1);
    }
    const ObjLib* e = part->Lib;
    for (int p = 1; p < e->PinCount; ++p)
        if (Trimmed(e->Pins[p].PinName) == name && --occurrence == 0) return p;
    return 0;
}

ObjList* TickScript::SwitchOn(const char* name, ObjList* device, int pin)
{
    ObjList* s = AddFrom(Shipped("Logic Switch"));
    if (!s) return nullptr;
    // Starts floating, the same value that Level gives for Z, until a script sets it.
    s->State[10] = 2;
    Connect(s, 1, device, pin);
    switches.emplace_back(name, s);
    return s;
}

ObjList* TickScript::Switch(const char* pin, const char* name)
{
    const int p = PinOf(pin);
    EXPECT_NE(p, 0) << "no pin " << pin;
    return p ? SwitchOn(name ? name : pin, part, p) : nullptr;
}

void TickScript::Switches(const char* pins)
{
    std::istringstream in(pins);
    for (std::string name; in >> name;) Switch(name.c_str());
}

// Unlike a switch, the pulser isn't entered in the switch list, so script tokens can't set it.
ObjList* TickScript::Pulser(const char* pin, int low, int high)
{
    ObjList* p = AddFrom(Shipped("Pulser"));
    if (!p) return nullptr;
    p->State[7] = low;
    p->State[8] = high;
    Connect(p, 3, part, PinOf(pin));
    return p;
}

void TickScript::Link(const char* from, const char* to) { Connect(part, PinOf(from), part, PinOf(to)); }

std::string TickScript::Run(const std::string& script)
{
    std::string failures;
    if (!part) return "no part";
    ResetSimulation();
    ticks = 0;
    Beeps = 0;
    auto fail = [&](const std::string& token, const std::string& what) {
        failures += "tick " + std::to_string(ticks) + ", " + token + ": " + what + "\n";
    };
    auto switchOf = [&](const std::string& name) -> ObjList* {
        for (auto& s : switches)
            if (s.first == name) return s.second;
        return nullptr;
    };
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i, ++ticks) {
            step();
            if (recording) recording->push_back(TickSnapshot());
        }
    };
    // Only writes the switch's word and runs no tick, so several settings in a row all take effect
    // in the same next tick.
    auto setLevel = [&](const std::string& token, const std::string& name, char value) {
        ObjList* s = switchOf(name);
        if (!s) return fail(token, "no switch " + name);
        s->State[10] = Level(value);
    };
    std::istringstream in(script);
    for (std::string t; in >> t;) {
        const size_t eq = t.find('='), query = t.find('?');
        // Tested first because these tokens also contain '=' or '?' and would otherwise be taken
        // for switch or pin names.
        if (t[0] == '@' || t[0] == '#') {
            const size_t op = eq != std::string::npos ? eq : query;
            if (op == std::string::npos) {
                fail(t, "no = or ?");
                continue;
            }
            const int index = std::atoi(t.c_str() + 1);
            // Base 0 accepts prefixes: 0x1F is 31, and a leading zero means octal, so 010 is 8.
            const int value = static_cast<int>(std::strtol(t.c_str() + op + 1, nullptr, 0));
            const bool word = t[0] == '@';
            // The limit is what the part actually holds, so a script can't read or write past its
            // words or bytes.
            if (index < 0 || (word ? index >= HeldStateWords(part) : index >= HeldDataBytes(part))) {
                fail(t, "outside the part");
                continue;
            }
            if (t[op] == '=') {
                if (word) part->State[index] = value;
                else part->DataBytes[index] = static_cast<unsigned char>(value);
                continue;
            }
            const int found = word ? part->State[index] : part->DataBytes[index];
            if (found != value) fail(t, "found " + std::to_string(found));
        } else if (t.rfind("beeps?", 0) == 0) {
            if (Beeps != std::atoi(t.c_str() + 6)) fail(t, "found " + std::to_string(Beeps));
        } else if (eq != std::string::npos) {
            const std::vector<std::string> names = Split(t.substr(0, eq), ',');
            const std::string values = t.substr(eq + 1);
            // Checked before anything is set: "A,B=1" fails and leaves both switches alone.
            if (values.size() != names.size()) {
                fail(t, "a value for each name");
                continue;
            }
            for (size_t i = 0; i < names.size(); ++i) setLevel(t, names[i], values[i]);
        } else if (query != std::string::npos) {
            const std::vector<std::string> names = Split(t.substr(0, query), ',');
            const std::string want = t.substr(query + 1);
            std::string got;
            for (const std::string& name : names) {
                const int pin = PinOf(name);
                // An unknown pin adds '-', which keeps the later digits aligned with their names
                // and makes the check fail.
                got += pin ? Shown(Now(part, pin)) : '-';
            }
            if (got != want) fail(t, "found " + got);
        } else if (t[0] == '+') {
            tick(std::atoi(t.c_str() + 1));
        } else if ((t[0] == '^' || t[0] == 'v') && t.size() > 1 && switchOf(t.substr(1))) {
            // The pulse takes two ticks and ends on the opposite level, ready for the next one. It
            // doesn't set the level beforehand: a rising edge needs an exact 0 before the 1, and a
            // new switch floats, so a script gives NAME=0 before the first ^NAME.
            const bool rising = t[0] == '^';
            setLevel(t, t.substr(1), rising ? '1' : '0');
            tick(1);
            setLevel(t, t.substr(1), rising ? '0' : '1');
            tick(1);
        } else {
            fail(t, "unknown token");
        }
    }
    return failures;
}

std::string TickScript::RunCase(const PartCase& row)
{
    if (!Place(row.entry)) return "no entry";
    Switches(row.switches);
    if (row.pulsed) Pulser(row.pulsed, row.low, row.high);
    std::istringstream links(row.links);
    for (std::string link; links >> link;) {
        const size_t to = link.find('>');
        Link(link.substr(0, to).c_str(), link.substr(to + 1).c_str());
    }
    return Run(row.script);
}

void TickScript::RunTable(const PartCase* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << rows[i].entry << " row " << i);
        // Ticked from the tick lists, then along the device chain: every
        // tick must leave the same nodes and words behind.
        std::vector<std::string> listed, chained;
        recording = &listed;
        // A reset leaves the wheel where it stands and node 0 (the open
        // pins) as it is: both ways start from the same slot and rows.
        CurrentSlot = 1;
        ClearNodeStates();
        // Reseeded before each pass so that both draw the same random sequence.
        std::srand(7);
        EXPECT_EQ(RunCase(rows[i]), "");
        recording = &chained;
        step = ChainTick;
        CurrentSlot = 1;
        ClearNodeStates();
        std::srand(7);
        // The result is dropped because the snapshot comparison below judges this pass.
        RunCase(rows[i]);
        // Both members outlive the row: later runs need the normal tick, and the recorded vectors
        // end with this iteration.
        step = SimulationStep;
        recording = nullptr;
        size_t first = 0;
        while (first < listed.size() && first < chained.size() && listed[first] == chained[first]) ++first;
        // Both sizes must be reached, so a pass that stops early also fails, even when its ticks
        // all agree.
        EXPECT_TRUE(first == listed.size() && first == chained.size()) << "the two ways part at tick " << first;
    }
}
