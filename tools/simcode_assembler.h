// The SimCode assembler: program text to the words a library entry
// carries. One instruction a line, a mnemonic and its operands:
//
//     ; a comment (or # a comment) runs to the end of the line
//     start:  pinnow 3          ; a label, then an instruction
//             jz start          ; targets are labels or word numbers
//             case one two      ; a case table: its count, then targets
//             word 9401 17      ; raw words, as they are
//
// Numbers are decimal, hexadecimal (0x..) or negative. A label may be used
// before or after the line that defines it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Assembles the text into words; on a fault returns false and sets error
// to "line N: what" (the first fault found), counting the text's first
// line as firstLine.
bool AssembleSimCode(const std::string& text, std::vector<int32_t>* words, std::string* error, int firstLine = 1);
