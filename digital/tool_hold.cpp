#include "digital/tool_hold.h"

#include <cstdint>

#include "digital/sim_host.h"

namespace {

struct HeldTool {
    int command;  // 0: the slot is free
    uint32_t since;
};
// Reset and Step, the tools that are held.
HeldTool HeldTools[2] = {};

// The command's own slot, else a free one.
HeldTool* SlotFor(int command)
{
    for (HeldTool& t : HeldTools)
        if (t.command == command) return &t;
    for (HeldTool& t : HeldTools)
        if (t.command == 0) return &t;
    return &HeldTools[0];
}

}  // namespace

void HoldToolPressed(int command)
{
    SimHost.CheckTool(command, 1);
    HeldTool* slot = SlotFor(command);
    slot->command = command;
    slot->since = SimHost.TickCount();
}

bool ToolHeldPressed()
{
    for (const HeldTool& t : HeldTools)
        if (t.command) return true;
    return false;
}

void ReleaseToolsWhenShown()
{
    if (!ToolHeldPressed()) return;
    const uint32_t now = SimHost.TickCount();
    for (HeldTool& t : HeldTools) {
        if (!t.command || TicksSince(t.since, now) < kToolShownMs) continue;
        SimHost.CheckTool(t.command, 0);
        t.command = 0;
    }
}
