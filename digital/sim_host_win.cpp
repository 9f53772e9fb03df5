// The simulator's clock and beep on Windows.
#include <windows.h>

#include "digital/sim_host.h"

namespace {
uint32_t WinTickCount() { return GetTickCount(); }
void WinMessageBeep(unsigned type) { ::MessageBeep(type); }
void WinYield() { Sleep(0); }
}  // namespace

void InstallWin32SimHost()
{
    SimHost.TickCount = WinTickCount;
    SimHost.MessageBeep = WinMessageBeep;
    SimHost.Yield = WinYield;
}
