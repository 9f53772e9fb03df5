/*
 * Looks up the tool under the mouse in a fixed table and puts its text in the frame's caption. The
 * topic it leaves in HoverHelpTopic is what ShowContextHelp later prefers to any other.
 */
#include "shell/tool_hints.h"

#include "model/messages.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

struct ToolHintEntry {
    int toolId;
    ToolHint hint;
};

// Searched from the top, so the first row of an id counts.
constexpr ToolHintEntry kToolHints[] = {
    {0, {IDS_PRODUCT_NAME, 0}},
    {IDM_PARTS, {IDS_HINT_PARTS, 0}},
    {IDM_MACRO, {IDS_HINT_MACRO, 78}},
    {IDM_NEW, {IDS_HINT_NEW, 0}},
    {IDM_OPEN, {IDS_HINT_OPEN, 0}},
    {IDM_SAVE, {IDS_HINT_SAVE, 0}},
    {IDM_PRINT_CIRCUIT, {IDS_HINT_PRINT, 0}},
    {IDM_ROTATE_90, {IDS_HINT_ROTATE, 46}},
    {IDM_MIRROR, {IDS_HINT_MIRROR, 47}},
    {IDM_TOOL_ARROW, {IDS_HINT_ARROW, 40}},
    {IDM_TOOL_WIRE, {IDS_HINT_WIRE, 41}},
    {IDM_TOOL_TEXT, {IDS_HINT_TEXT, 42}},
    {IDM_TOOL_DELETE, {IDS_HINT_DELETE, 43}},
    {IDM_TOOL_HELP, {IDS_HINT_HELP, 481}},
    {IDM_TOOL_NAME_ITEM, {IDS_HINT_NAME, 44}},
    {IDM_TOOL_ZOOM, {IDS_HINT_ZOOM, 45}},
    {IDM_TOOL_PROBE, {IDS_HINT_PROBE, 305}},
    {IDM_SIMULATION_MODE, {IDS_HINT_MODE, 301}},
    {IDM_RESET_SIMULATION, {IDS_HINT_RESET, 302}},
    {IDM_STEP_SIMULATION, {IDS_HINT_STEP, 303}},
    {IDM_RUN_SIMULATION, {IDS_HINT_RUN, 304}},
    {IDM_TRACE_ON, {IDS_HINT_TRACE, 306}},
    {IDM_WAVEFORMS, {IDS_HINT_WAVEFORMS, 307}},
    {IDM_FIND_AND_SELECT, {IDS_HINT_FIND, 0}},
};

}  // namespace

// On false the caller's hint is left as it was.
bool FindToolHint(int toolId, ToolHint* hint)
{
    for (const ToolHintEntry& entry : kToolHints)
        if (entry.toolId == toolId) {
            *hint = entry.hint;
            return true;
        }
    return false;
}

void ShowToolHint(int toolId)
{
    // Cleared before the lookup, so a tool without a hint cannot keep the last one's topic: after
    // the wire tool (41), an unknown id leaves 0 and the old caption.
    HoverHelpTopic = 0;
    ToolHint hint{};
    if (!FindToolHint(toolId, &hint)) return;
    SetFrameCaption(hint.textId);
    HoverHelpTopic = hint.helpTopic;
}
