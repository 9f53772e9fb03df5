/*
 * Checks, steps and stores option values held in a copy apart from the simulator's globals.
 * CurrentDigitalOptions fills the copy, SpinDigitalOption and CheckDigitalOptions work from one
 * shared range table, and StoreDigitalOptions writes the copy back. Storing makes no range check
 * of its own, so CheckDigitalOptions must have returned kOptionNone first.
 */
#include "digital/digital_options.h"

#include "digital/digital_state.h"
#include "digital/wave_geometry.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"

namespace {

struct FieldRange {
    DigitalOptionField field;
    long low, high;
    int message;
};

// In the order the fields are checked.
constexpr FieldRange kRanges[] = {
    {kOptionStepSize, 1, 100, IDS_STEP_SIZE_RANGE},
    {kOptionMagnification, 1, 100, IDS_MAGNIFICATION_RANGE},
    {kOptionSpeed, 1, 30, IDS_SPEED_RANGE},
};

// Scroll-bar codes of the arrows.
constexpr int kLineUp = 0, kLineDown = 1;

long ValueOf(const DigitalOptionValues& values, DigitalOptionField field)
{
    switch (field) {
    case kOptionStepSize: return values.stepSize;
    case kOptionMagnification: return values.magnification;
    case kOptionSpeed: return values.speed;
    default: return 0;
    }
}

const FieldRange* RangeOf(DigitalOptionField field)
{
    for (const FieldRange& r : kRanges)
        if (r.field == field) return &r;
    return nullptr;
}

}  // namespace

DigitalOptionValues CurrentDigitalOptions()
{
    return {SimStepSize,           WaveXMagnification,   SimSpeed,
            BreakAndCondition != 0, BreakLevelMode != 0, SimStepUnitCycles != 0};
}

DigitalOptionField CheckDigitalOptions(const DigitalOptionValues& values, char* text, size_t size)
{
    for (const FieldRange& r : kRanges) {
        const long v = ValueOf(values, r.field);
        if (v >= r.low && v <= r.high) continue;
        char format[kMessageTextSize];
        LoadStringText(r.message, format, sizeof format);
        const MessageArg args[] = {MessageArg(r.low), MessageArg(r.high)};
        // The bounds are filled in from the table, so the message follows any change there: a
        // speed of 31 is reported with 1 and 30.
        FormatMessageTextWith(text, size, format, args, 2);
        return r.field;
    }
    // A buffer of size zero has no room even for the terminator.
    if (size) text[0] = '\0';
    return kOptionNone;
}

long SpinDigitalOption(DigitalOptionField field, long value, int code)
{
    const FieldRange* r = RangeOf(field);
    if (!r) return value;
    // A value outside the range goes to the near bound instead of moving by one: for speed, up
    // from 0 gives 1 and down from 45 gives 30.
    if (code == kLineUp && value < r->high) return value < r->low ? r->low : value + 1;
    if (code == kLineDown && value > r->low) return value > r->high ? r->high : value - 1;
    return value;
}

bool StoreDigitalOptions(const DigitalOptionValues& values)
{
    SimStepSize = static_cast<int>(values.stepSize);
    SimSpeed = static_cast<int>(values.speed);
    BreakAndCondition = values.andCondition ? 1 : 0;
    BreakLevelMode = values.levelMode ? 1 : 0;
    SimStepUnitCycles = values.stepInCycles ? 1 : 0;
    // The comparison must come before the assignment below. The other options are already stored
    // here, so false does not mean that nothing was taken.
    if (values.magnification == WaveXMagnification) return false;
    WaveXMagnification = static_cast<int>(values.magnification);
    WaveColumnWidth = WaveColumnWidthFor(WaveXMagnification);
    return true;
}
