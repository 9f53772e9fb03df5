// The devices each phase of a tick acts on, in device-list order, and a
// compact evaluation array: built when the simulation is reset and again
// whenever the device list or a pin's node has changed since, so that a
// tick walks short arrays instead of the whole device chain once a phase.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

struct ObjList;

// How an evaluation record is evaluated: the plain gates from the nodes the
// record carries, every other device by its kind's evaluator.
enum TickEvalOp : uint8_t {
    kTickEvalDevice,  // EvaluateDevice on the device record
    kTickEvalAll,     // output high when every input reads non-zero
    kTickEvalAny,     // output high when some input reads non-zero
    kTickEvalOdd,     // output high when the two inputs differ
};

constexpr int kTickEvalMaxInputs = 4;

// One device of the evaluation: 32 bytes (28 with 32-bit pointers), so the
// array streams through the cache. A gate's record holds its nodes, nodes[0]
// the output and nodes[1..inputs] the inputs; another device's record holds
// where its state words were when the lists were built, only for fetching
// them into the cache ahead of the evaluator (never read through).
struct TickEval {
    uint8_t op;
    uint8_t inputs;
    uint8_t delay;   // the device's delay as DeviceDelay gives it
    uint8_t invert;  // 1 inverts the gate's output
    int32_t nodes[kTickEvalMaxInputs + 1];
    ObjList* device;
};
static_assert(sizeof(TickEval) <= 32, "an evaluation record fits 32 bytes");

// The state-word address a device's record keeps in nodes[1] and nodes[2],
// which start on an 8-byte boundary.
inline void SetStateHint(TickEval* e, const void* state) { std::memcpy(&e->nodes[1], &state, sizeof state); }
inline const void* StateHint(const TickEval& e)
{
    const void* state;
    std::memcpy(&state, &e.nodes[1], sizeof state);
    return state;
}

struct TickLists {
    std::vector<ObjList*> presets;
    std::vector<ObjList*> contactTimers;
    std::vector<ObjList*> sources;
    std::vector<TickEval> evaluation;
};

// Builds the lists from the device list now.
void BuildTickLists();
// The lists, built again first when the device list or a pin node changed
// since they were built; with nothing changed no memory is taken.
const TickLists& CurrentTickLists();
