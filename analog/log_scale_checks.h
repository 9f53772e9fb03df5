// Whether the data of a plot can be drawn on logarithmic axes: the scale
// vector and the traced vectors must be above zero at every point.
#pragma once

struct PlotWindow;

// Without a name 2 when any point of the plot's scale vector (its real
// part when complex) is zero, negative or not a number; with a name 4 when
// any point of the plot's vector of that name is; else 0.
int CheckVectorLogScale(const PlotWindow& record, const char* name);
// Sets the slot's bits of the axes that cannot be logarithmic: "x cannot"
// (displayFlags 0x8) when the scale vector has a point at or below zero,
// "y cannot" (0x10) when the newest trace that reports one does, or when
// the window has no traces; each cleared otherwise.
void UpdateLogScaleFlags(int slot);
