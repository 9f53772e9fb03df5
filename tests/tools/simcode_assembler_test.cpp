// The SimCode assembler: a mnemonic for every opcode with its operands,
// labels used before and after they are defined, case tables, raw words and
// comments, and the faults it reports by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/simcode_assembler.h"

namespace {

// A failed assembly is recorded with its text and error but does not stop the test; the caller
// still gets whatever words were written and compares those.
std::vector<int32_t> Assemble(const std::string& text)
{
    std::vector<int32_t> words;
    std::string error;
    EXPECT_TRUE(AssembleSimCode(text, &words, &error)) << text << ": " << error;
    return words;
}

// The reverse of Assemble: success is the test failure here, and the message is handed back for
// the caller to compare.
std::string FaultOf(const std::string& text)
{
    std::vector<int32_t> words;
    std::string error;
    EXPECT_FALSE(AssembleSimCode(text, &words, &error)) << text;
    return error;
}

// The number of operands is also the number of words that follow the code in the assembled
// program.
struct Opcode {
    const char* mnemonic;
    int32_t code;
    int operands;
};

// Every instruction of the interpreter, by the number it runs.
const Opcode kOpcodes[] = {
    {"ldnow", 9000, 1}, {"ldbefore", 9001, 1}, {"ldnotnow", 9002, 1}, {"ldpassnow", 9003, 1},
    {"ldwrite", 9004, 1}, {"ldprev", 9005, 1}, {"ldnotwrite", 9006, 1}, {"ldpasswrite", 9007, 1},
    {"store", 9008, 1}, {"pinnow", 9100, 1}, {"pinbefore", 9101, 1}, {"pinbeforeraw", 9102, 1},
    {"rising", 9103, 1}, {"falling", 9104, 1}, {"readbus", 9105, 2}, {"writebus", 9106, 2},
    {"setpins", 9107, 2}, {"holdpins", 9108, 2}, {"holddefault", 9109, 2},
    {"jz", 9200, 1}, {"jnz", 9201, 1}, {"jneg", 9202, 1}, {"jpos", 9203, 1}, {"jnpos", 9204, 1},
    {"jnneg", 9205, 1}, {"jeq", 9206, 1}, {"jne", 9207, 1}, {"jlt", 9208, 1}, {"jgt", 9209, 1},
    {"jle", 9210, 1}, {"jge", 9211, 1}, {"jfalse", 9212, 1}, {"jtrue", 9213, 1}, {"j1", 9214, 1},
    {"jn1", 9215, 1}, {"j2", 9216, 1}, {"jn2", 9217, 1},
    {"add", 9300, 0}, {"sub", 9301, 0}, {"mul", 9302, 0}, {"div", 9303, 0}, {"and", 9304, 0},
    {"or", 9305, 0}, {"inc", 9306, 0}, {"dec", 9307, 0}, {"flip", 9308, 0}, {"clr", 9309, 0},
    {"neg", 9310, 0}, {"abs", 9311, 0}, {"push0", 9312, 0}, {"push1", 9313, 0}, {"push2", 9314, 0},
    {"addlocal", 9315, 1}, {"sublocal", 9316, 1}, {"inclocal", 9317, 1}, {"declocal", 9318, 1},
    {"shr", 9319, 1}, {"shl", 9320, 1}, {"ror", 9321, 1}, {"rol", 9322, 1},
    {"jmp", 9400, 1}, {"end", 9401, 0}, {"ld", 9402, 1}, {"tob", 9403, 0}, {"fromb", 9404, 0},
    {"fromb2", 9405, 0}, {"stlocal", 9406, 1}, {"ldlocal", 9407, 1}, {"stword", 9408, 1},
    {"ldword", 9409, 1}, {"nop", 9410, 0}, {"call", 9411, 1}, {"ret", 9412, 0}, {"draw", 9414, 0},
    {"erase", 9415, 0}, {"tick", 9500, 0}, {"pass", 9501, 0}, {"gethotspot", 9502, 0},
    {"sethotspot", 9503, 0},
};

TEST(SimCodeAssembler, EveryOpcodeWithItsOperands)
{
    for (const Opcode& op : kOpcodes) {
        std::string line = op.mnemonic;
        std::vector<int32_t> expected{op.code};
        for (int k = 0; k < op.operands; ++k) {
            // Operands count up from 3, so a swapped or repeated one shows: "readbus 3 4" must
            // give 9105, 3, 4. Jumps take such plain numbers too, without a label.
            line += " " + std::to_string(k + 3);
            expected.push_back(k + 3);
        }
        EXPECT_EQ(Assemble(line), expected) << line;
        // One operand too many is a fault.
        EXPECT_EQ(FaultOf(line + " 9").rfind("line 1: '" + std::string(op.mnemonic) + "' takes", 0), 0u) << line;
    }
}

TEST(SimCodeAssembler, LabelsCaseTablesWordsAndComments)
{
    const std::string text =
        "; a program\n"
        "start:  pinnow 3      # the clock\n"
        "        jz later\n"
        "        case start later 7\n"
        "later:  word 9401 -1 0x10\n"
        "a: b:   jmp b\n";
    // Labels stand for word positions. pinnow fills words 0 and 1, jz 2 and 3, and the case table
    // 4 to 8: its code, the count 3 and the targets 0, 9 and 7. So "later" is 9, although it is
    // used before it is defined. The three raw words end at 11, which makes both "a" and "b" 12,
    // the position of the jump itself.
    EXPECT_EQ(Assemble(text), (std::vector<int32_t>{9100, 3, 9200, 9, 9413, 3, 0, 9, 7, 9401, -1, 16, 9400, 12}));
    EXPECT_EQ(Assemble(""), std::vector<int32_t>{});
    // Values may use the signed or the unsigned 32-bit range: 4294967295 has the same bits as -1,
    // and INT32_MIN is the lowest value accepted here.
    EXPECT_EQ(Assemble("ld 4294967295\nld -2147483648"), (std::vector<int32_t>{9402, -1, 9402, INT32_MIN}));
}

TEST(SimCodeAssembler, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"ld 1\nfrob 2", "line 2: unknown mnemonic 'frob'"},
        {"jz nowhere", "line 1: label 'nowhere' is not defined"},
        {"x: nop\nx: nop", "line 2: label 'x' is defined twice"},
        {"ld x", "line 1: 'x' is not a number"},
        {"ld 12z", "line 1: '12z' is not a number"},
        {"ld 99999999999", "line 1: '99999999999' is not a number"},
        {"nop\ncase", "line 2: 'case' needs at least one target"},
        {"word", "line 1: 'word' needs at least one value"},
        {"3x: nop", "line 1: '3x' is not a label name"},
        {"readbus 1", "line 1: 'readbus' takes 2 operands"},
    };
    // Messages are compared whole, so a change of wording in the assembler has to be made here as
    // well.
    for (const auto& c : cases) EXPECT_EQ(FaultOf(c.text), c.fault) << c.text;
    // The library builder counts its own lines.
    std::string error;
    EXPECT_FALSE(AssembleSimCode("nop\nfrob", nullptr, &error, 40));
    EXPECT_EQ(error, "line 41: unknown mnemonic 'frob'");
}

}  // namespace
