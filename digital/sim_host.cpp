/*
 * Holds the table through which the simulator reaches its surroundings, filled at first with a
 * working clock, a thread yield and functions that do nothing or answer 0.
 */
#include "digital/sim_host.h"

#include <chrono>
#include <thread>

namespace {

uint32_t MonotonicTickCount()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
void NoBeep(unsigned) {}
void YieldThread() { std::this_thread::yield(); }
void NoCheckTool(int, int) {}
void NoUpdateMenus() {}
void NoDrawAllWires(int) {}
void NoRedrawNodeWires(int, int) {}
void NoDrawObject(ObjList*, int) {}
int NotOnHotSpot(ObjList*) { return 0; }
void NoInvalidateWaveWindow() {}
int NoProbeTool() { return 0; }
int NoPointer(int*, int*) { return 0; }
void NoProbeCursor(int) {}
void NoWaveScroll(int) {}

// The entries go by position, in the order of the struct. Several share a signature, so two
// swapped ones would still compile.
constexpr SimHostTable kDefaultSimHost = {
    MonotonicTickCount, NoBeep,         YieldThread,  NoCheckTool,
    NoUpdateMenus,      NoDrawAllWires, NoRedrawNodeWires,
    NoDrawObject,       NotOnHotSpot,   NoInvalidateWaveWindow, NoProbeTool,
    NoPointer,          NoProbeCursor,  NoWaveScroll};

}  // namespace

// Initialised from a constant, so it is usable even before main starts.
SimHostTable SimHost = kDefaultSimHost;

void InstallDefaultSimHost() { SimHost = kDefaultSimHost; }
