// The tick as it was made before the tick lists: every phase walks the
// whole device chain. Tests tick a circuit both ways and compare what each
// tick leaves behind.
#pragma once
#include <string>

// One tick of the preset, contact timers, sources and evaluation over the
// device chain, then the wheel's advance (no trace, break or display work).
void ChainTick();
// Every wheel row of the numbered nodes and every state word and data byte
// of every device, in list order, as text that compares whole.
std::string TickSnapshot();
