// The SimCode models of digital parts ("xsimcode") become the ngspice code
// models they name, with the timing the device or the circuit's options
// choose.
#pragma once
#include <string>
#include <vector>

// The circuit-wide choices of ".OPTIONS TPMNTYMX=n LDMNTYMX=n": 1 minimum,
// 2 typical, 3 maximum, 0 none (typical).
struct DigitalTimingOptions {
    int tp = 0;
    int ld = 0;
};

// Reads the options from every ".OPTIONS" line of the deck.
DigitalTimingOptions ReadDigitalTimingOptions(const std::vector<std::string>& lines);

// For a ".model NAME xsimcode(code=d_nand tp=min,typ,max ld=min,typ,max
// [tp=0|2] [ld=0|2])" line: true with the code-model line in out, or with
// problem set when the model names no code model. False for any other line.
bool MapSimCodeModel(const std::string& line, const DigitalTimingOptions& options, std::string* out,
                     std::string* problem);
