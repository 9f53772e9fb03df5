// The combinational evaluators, one table of input and output vectors per
// group. Each vector gives every pin of the device in order: its NowRow value
// ('0', '1', 'Z', a digit for a raw value SimCode may leave, '.' for an
// output pin, read as 0) and what the evaluator leaves in WriteRow ('0',
// '1', 'Z', '-' for no write, '?' for not checked).
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "model/records.h"
#include "tests/digital/sim_fixture.h"

namespace {

constexpr unsigned char kUntouched = 7;
constexpr int kFirstNode = 100;

struct Vector {
    int kind;
    const char* in;
    const char* out;
};
void PrintTo(const Vector& v, std::ostream* os) { *os << "kind " << v.kind << " in " << v.in; }

unsigned char ValueOf(char c)
{
    if (c == 'Z') return kNodeFloating;
    if (c == '.') return kNodeLow;
    return static_cast<unsigned char>(c - '0');
}

char CharOf(unsigned char v)
{
    switch (v) {
    case 0: return '0';
    case 1: return '1';
    case 2: return 'Z';
    case kUntouched: return '-';
    default: return '#';
    }
}

class EvaluatorVectorTest : public SimFixture, public ::testing::WithParamInterface<Vector> {
protected:
    std::string Run(const Vector& v)
    {
        const int pins = static_cast<int>(std::strlen(v.in));
        ObjList* d = Add(v.kind, pins);
        CurrentSlot = 5;
        NowRow = SlotMap[CurrentSlot - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        WriteRow = SlotMap[CurrentSlot];
        PrevWriteRow = SlotMap[CurrentSlot - 1];
        for (int p = 1; p <= pins; ++p) {
            d->State[p] = kFirstNode + p;
            NodeStates[NowRow][kFirstNode + p] = ValueOf(v.in[p - 1]);
            NodeStates[WriteRow][kFirstNode + p] = kUntouched;
        }
        EvaluateDevice(d);
        std::string got;
        for (int p = 1; p <= pins; ++p)
            got += v.out[p - 1] == '?' ? '?' : CharOf(NodeStates[WriteRow][kFirstNode + p]);
        return got;
    }
};

TEST_P(EvaluatorVectorTest, WritesTheExpectedOutputs)
{
    const Vector& v = GetParam();
    ASSERT_EQ(std::strlen(v.in), std::strlen(v.out));
    EXPECT_EQ(Run(v), v.out);
}

// Gates: a floating input reads high, values above 2 read high too.
INSTANTIATE_TEST_SUITE_P(Gates, EvaluatorVectorTest, ::testing::Values(
    Vector{0, "11.", "--1"}, Vector{0, "1Z.", "--1"}, Vector{0, "10.", "--0"},
    Vector{1, "00.", "--0"}, Vector{1, "0Z.", "--1"},
    Vector{2, "11.", "--0"}, Vector{2, "01.", "--1"},
    Vector{3, "00.", "--1"}, Vector{3, "Z0.", "--0"},
    Vector{13, "Z.", "-0"}, Vector{13, "0.", "-1"}, Vector{13, "7.", "-0"},
    Vector{14, "111.", "---0"}, Vector{14, "110.", "---1"},
    Vector{15, "1Z1.", "---1"}, Vector{15, "101.", "---0"},
    Vector{16, "10.", "--1"}, Vector{16, "11.", "--0"}, Vector{16, "Z0.", "--1"},
    Vector{50, "1111.", "----0"}, Vector{54, "1101.", "----0"}, Vector{54, "1111.", "----1"},
    Vector{58, "Z.", "-1"}, Vector{58, "0.", "-0"},
    Vector{67, "0000.", "----1"}, Vector{71, "0001.", "----1"}, Vector{71, "0000.", "----0"},
    Vector{82, "000.", "---1"}, Vector{86, "000.", "---0"}, Vector{86, "0Z0.", "---1"},
    Vector{117, "1111111111111.", "-------------0"}, Vector{117, "1111110111111.", "-------------1"}));

// Tri-state drivers: enables compare the raw byte, data passes raw (Z stays
// Z, NOT keeps Z), and a floating enable enables nothing.
INSTANTIATE_TEST_SUITE_P(TristateDrivers, EvaluatorVectorTest, ::testing::Values(
    Vector{48, "01Z1....0", "----01Z1-"}, Vector{48, "01Z1....Z", "---------"},
    Vector{48, "01Z1....1", "---------"}, Vector{48, "349Z....0", "----01ZZ-"},
    Vector{62, "01Z01100........0Z", "--------10Z1------"},
    Vector{63, "01Z01Z00........01", "--------01Z01Z00--"},
    Vector{63, "01Z01Z00........Z0", "------------------"},
    Vector{143, "01100001........10", "------------0001--"},
    Vector{64, "01Z0000011110000" "00", "11110000" "--------" "--"},
    Vector{64, "01Z0000011110000" "01", "--------" "01Z00000" "--"},
    Vector{64, "01Z0000011110000" "Z0", "--------" "--------" "--"},
    Vector{115, "0Z11Z000....", "--------Z--0"},
    Vector{116, "1Z11Z000....", "--------Z1--"},
    Vector{141, "001Z10....", "------1000"}, Vector{141, "1....11Z00", "-0011-----"},
    Vector{142, "001Z10....", "------0111"}, Vector{142, "1....11Z00", "-1100-----"}));

// Decoders: active-low outputs, all high while disabled.
INSTANTIATE_TEST_SUITE_P(Decoders, EvaluatorVectorTest, ::testing::Values(
    Vector{19, "001100........", "------11111101"}, Vector{19, "000100........", "------11111110"},
    Vector{19, "100100........", "------11101111"}, Vector{19, "001000........", "------11111111"},
    Vector{19, "00110Z........", "------11111111"}, Vector{19, "00100Z"  "........", "------11111111"},
    Vector{95, "000001................", "------1111111111111101"},
    Vector{95, "100001................", "------1111111111111111"},
    Vector{101, "0001..........", "----1111111101"}, Vector{101, "1001..........", "----0111111111"},
    Vector{101, "1100..........", "----1111111111"}, Vector{101, "1111..........", "----1111111111"},
    Vector{118, "100011........", "------10111111"}, Vector{118, "001110........", "------11110111"},
    Vector{120, "101100........", "------01110111"}, Vector{120, "001101........", "------11111111"}));

// Multiplexers: the strobe is active low; tri-state kinds leave a strobed
// output to the preset.
INSTANTIATE_TEST_SUITE_P(Multiplexers, EvaluatorVectorTest, ::testing::Values(
    Vector{20, "100000000111..", "------------10"}, Vector{20, "100000001111..", "------------01"},
    Vector{20, "00000001" "0000..", "------------10"},
    Vector{144, "000000010000..", "------------01"}, Vector{144, "000000010001..", "--------------"},
    Vector{77, "0000000Z00000.", "-------------Z"}, Vector{77, "0000000Z00001.", "-------------0"},
    Vector{77, "0000000Z00010.", "--------------"},
    Vector{119, "0100101" "00001..", "------------10"},
    Vector{145, "0100101" "00001..", "------------1-"},
    Vector{156, "0100101" "00001..", "------------01"},
    Vector{157, "0100101" "00001..", "------------0-"},
    Vector{122, "1101001010....", "----------1100"}, Vector{122, "0101001010....", "----------0011"},
    Vector{122, "1101001011....", "----------0000"},
    Vector{123, "1101001010....", "----------0011"}, Vector{123, "1101001011....", "----------1111"},
    Vector{147, "1101001011....", "--------------"}, Vector{147, "1101001010....", "----------1100"},
    Vector{148, "1101001011....", "--------------"}, Vector{148, "0101001010....", "----------1100"}));

// Adder, comparator, parity and priority encoder (operands MSB first).
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluatorVectorTest, ::testing::Values(
    Vector{105, "010101101.....", "---------11000"}, Vector{105, "111100010.....", "---------00001"},
    Vector{152, "000000001.....", "---------00010"},
    Vector{106, "00010010000...", "-----------100"}, Vector{106, "00110011000...", "-----------101"},
    Vector{106, "00110011010...", "-----------010"}, Vector{106, "00110011101...", "-----------000"},
    Vector{106, "00110011100...", "-----------100"}, Vector{106, "00110011001...", "-----------001"},
    Vector{106, "10000111000...", "-----------001"},
    Vector{151, "110000001..", "---------01"}, Vector{151, "Z00000000..", "---------01"},
    Vector{151, "000000000..", "---------10"},
    Vector{133, "111111111.....", "---------11000"}, Vector{133, "111111101.....", "---------11001"},
    Vector{133, "101111111.....", "---------10000"}));

// The ALU: S3..S0, A3..A0, B3..B0, Cn, M, then carry out, A=B, G, P,
// F3..F0.
INSTANTIATE_TEST_SUITE_P(Alu, EvaluatorVectorTest, ::testing::Values(
    // A plus B: 5 + 6 = 11, no carry.
    Vector{132, "1001" "0101" "0110" "1" "0" "........", "--------------" "1001" "1011"},
    // 15 + 1 = 0 with a carry out and a generate.
    Vector{132, "1001" "1111" "0001" "1" "0" "........", "--------------" "0011" "0000"},
    // 5 + 6 plus the carry in = 12.
    Vector{132, "1001" "0101" "0110" "0" "0" "........", "--------------" "10??" "1100"},
    // A minus B minus 1 of equal operands: all ones, A=B high.
    Vector{132, "0110" "1001" "1001" "1" "0" "........", "--------------" "?1??" "1111"},
    // Logic: A XOR B and NOT A.
    Vector{132, "0110" "0101" "0110" "1" "1" "........", "--------------" "?0??" "0011"},
    Vector{132, "0000" "0101" "0000" "1" "1" "........", "--------------" "?0??" "1010"}));

// The seven-segment decoders: value (MSB first), lamp test, ripple blanking
// in, segments g..a, blanking in / ripple blanking out (low while a zero is
// ripple-blanked, released floating otherwise). Kinds 187 and 189
// drive lit segments low and leave dark ones to the preset; 188 and 190
// drive both; 189 and 190 give 6 and 9 their tails.
INSTANTIATE_TEST_SUITE_P(SevenSegment, EvaluatorVectorTest, ::testing::Values(
    Vector{187, "000111.......1", "----------00-Z"}, Vector{188, "000111.......1", "------0000110Z"},
    Vector{187, "000111.......0", "-------------Z"}, Vector{188, "000111.......0", "------0000000Z"},
    Vector{187, "000101.......1", "------0000000Z"}, Vector{188, "000101.......1", "------1111111Z"},
    Vector{187, "000010.......1", "-------------0"}, Vector{188, "000010.......1", "------00000000"},
    Vector{187, "000011.......1", "-------000000Z"},
    Vector{188, "011011.......1", "------1111100Z"}, Vector{190, "011011.......1", "------1111101Z"},
    Vector{188, "100111.......1", "------1100111Z"}, Vector{190, "100111.......1", "------1101111Z"},
    Vector{189, "011011.......1", "------00000-0Z"}, Vector{188, "111111.......1", "------0000000Z"}));

}  // namespace
