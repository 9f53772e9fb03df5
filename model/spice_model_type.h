// The SPICE .MODEL type keyword of a designator letter.
#pragma once
#include "model/geometry.h"

// Returns the keyword, or null for a letter without one (C and R only with
// includePassives). The rectangle's right edge moves left 7 units for each
// character the keyword is shorter than seven; a null rectangle is allowed.
const char* SpiceModelType(char letter, Rect32* rect, int includePassives);
