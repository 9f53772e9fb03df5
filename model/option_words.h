// The two 32-bit option words that carry the display and simulation
// switches of a circuit.
#pragma once
#include <cstdint>

// Builds word 1 from the switches and stores word 2 through the argument.
uint32_t PackOptionFlags(uint32_t* word2);
// Sets the switches from the two words; leaves WaveWindowOpen alone, which
// the circuit reader handles itself.
void UnpackOptionFlags(uint32_t word1, uint32_t word2);
