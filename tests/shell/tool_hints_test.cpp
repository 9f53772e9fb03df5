// The hint of the tool under the mouse: its caption text and help topic,
// the product name when the mouse left the tools, and nothing for an id
// without a hint.
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/tool_hints.h"
#include "tests/support/scripted_seam.h"

namespace {

TEST(ToolHints, TheCaptionAndTheHelpTopicOfTheToolUnderTheMouse)
{
    const struct {
        int tool;
        const char* caption;  // null: no caption is shown
        int topic;
    } cases[] = {
        {IDM_TOOL_ARROW, "Arrow Tool: Use to select, move and edit devices, wires and text", 40},
        {IDM_RUN_SIMULATION, "Run/Stop: Use to run and stop analog and digital simulations", 304},
        {IDM_TOOL_HELP, "Help Tool: Use to get help on the item you click", 481},
        {IDM_NEW, "New: Create a new circuit", 0},
        {0, "FerrousQuill", 0},
        {IDM_SELECT_ALL, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        ScriptedSeam& seam = InstallScriptedSeam();
        HoverHelpTopic = 99;
        ShowToolHint(c.tool);
        EXPECT_EQ(HoverHelpTopic, c.topic);
        const std::vector<SeamCall> captions = seam.CallsOf(SeamCall::kCaption);
        if (!c.caption) {
            EXPECT_TRUE(captions.empty());
            continue;
        }
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0].text, c.caption);
    }
}

}  // namespace
