// The analog simulation's slots of the model's notice table.
#pragma once

// Puts the analog functions into their slots of ModelNotices: the deletion
// of stale result files and the return of the plot windows after a read.
void InstallAnalogNotices();

// After a circuit was read: a new circuit lets the old plot windows and the
// run in progress go; when the circuit's results on disk are usable, the
// saved plot settings wait to be restored and the frame is asked to show
// the results (IDM_WAVEFORMS).
void TakeResultsAfterRead(bool merged);
