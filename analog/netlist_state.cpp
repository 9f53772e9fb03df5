/*
 * Builds the current netlist line up to a fixed cap and writes text to the file until a first
 * error, which is then kept.
 */
#include "analog/netlist_state.h"

#include <cstring>

#include "model/file_layer.h"

void AppendLine(NetlistState& state, const char* text)
{
    // The line must not be above the cap here, because the unsigned difference would wrap.
    const size_t room = kNetlistLineCap - state.line.size();
    const size_t length = std::strlen(text);
    state.line.append(text, length < room ? length : room);
}

void AppendLine(NetlistState& state, char c)
{
    if (state.line.size() < kNetlistLineCap) state.line.push_back(c);
}

void WriteNetlistText(NetlistState& state, const char* text)
{
    if (state.fileError || state.file < 0) return;
    state.fileError = FileWrite(state.file, std::strlen(text), text);
}
