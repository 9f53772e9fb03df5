/*
 * Evaluates one brace expression in a single left-to-right pass with two stacks, one for values
 * and one for pending operators and open parentheses. Step looks at the next character and hands
 * it to the routine for names, numbers, operators or closing parentheses; a nonzero message id
 * from any of them ends the evaluation. The flag expectValue tells a sign from a subtraction and
 * catches misplaced operators. A name whose value is not a number goes straight to the output as
 * text, and text cannot be combined with numbers or operators.
 */
#include "analog/param_expression.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return IsAlpha(c) || IsDigit(c) || c == '_'; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

struct Evaluator {
    std::vector<float> values;
    std::vector<char> operators;  // '(' , 'N' (a negated '('), '+', '-', '*', '/'
    bool expectValue = true;
    bool negate = false;
    bool wroteText = false;
    bool sawNumber = false;
    bool sawOperator = false;
    std::string* out;
};

// Parentheses rank 0, below the operators, so the loops that apply pending operators stop at the
// innermost open one.
int Precedence(char op) { return op == '*' || op == '/' ? 2 : op == '+' || op == '-' ? 1 : 0; }

// Applies the operator on top of the stack to the two values below it.
int ApplyTop(Evaluator& e)
{
    const char op = e.operators.back();
    e.operators.pop_back();
    if (e.values.size() < 2) return IDS_PARAM_MISSING_VALUE;
    const float right = e.values.back();
    e.values.pop_back();
    float& left = e.values.back();
    switch (op) {
    case '+': left += right; break;
    case '-': left -= right; break;
    case '*': left *= right; break;
    default:
        if (right == 0.0f) return IDS_PARAM_DIVIDE_ZERO;
        left /= right;
        break;
    }
    return 0;
}

// Does not refuse a value that directly follows another; "1 2" leaves two values on the stack,
// which the final check reports.
void PushValue(Evaluator& e, float value)
{
    e.values.push_back(e.negate ? -value : value);
    e.negate = false;
    e.expectValue = false;
    e.sawNumber = true;
}

// A parameter's value text in the pairs of text: after "name", blanks and
// '='; quoted values may hold blanks. False when the name is not there.
bool FindParameter(const char* text, const std::string& name, std::string* value)
{
    if (!text) return false;
    const size_t length = name.size();
    // Searches from each '=' backwards to the name. For name "X" in "RX=5 X=7" the first '=' is
    // passed over because 'R' precedes the match, and the value is "7". The first match wins.
    for (const char* at = text; (at = std::strchr(at, '=')) != nullptr; ++at) {
        const char* end = at;
        while (end > text && (end[-1] == ' ' || end[-1] == '\t')) --end;
        if (static_cast<size_t>(end - text) < length) continue;
        const char* start = end - length;
        if (start > text && IsNameChar(start[-1])) continue;
        // StrNICmp is true when the texts agree, the reverse of the C library's convention.
        if (!StrNICmp(start, name.c_str(), static_cast<int>(length))) continue;
        const char* v = at + 1;
        value->clear();
        if (*v == '"') {
            for (++v; *v && *v != '"' && *v != '}'; ++v) *value += *v;
        } else {
            for (; *v && *v != ' ' && *v != '\t' && *v != '}'; ++v) *value += *v;
        }
        return true;
    }
    return false;
}

int TakeName(Evaluator& e, const char*& p, const char* parameters, const char* defaults)
{
    std::string name;
    while (IsNameChar(*p)) name += *p++;
    std::string value;
    // The length test keeps a longer name that merely starts with MODEL_PATH from matching.
    if (name.size() == 10 && StrNICmp(name.c_str(), "MODEL_PATH", 10)) {
        char folder[kFolderPathSize];
        DirectoryOf(ModelFilePath, folder);
        value = folder;
    } else {
        if (!parameters && !defaults) return IDS_PARAM_NO_VALUES;
        // The device's own parameters come before the library defaults, so a default counts only
        // when the device does not set the name.
        if (!FindParameter(parameters, name, &value) && !FindParameter(defaults, name, &value))
            return IDS_PARAM_NO_MATCH;
        float number;
        // A value that starts with a letter is text without being tried as a number. One that
        // starts like a number but does not parse is text as well.
        if (!value.empty() && (IsDigit(value[0]) || value[0] == '-' || value[0] == '.') &&
            ParseFloat(value.c_str(), &number)) {
            PushValue(e, number);
            return 0;
        }
    }
    *e.out += value;
    e.wroteText = true;
    e.expectValue = true;
    return 0;
}

// Digits, an optional fraction and exponent, then an optional scale letter
// (f p n u m meg k g t).
float TakeNumber(const char*& p)
{
    const char* start = p;
    while (IsDigit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p;
    }
    // The 'e' is taken only when an exponent really follows; otherwise it stays in the input and
    // Step reads it as the start of a name.
    if (Lower(*p) == 'e' && (IsDigit(p[1]) || ((p[1] == '-' || p[1] == '+') && IsDigit(p[2])))) {
        p += 2;
        while (IsDigit(*p)) ++p;
    }
    float value = std::strtof(std::string(start, p).c_str(), nullptr);
    // Only the scale itself is consumed: "5meg" is 5e6 and "5m" is 0.005. A unit letter after it,
    // as in "10uF", is left for Step, which looks up "F" as a parameter.
    switch (Lower(*p)) {
    case 'f': value *= 1e-15f; ++p; break;
    case 'p': value *= 1e-12f; ++p; break;
    case 'n': value *= 1e-9f; ++p; break;
    case 'u': value *= 1e-6f; ++p; break;
    case 'k': value *= 1e3f; ++p; break;
    case 'g': value *= 1e9f; ++p; break;
    case 't': value *= 1e12f; ++p; break;
    case 'm':
        if (Lower(p[1]) == 'e' && Lower(p[2]) == 'g') {
            value *= 1e6f;
            p += 3;
        } else {
            value *= 1e-3f;
            ++p;
        }
        break;
    default: break;
    }
    return value;
}

int TakeOperator(Evaluator& e, char op)
{
    // Where a value is expected a minus is a sign, and two signs cancel. "(2*-3)" gives -6.
    if (op == '-' && e.expectValue) {
        e.negate = !e.negate;
        return 0;
    }
    if (e.expectValue) return IDS_PARAM_BAD_EXPRESSION;
    // Comparing with >= makes equal ranks group from the left: in "(8/4/2)" the second '/' first
    // applies 8/4, and the result is 1.
    while (!e.operators.empty() && Precedence(e.operators.back()) >= Precedence(op))
        if (const int fault = ApplyTop(e)) return fault;
    e.operators.push_back(op);
    e.expectValue = true;
    e.sawOperator = true;
    return 0;
}

int CloseParenthesis(Evaluator& e)
{
    if (e.wroteText) return IDS_PARAM_BAD_EXPRESSION;
    if (e.expectValue && !e.operators.empty() && Precedence(e.operators.back()) > 0)
        return IDS_PARAM_MISSING_VALUE;
    // Works off the operators back to the matching parenthesis, leaving the result on top of the
    // value stack. An empty operator stack means there was no opening one.
    while (!e.operators.empty() && Precedence(e.operators.back()) > 0)
        if (const int fault = ApplyTop(e)) return fault;
    if (e.operators.empty()) return IDS_PARAM_UNMATCHED;
    const bool negated = e.operators.back() == 'N';
    e.operators.pop_back();
    if (e.values.empty() || e.expectValue) return IDS_PARAM_MISSING_VALUE;
    if (negated) e.values.back() = -e.values.back();
    return 0;
}

// Each call consumes at least one character or returns a fault, which is what ends the caller's
// loop. Numbers must start with a digit, so ".5" is a bad character.
int Step(Evaluator& e, const char*& p, const char* parameters, const char* defaults)
{
    const char c = *p;
    if (IsAlpha(c)) return TakeName(e, p, parameters, defaults);
    if (IsDigit(c)) {
        PushValue(e, TakeNumber(p));
        return 0;
    }
    ++p;
    switch (c) {
    case ' ':
    case '\t': return 0;
    case '(':
        if (!e.expectValue) return IDS_PARAM_BAD_EXPRESSION;
        // The pending sign moves onto the parenthesis as 'N' and is applied when it closes:
        // "-(2+3)" gives -5.
        e.operators.push_back(e.negate ? 'N' : '(');
        e.negate = false;
        return 0;
    case ')': return CloseParenthesis(e);
    case '+':
    case '-':
    case '*':
    case '/': return TakeOperator(e, c);
    default: return IDS_PARAM_BAD_CHARACTER;
    }
}

}  // namespace

int EvalParamExpression(std::string* out, const char* expression, const char* parameters,
                        const char* defaults)
{
    out->clear();
    Evaluator e;
    e.out = out;
    for (const char* p = expression; *p;)
        if (const int fault = Step(e, p, parameters, defaults)) return fault;
    if (e.wroteText) return e.sawNumber || e.sawOperator ? IDS_PARAM_BAD_EXPRESSION : 0;
    // Pending operators are applied only by a later operator or a closing parenthesis, so
    // arithmetic needs outer parentheses: "(1+2)" gives 3, while "1+2" leaves the '+' behind and
    // is a fault.
    if (!e.operators.empty() || e.values.size() > 1) return IDS_PARAM_BAD_EXPRESSION;
    if (e.values.empty()) return IDS_PARAM_EMPTY;
    char text[kEngTextSize];
    *out = FormatG(e.values.back(), text);
    return 0;
}
