// The Value Window's one large reading: the first trace's DC value, or
// with the meter mode of the analyses and a transient window its DC
// average or AC RMS over the transient, with the Ref it is taken against
// and the caption that names the kind of reading.
#pragma once
#include <string>

struct ValueWindowReading {
    int slot = -1;        // the Value Window's slot, -1 when there is none
    std::string caption;  // "DC ", "DC AVG " or "AC RMS " and the old caption from its "("
    bool shown = false;   // a trace whose vector the data has
    std::string value;    // the number and the vector's unit
    std::string ref;      // "Ref=" and the Ref's name, "Ground" or "(Not Used)"
};

// The reading of the Value Window whose caption is now oldCaption.
ValueWindowReading ReadValueWindow(const char* oldCaption);
