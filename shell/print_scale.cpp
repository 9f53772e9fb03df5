/*
 * Converts between the user's percentage and PrintScale, its reciprocal times 10000: 50 percent is
 * stored as 200.
 */
#include "shell/print_scale.h"

#include "editor/editor_state.h"
#include "shell/shell_state.h"

namespace {

constexpr double kFullSizeTimesHundred = 10000.0;

}  // namespace

int PrintScalePercent()
{
    // Zero, negative and NaN scales read as 100 percent.
    if (!(PrintScale > 0)) return 100;
    return static_cast<int>(kFullSizeTimesHundred / PrintScale);
}

bool TakePrintScale(int percent, int color, int ledState)
{
    if (percent < kPrintScaleMinPercent || percent > kPrintScaleMaxPercent) return false;
    PrintScale = kFullSizeTimesHundred / percent;
    PrintColor = color ? 1 : 0;
    PrintLedState = ledState;
    return true;
}
