// The reader of the raw result file (".RAW") that the analog simulator
// writes: text or binary values, real or complex plots, several plots in one
// file. Messages go to RawLog, which the caller opens.
#pragma once
#include <cstdio>

#include "analog/result_records.h"
#include "model/messages.h"
#include "model/ui_seam.h"

// Plots beyond this count of points are resampled down to it.
constexpr int kMaxRawPoints = 0x7FFFFFF;

// Reads the file; returns its plots, the last plot of the file first, or null
// after an error (its message is in RawLog) or when the file cannot be
// opened. groundNode names the all-zero vector added to every plot, so a
// trace probed on the ground net always finds one.
ResultPlot* ReadRawFile(UiHandle owner, const char* path, int groundNode);

// Creates the reader's log at path (an old one is emptied) and makes it
// RawLog; false when it cannot be created.
bool OpenRawLog(const char* path);
// Closes RawLog; nothing when it is not open.
void CloseRawLog();

// Writes message id with its argument to RawLog as "title: body\n".
void LogRawMessage(int id, const MessageArg& argument);

// Writes message id with its argument ("Binary Data" in binary mode) to
// RawLog as "title: body\n", closes the file (a file layer slot, or -1 for
// none), frees the token and every plot of the list. Always returns null,
// for the reader to return.
ResultPlot* RawReadError(ResultPlot* plots, char* token, int id, const char* argument, int stream,
                         int binary);
