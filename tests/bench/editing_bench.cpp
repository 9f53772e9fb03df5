// Editing a generated circuit: n two-pin devices in rows, each with two
// wires (one to the next device, one joined onto that wire). Select All,
// Delete Items, Undo, Redo and the purge that makes the delete final; each
// should grow linearly with n.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "editor/delete_items.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

// Times four whole-circuit edits on a generated circuit, using the program's own selection, delete
// and undo calls. Each benchmark runs Setup, then BuildCircuit, then the edit, and FreeCircuit at
// the end. The circuit, selection and undo state are globals, so each round has to return them to
// the same starting point, and that work is kept out of the timing where it is not the thing
// measured. The device count goes to SetComplexityN so that growth can be fitted across the sizes.
constexpr int kColumns = 200, kSpacing = 100;

// Pin slot 0 is filled in beside the two real pins, so PinCount and the table sizes are 3 for a
// two-pin part. Pins 1 and 2 sit at x offsets -20 and +20, and BuildCircuit ends its wires at
// these offsets; change both together.
ObjLib* AddEntry()
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = 2;
    // The last byte is left as calloc zeroed it, so the name stays terminated.
    std::strncpy(e->Name, "Part", kNameSize - 1);
    e->PinCount = 3;
    e->Pins = static_cast<PinRecord*>(std::calloc(3, sizeof(PinRecord)));
    for (int p = 0; p < 3; ++p) {
        e->Pins[p].PinName = DuplicateText("");
        e->Pins[p].Direction = p == 0 ? 'x' : (p == 1 ? 'l' : 'r');
        e->Pins[p].X = p == 1 ? -20 : 20;
    }
    e->PinTableCount = 3;
    e->PinTable = AllocInts(3);
    LinkLibEntryLast(ObjLibHead, e);
    return e;
}

// Fills rows of kColumns devices: device 250 lands in column 50 of row 1, at x = 5100, y = 200.
// Every device adds two wires, so the circuit holds 2n wires.
void BuildCircuit(int n)
{
    InitCircuitLists();
    AllocUndoLists();
    ObjLib* e = AddEntry();
    ObjList* previous = nullptr;
    WireList* tail = WLHead;  // the last wire: appends without walking the list
    for (int i = 0; i < n; ++i) {
        const int x = 100 + (i % kColumns) * kSpacing, y = 100 + (i / kColumns) * kSpacing;
        ObjList* d = NewObject(e, x, y, 0);
        if (previous) {
            // link keeps the connecting wire, because tail moves on to the branch in the next
            // statement and the branch's Join1 must point at link. Within a row the link runs from
            // x - 80 to x - 20, so the branch starting at x - 30 lies on it.
            WireList* link = tail = AddWireAfter(tail, previous, 2, d, 1, {{previous->X + 20, previous->Y}, {x - 20, y}});
            tail = AddWireAfter(tail, nullptr, 0, nullptr, 0, {{x - 30, y}, {x - 30, y + 40}});
            tail->Join1 = link;
        } else {
            // The first device has no predecessor to link to, but still gets two wires, which
            // keeps the count per device even.
            tail = AddWireAfter(tail, nullptr, 0, d, 0, {{x - 40, y}, {x - 20, y}});
            tail = AddWireAfter(tail, nullptr, 0, nullptr, 0, {{x - 40, y}, {x - 40, y + 40}});
        }
        previous = d;
    }
}

void FreeCircuit()
{
    FreeUndoLists();
    FreeCircuitLists();
}

void Setup()
{
    InstallHeadlessSeam();
    InstallHeadlessEditorWindow();
    AutoRefresh = 0;
}

// The circuit is built once and reused. Clearing the selection is untimed, and it makes each round
// select from nothing.
void BM_SelectAll(benchmark::State& state)
{
    Setup();
    BuildCircuit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SelectAllItems();
        state.PauseTiming();
        ClearSelection();
        state.ResumeTiming();
    }
    FreeCircuit();
    state.SetComplexityN(state.range(0));
}

// Only DeleteSelection is timed; selecting beforehand and restoring afterwards happen while the
// clock is paused.
void BM_DeleteItems(benchmark::State& state)
{
    Setup();
    BuildCircuit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SelectAllItems();
        state.ResumeTiming();
        DeleteSelection();
        state.PauseTiming();
        DoUndo();  // back for the next round, then no longer undoable
        SetUndoState(kUndoNone);
        state.ResumeTiming();
    }
    FreeCircuit();
    state.SetComplexityN(state.range(0));
}

// The delete before the loop leaves something to undo. In each round the first DoUndo brings the
// items back and the second deletes them again, so a round ends where it began and its time covers
// one undo plus one redo.
void BM_UndoRedo(benchmark::State& state)
{
    Setup();
    BuildCircuit(static_cast<int>(state.range(0)));
    SelectAllItems();
    DeleteSelection();
    for (auto _ : state) {
        DoUndo();
        DoUndo();
    }
    FreeCircuit();
    state.SetComplexityN(state.range(0));
}

// A purge cannot be undone, so every round needs a newly built and deleted circuit. Building and
// freeing are untimed; only the SetUndoState call that drops the deleted items is measured.
void BM_Purge(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        BuildCircuit(static_cast<int>(state.range(0)));
        SelectAllItems();
        DeleteSelection();
        state.ResumeTiming();
        SetUndoState(kUndoNone);
        state.PauseTiming();
        FreeCircuit();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Complexity() fits the times of the three sizes against the N each run reported, and adds the
// fitted growth to the output.
BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DeleteItems)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UndoRedo)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Purge)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
