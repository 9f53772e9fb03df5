// Loading the results of an analog run into the plot windows.
#pragma once
#include "model/ui_seam.h"

// Reads the circuit's ".RAW" file, shows the reader's log (owned by owner;
// a null owner writes it without showing it), drops the plots without data,
// makes the "Value Window" plot of an operating point, and opens one plot
// window for each of the first six plots. Returns 1 when a plot window
// shows results, else 0; a raw file that gave nothing is deleted.
int LoadAnalogResults(UiHandle owner);
