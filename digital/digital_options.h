// The digital options the user sets: step size and unit, speed, the
// waveform window's magnification and how breakpoints are tested. The
// dialog reads its fields into DigitalOptionValues and takes the checks,
// the arrows and the storing from here.
#pragma once
#include <cstddef>

struct DigitalOptionValues {
    long stepSize;
    long magnification;
    long speed;
    bool andCondition;
    bool levelMode;
    bool stepInCycles;
};

// Which field a fault belongs to.
enum DigitalOptionField { kOptionNone, kOptionStepSize, kOptionMagnification, kOptionSpeed };

// The values as the simulator has them now.
DigitalOptionValues CurrentDigitalOptions();
// The first field out of range, in the order step size, magnification,
// speed, with its message text; kOptionNone when all fit.
DigitalOptionField CheckDigitalOptions(const DigitalOptionValues& values, char* text, size_t size);
// A spinner arrow on a field: up adds one, down takes one, within the
// field's range; other codes leave the value.
long SpinDigitalOption(DigitalOptionField field, long value, int code);
// Stores checked values; true when the magnification changed (and with it
// the grid-line spacing), so the waveform window must be drawn again.
bool StoreDigitalOptions(const DigitalOptionValues& values);
