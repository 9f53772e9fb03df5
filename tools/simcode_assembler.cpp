/*
 * Turns program text into a list of 32-bit words in one pass over the lines, followed by a pass
 * that fills in label addresses. Each row is split into words, its leading labels are recorded at
 * the current output position, and the rest appends an opcode and its operands. A label used as a
 * target leaves a zero and a fixup, so it may be defined further down. The first failure stops the
 * work, and the caller's output is written only on success.
 */
#include "tools/simcode_assembler.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "model/simcode_opcodes.h"

namespace {

// The place is kept as an index because the word list reallocates as it grows.
struct Fixup {
    size_t at;          // the word to fill
    std::string label;  // with this label's address
    int line;
};

std::vector<std::string> Words(const std::string& line)
{
    std::string text = line;
    const size_t comment = text.find_first_of(";#");
    if (comment != std::string::npos) text.erase(comment);
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Base 0 lets the prefix choose the radix, so 0x10 is 16 and 010 is 8. The whole text must be used
// up, so "12x" fails.
bool ParseNumber(const std::string& text, int32_t* out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    // The range spans both signed and unsigned 32-bit values; those above INT32_MAX wrap, so
    // 0xFFFFFFFF is stored as -1.
    if (errno || !end || *end || v < INT32_MIN || v > UINT32_MAX) return false;
    *out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

// A digit cannot come first, so no label can be mistaken for a number in Operand.
bool IsLabelName(const std::string& name)
{
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    return true;
}

const simcode::OpcodeInfo* FindMnemonic(const std::string& name)
{
    for (const simcode::OpcodeInfo& info : simcode::kOpcodes)
        if (name == info.mnemonic) return &info;
    return nullptr;
}

class Assembler {
public:
    std::vector<int32_t> words;
    std::string error;

    bool Line(const std::string& text, int line)
    {
        std::vector<std::string> w = Words(text);
        // Several labels may share a row, and a row with labels alone names the next word emitted.
        while (!w.empty() && w[0].size() > 1 && w[0].back() == ':') {
            const std::string name = w[0].substr(0, w[0].size() - 1);
            if (!IsLabelName(name)) return Fail(line, "'" + name + "' is not a label name");
            if (!labels.emplace(name, static_cast<int32_t>(words.size())).second)
                return Fail(line, "label '" + name + "' is defined twice");
            w.erase(w.begin());
        }
        if (w.empty()) return true;
        if (w[0] == "word") {
            if (w.size() < 2) return Fail(line, "'word' needs at least one value");
            for (size_t i = 1; i < w.size(); ++i)
                if (!Operand(w[i], simcode::kValueOperand, line)) return false;
            return true;
        }
        const simcode::OpcodeInfo* info = FindMnemonic(w[0]);
        if (!info) return Fail(line, "unknown mnemonic '" + w[0] + "'");
        words.push_back(info->code);
        if (info->code == simcode::kCase) {
            if (w.size() < 2) return Fail(line, "'case' needs at least one target");
            // The count goes before the targets: "case one two" gives the opcode, 2, then two
            // addresses.
            words.push_back(static_cast<int32_t>(w.size() - 1));
            for (size_t i = 1; i < w.size(); ++i)
                if (!Operand(w[i], simcode::kTargetOperand, line)) return false;
            return true;
        }
        // One character per operand gives its kind, so the string's length is the operand count.
        const std::string kinds = info->operands;
        if (w.size() - 1 != kinds.size())
            return Fail(line, "'" + w[0] + "' takes " + std::to_string(kinds.size()) + " operand" +
                                  (kinds.size() == 1 ? "" : "s"));
        for (size_t i = 0; i < kinds.size(); ++i)
            if (!Operand(w[i + 1], kinds[i], line)) return false;
        return true;
    }

    // Must run after the last Line call, when all labels are known.
    bool Finish()
    {
        for (const Fixup& f : fixups) {
            const auto found = labels.find(f.label);
            if (found == labels.end()) return Fail(f.line, "label '" + f.label + "' is not defined");
            words[f.at] = found->second;
        }
        return true;
    }

private:
    std::map<std::string, int32_t> labels;
    std::vector<Fixup> fixups;

    bool Fail(int line, const std::string& what)
    {
        // Keeps the earliest message; the false result lets callers return it directly.
        if (error.empty()) error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    bool Operand(const std::string& text, char kind, int line)
    {
        int32_t value = 0;
        if (ParseNumber(text, &value)) {
            words.push_back(value);
            return true;
        }
        if (kind == simcode::kTargetOperand && IsLabelName(text)) {
            // The index is taken before the push, so it points at the placeholder zero.
            fixups.push_back({words.size(), text, line});
            words.push_back(0);
            return true;
        }
        return Fail(line, "'" + text + "' is not " + (kind == simcode::kTargetOperand ? "a number or label" : "a number"));
    }
};

}  // namespace

bool AssembleSimCode(const std::string& text, std::vector<int32_t>* words, std::string* error, int firstLine)
{
    Assembler a;
    std::istringstream in(text);
    // Starts one low because the loop increments before each call.
    int line = firstLine - 1;
    bool ok = true;
    for (std::string row; ok && std::getline(in, row);) ok = a.Line(row, ++line);
    ok = ok && a.Finish();
    if (!ok) {
        if (error) *error = a.error;
        return false;
    }
    if (words) *words = a.words;
    return true;
}
