// The print options that Print Setup asks for after the printer: the scale
// as a percentage of full size, colour or black and white, and how LEDs and
// lamps print.
#pragma once

constexpr int kPrintScaleMinPercent = 10;
constexpr int kPrintScaleMaxPercent = 2000;

// The scale shown to the user: 10000 / PrintScale, truncated.
int PrintScalePercent();
// Takes the answers of the dialog: false, changing nothing, when the
// percentage lies outside 10 to 2000; else PrintScale = 10000 / percent,
// PrintColor and PrintLedState.
bool TakePrintScale(int percent, int color, int ledState);
