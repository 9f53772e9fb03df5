/*
 * Turns one POLY source line into the text of a B source. Normalise splits the line into head,
 * dimension and remaining tokens; TakeVariables uses up the controlling nodes or sources at the
 * front of those, and what follows are the coefficients. Each coefficient is paired by position
 * with a term pattern from the string table, and TermText writes the product. Problems are
 * collected as bits along the way and do not stop the conversion; AppendPolyProblems turns them
 * into text afterwards.
 */
#include "analog/poly_conversion.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "model/eng_numbers.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// Also the highest dimension Terms is asked for, so the string table needs consecutive entries
// from IDS_POLY_TERMS_1 for 1 to 20.
constexpr int kMaxVariables = 20;
constexpr size_t kLineWidth = 80;

// Brackets, commas and equals signs separate just like blanks, and runs of them give no empty
// tokens: "POLY(2) (1,0)" becomes POLY, 2, 1, 0.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line) {
        if (std::strchr(",() \t=", c)) {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

// The sizes must agree as well, so a node called "POLY1" is not taken for the keyword.
bool IsWord(const std::string& token, const char* word)
{
    const size_t length = std::strlen(word);
    return token.size() == length && StrNICmp(token.c_str(), word, static_cast<int>(length));
}

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The source as name, nodes, dimension and the tokens after the dimension
// (IC= and what follows it left out). False for a source without the POLY
// keyword in its place (a linear or VALUE= source) and for six items or
// fewer.
struct PolySource {
    std::string head;  // name and the two output nodes, blank-separated
    int dimension = 1;
    std::vector<std::string> rest;
};

// For "E1 3 0 POLY(2) 1 0 2 0 0 1 1" the head is "E1 3 0", the dimension 2 and the rest 1 0 2 0 0
// 1 1. POLY counts as the fourth item but its dimension is not counted, which makes 11 items here.
bool Normalise(const std::string& line, PolySource* source, unsigned* problems)
{
    const std::vector<std::string> tokens = Tokens(line);
    int items = 0;
    bool dimensionSeen = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        ++items;
        if (IsWord(t, "IC")) {
            *problems |= kPolyIcDropped;
            --items;
            break;
        }
        if (IsWord(t, "POLY") && items == 4) {
            dimensionSeen = true;
            // Text that is not a number gives 0, which ConvertPolySource raises to 1.
            if (i + 1 < tokens.size()) source->dimension = std::atoi(tokens[++i].c_str());
            continue;
        }
        if (items < 4) {
            source->head += (items > 1 ? " " : "") + t;
            continue;
        }
        source->rest.push_back(t);
    }
    return dimensionSeen && items > 6;
}

// Ground is left out of the voltage: nodes 3 and 0 give V(3), nodes 0 and 3 give -(V(3)), nodes 3
// and 4 give V(3,4). A missing second node is treated as ground.
std::string Variable(char control, const std::string& a, const std::string& b)
{
    const std::string letter(1, control);
    if (b.empty() || b == "0") return letter + "(" + a + ")";
    if (a == "0") return "-(" + letter + "(" + b + "))";
    return letter + "(" + a + "," + b + ")";
}

// The controlling variables: node pairs for a voltage control, source names
// for a current control. Only the first 20 are kept.
size_t TakeVariables(const PolySource& s, char control, int count, std::vector<std::string>* out)
{
    size_t at = 0;
    for (int v = 0; v < count && at < s.rest.size(); ++v) {
        std::string name;
        if (control == 'V') {
            const std::string a = s.rest[at++];
            const std::string b = at < s.rest.size() ? s.rest[at++] : std::string();
            name = Variable(control, a, b);
        } else {
            name = std::string(1, control) + "(" + s.rest[at++] + ")";
        }
        // Variables beyond the limit are still stepped over, so that the returned index is that of
        // the first coefficient.
        if (v < kMaxVariables) out->push_back(name);
    }
    return at;
}

// The exponents of one term text of the pattern ("1,1+1" is x1*x4).
std::vector<int> TermExponents(const std::string& term)
{
    std::vector<int> exponents;
    size_t i = 0;
    while (i < term.size()) {
        size_t end = term.find(',', i);
        if (end == std::string::npos) end = term.size();
        const std::string item = term.substr(i, end - i);
        const size_t plus = item.find('+');
        if (plus != std::string::npos) {
            // "n+m" stands for n+1 zero exponents followed by m. In "1,1+1" the first item gives 1
            // and the second gives 0, 0, 1, together 1, 0, 0, 1.
            exponents.insert(exponents.end(), static_cast<size_t>(std::atoi(item.c_str()) + 1), 0);
            exponents.push_back(std::atoi(item.c_str() + plus + 1));
        } else {
            exponents.push_back(std::atoi(item.c_str()));
        }
        i = end + 1;
    }
    return exponents;
}

// Each term must end in '|', because text after the last bar is not kept. If the string cannot be
// loaded there are no terms, and the caller then reports the coefficients as too many.
std::vector<std::string> Terms(int dimension)
{
    char pattern[512];
    if (!LoadStringText(IDS_POLY_TERMS_1 + dimension - 1, pattern, sizeof pattern)) pattern[0] = 0;
    std::vector<std::string> terms;
    std::string term;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '|') {
            terms.push_back(term);
            term.clear();
        } else {
            term += *p;
        }
    }
    return terms;
}

// A negative value brings its own sign, so only positive ones need a plus. A factor of 1 is left
// out except in the first position, the constant, where nothing else would be written. A value of
// 2.5 with exponent 2 on V(1) gives "+2.5*(V(1)^2)".
std::string TermText(float value, int k, bool first, const std::vector<int>& exponents,
                     const std::vector<std::string>& variables)
{
    std::string text = first ? "=" : value > 0 ? "+" : "";
    const bool writeValue = !(value == 1.0f && k > 1);
    char number[kEngTextSize];
    if (writeValue) text += FormatG(value, number);
    bool factorWritten = writeValue;
    for (size_t i = 0; i < exponents.size() && i < variables.size(); ++i) {
        const int e = exponents[i];
        if (e == 0) continue;
        if (factorWritten) text += '*';
        text += e == 1 ? variables[i] : "(" + variables[i] + "^" + std::to_string(e) + ")";
        factorWritten = true;
    }
    return text;
}

}  // namespace

// In the header's example TakeVariables uses four tokens for V(1) and V(2), leaving coefficients
// 0, 1, 1. The constant 0 is skipped, the next gives "=V(1)" and the last "+V(2)". Bits are only
// added to problems, so the caller has to start it at 0.
bool ConvertPolySource(const std::string& line, char control, char output, std::string* text,
                       unsigned* problems)
{
    PolySource s;
    if (!Normalise(line, &s, problems)) return false;
    std::vector<std::string> variables;
    int dimension = s.dimension < 1 ? 1 : s.dimension;
    const size_t used = TakeVariables(s, control, dimension, &variables);
    // Clamped only after TakeVariables has run with the full count; otherwise surplus node pairs
    // would be read as coefficients.
    if (dimension > kMaxVariables) {
        dimension = kMaxVariables;
        *problems |= kPolyDimension;
    }
    const std::vector<std::string> terms = Terms(dimension);
    *text = "*\r\n*" + line + "\r\n";
    std::string current = "B" + Upper(s.head) + " " + std::string(1, output);
    size_t at = used;
    int k = 0;
    bool written = false;
    for (; at < s.rest.size() && static_cast<size_t>(k) < terms.size(); ++at) {
        const float value = static_cast<float>(ParseEngValue(s.rest[at].c_str()));
        // Counted before the zero test, because a zero coefficient still uses up its term.
        ++k;
        if (value == 0.0f) continue;
        const std::string term = TermText(value, k, !written, TermExponents(terms[k - 1]), variables);
        written = true;
        // Terms are not split: one that would bring the line to 80 characters moves whole to a
        // continuation line.
        if (current.size() + term.size() < kLineWidth) {
            current += term;
        } else {
            *text += current + "\r\n";
            current = "+ " + term;
        }
    }
    // With all coefficients zero the source still needs an expression.
    if (!written) current += "=0";
    if (at < s.rest.size()) *problems |= kPolyTooMany;
    if (k < dimension) *problems |= kPolyTooFew;
    *text += current;
    return true;
}

// ConvertPolySource does not set kPolyTooLong itself; that bit has to come from the caller.
void AppendPolyProblems(std::string* text, unsigned problems)
{
    static const struct {
        unsigned bit;
        int id;
    } kLines[] = {{kPolyTooLong, IDS_POLY_TOO_LONG},
                  {kPolyIcDropped, IDS_POLY_IC_DROPPED},
                  {kPolyDimension, IDS_POLY_DIMENSION},
                  {kPolyTooMany, IDS_POLY_TOO_MANY},
                  {kPolyTooFew, IDS_POLY_TOO_FEW}};
    for (const auto& l : kLines) {
        if (!(problems & l.bit)) continue;
        char message[256];
        LoadStringText(l.id, message, sizeof message);
        *text += message;
    }
}
