// Where the designation symbols of a trace sit on its curve: four of them
// along the plot, each trace's shifted by its symbol number so that the
// symbols of different traces stand apart.
#pragma once

#include "model/circuit_settings.h"
#include "model/geometry.h"

constexpr int kSymbolsPerTrace = 4;

// The places of the trace's symbols (1 to 8) on its curve in pixels, for
// the plot rectangle and the plot font's character width: at most four
// into places, the number placed returned. A symbol goes at
// left + symbol x charWidth + charWidth / 2 + k x (width / 4), pulled back
// to right - charWidth / 2 at or past the right edge, with the curve's y
// interpolated there and rounded down the screen; a place the curve does
// not reach, or whose y lies outside the plot, gets no symbol.
int TraceSymbolPlaces(const Rect32& plot, int charWidth, int symbol, const PlotPoint* points, int count,
                      PlotPoint places[kSymbolsPerTrace]);
