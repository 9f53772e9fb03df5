/*
 * Control of the digital waveform window through WaveUi, whose default entries report no window
 * and do nothing, so the commands can run before the table is filled.
 */
#include "shell/waveforms_command.h"

#include "digital/trace_buffers.h"
#include "model/circuit_settings.h"
#include "model/records.h"
#include "shell/command_handlers.h"

namespace {

bool NoWindow() { return false; }
void NoAction() {}

}  // namespace

WaveWindowSeam WaveUi = {NoWindow, NoWindow, NoAction, NoAction, NoAction};

// Closed: open it; open under another child: bring it up; on top: close it.
void DigitalWaveformsCommand(UiHandle)
{
    if (!WaveUi.Exists()) WaveUi.Open();
    else if (!WaveUi.OnTop()) WaveUi.Raise();
    else WaveUi.Close();
}

void WaveWindowItemCommand(UiHandle, int) { WaveUi.Raise(); }

void WaveWindowAfterRead()
{
    FreeTraceBuffers();
    BuildTraceBuffers();
    const bool wanted = WaveWindowOpen != 0;
    if (wanted && !WaveUi.Exists()) {
        // Cleared before Open: with the default table, which opens nothing, the flag ends at 0.
        WaveWindowOpen = 0;
        WaveUi.Open();
    } else if (!wanted && WaveUi.Exists()) {
        WaveUi.Close();
    }
}
