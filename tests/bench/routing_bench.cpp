// Routing one wire between opposite corners of generated circuits of n
// devices in rows; the time per route should grow linearly with n (every
// stepper tests its strip against every device).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor/auto_router.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "editor/wire_joins.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

constexpr int kColumns = 200, kSpacing = 100;

void BuildCircuit(int n, int* right, int* bottom)
{
    InitCircuitLists();
    AllocUndoLists();
    ObjLib* e = AddTestLibEntry(2, "Part", 2);
    e->Pins[1].X = -20, e->Pins[2].X = 20, e->Pins[2].Direction = 'r';
    SymbolPrimitive* body = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    body->Kind = kPrimLine, body->Color = 2, body->Count = 2;
    body->Points[0] = {-20, -10};
    body->Points[1] = {20, 10};
    e->Primitives = body;
    for (int i = 0; i < n; ++i) NewObject(e, 100 + (i % kColumns) * kSpacing, 100 + (i / kColumns) * kSpacing, 0);
    *right = 100 + (n < kColumns ? n : kColumns) * kSpacing;
    *bottom = 100 + ((n + kColumns - 1) / kColumns) * kSpacing;
}

void BM_RouteAcrossTheCircuit(benchmark::State& state)
{
    InstallHeadlessSeam();
    InstallHeadlessEditorWindow();
    AutoRouteSimple = 0;
    PinLengthX = PinLengthY = 10;
    int right = 0, bottom = 0;
    BuildCircuit(static_cast<int>(state.range(0)), &right, &bottom);
    for (auto _ : state) {
        // Held const: DoNotOptimize of a modifiable pointer handed it back
        // clobbered under GCC 12 (null or wild), so no wire was freed or a
        // wild one was; of a const value it only reads it.
        WireList* const w = RouteWire(50, 50, right, bottom, 0);
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        if (w) DiscardWire(w);
        state.ResumeTiming();
    }
    FreeUndoLists();
    FreeCircuitLists();
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_RouteAcrossTheCircuit)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
