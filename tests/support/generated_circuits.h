// Large circuits made in code, for the benchmarks and for the tests that
// hold the numbering and the circuit files to the same circuits. Both add
// to the current lists (InitCircuitLists first).
#pragma once

// A chain of two-pin devices with two wires each (one device to the next,
// one joined onto that wire), a supply at both ends and a switch every
// hundred devices.
void BuildChainCircuit(int devices);
// Resistors on a grid of 100 columns and wires of three points from pin 1
// of one device to pin 2 of another, spread over the whole circuit.
void BuildGridCircuit(int devices, int wires);
