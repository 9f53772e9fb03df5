// The hint of a tool under the mouse: the text the frame's caption shows
// and the help topic the Help key then opens.
#pragma once

struct ToolHint {
    int textId;     // string id of the caption text
    int helpTopic;  // 0: none
};

// The hint of a tool id (0: the pointer left every tool, the product name);
// false for an id without one.
bool FindToolHint(int toolId, ToolHint* hint);

// A tool was hovered: HoverHelpTopic is cleared, then a tool with a hint
// shows its text in the caption and takes its topic.
void ShowToolHint(int toolId);
