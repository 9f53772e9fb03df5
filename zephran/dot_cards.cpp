#include "zephran/dot_cards.h"

#include "zephran/text_words.h"

#include <cctype>

namespace {

// The cards of a SPICE3 circuit description that the netlist writer, the
// device templates, model and subcircuit files and users write: analyses,
// output, models and subcircuits, parameters, options, initial conditions,
// conditionals, title and end. Compared whole: ngspice takes a card by its
// first letters, so ".controlx" is a control block to it and must not pass
// for being unknown here.
const char* const kAllowedCards[] = {
    // analyses
    ".ac", ".dc", ".disto", ".noise", ".op", ".pss", ".pz", ".sens", ".sp", ".tf", ".tran",
    // output
    ".four", ".fourier", ".meas", ".measure", ".plot", ".print", ".probe", ".save", ".width",
    // models and subcircuits
    ".model", ".subckt", ".ends",
    // parameters, functions, nodes, temperature
    ".csparam", ".func", ".global", ".param", ".temp",
    // options
    ".opt", ".option", ".options",
    // initial conditions
    ".ic", ".nodeset",
    // conditionals
    ".if", ".elseif", ".else", ".endif",
    // title and end
    ".title", ".end",
};

const char* const kFileReadingModels[] = {"filesource", "d_source", "d_state", "table2d", "table3d"};

bool IsWordLetter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsCardIndent(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The card's name: the dot and the letters, digits and '_' behind it.
std::string CardName(const std::string& card)
{
    size_t end = 1;
    while (end < card.size() && IsWordLetter(card[end])) ++end;
    return Lower(card.substr(0, end));
}

// The first word as it stands, for messages.
std::string FirstWord(const std::string& card)
{
    size_t end = 0;
    while (end < card.size() && !IsCardIndent(card[end]) && card[end] != '\n') ++end;
    return card.substr(0, end);
}

bool IsAllowedCard(const std::string& name)
{
    for (const char* allowed : kAllowedCards) {
        if (name == allowed) return true;
    }
    return false;
}

}  // namespace

std::string SkipCardIndent(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && IsCardIndent(line[i])) ++i;
    return line.substr(i);
}

std::string FileReadingModel(const std::string& line)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && !IsWordLetter(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && IsWordLetter(line[i])) ++i;
        const std::string word = Lower(line.substr(start, i - start));
        for (const char* model : kFileReadingModels) {
            if (word == model) return word;
        }
    }
    return "";
}

LineVerdict JudgeLine(const std::string& line, bool firstLine)
{
    LineVerdict v;
    if (line.find('\0') != std::string::npos) {
        v.kind = LineKind::kRefused;
        v.reason = "the line holds a NUL byte";
        return v;
    }
    // ngspice reads "*ng_script" only at the very start of a file.
    if (firstLine && StartsWithNoCase(line, "*ng_script")) {
        v.kind = LineKind::kRefused;
        v.reason = "the file is an ngspice command script (*ng_script)";
        return v;
    }
    const std::string card = SkipCardIndent(line);
    if (card.compare(0, 2, "*#") == 0) {
        v.kind = LineKind::kRefused;
        v.reason = "a command comment (*#) is not passed to ngspice";
        return v;
    }
    if (!card.empty() && card[0] == '*') {
        v.kind = LineKind::kComment;
        return v;
    }
    if (card.empty() || card[0] != '.') return v;
    if (StartsWithNoCase(card, ".inc") || StartsWithNoCase(card, ".lib")) {
        v.kind = LineKind::kInclude;
        return v;
    }
    if (IsAllowedCard(CardName(card))) {
        v.kind = LineKind::kAllowed;
        return v;
    }
    v.kind = LineKind::kRefused;
    v.reason = "the card " + FirstWord(card) +
               " is not passed to ngspice (no control blocks, no dot cards a circuit description does not need)";
    return v;
}
