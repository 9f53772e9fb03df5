// The coefficient order of a SPICE POLY source with n controlling
// variables, as the string table stores it: the first 20 terms (21 for
// n = 20), each an exponent list followed by '|'. Exponents are separated
// by ','; zeros after the last non-zero exponent are left out, "0" alone is
// the constant, and a run of k + 1 zeros (k >= 1) is written "k+" in front
// of the exponent after it ("1+1" is x3, "1,1+1" is x1*x4).
#pragma once
#include <string>
#include <vector>

namespace poly_terms {

inline std::string EncodeTerm(const std::vector<int>& exponents)
{
    size_t last = exponents.size();
    while (last > 0 && exponents[last - 1] == 0) --last;
    if (last == 0) return "0";
    std::string text;
    size_t i = 0;
    while (i < last) {
        if (!text.empty()) text += ',';
        size_t zeros = 0;
        while (exponents[i + zeros] == 0) ++zeros;
        if (zeros == 1) {
            text += "0,";
        } else if (zeros > 1) {
            text += std::to_string(zeros - 1) + "+";
        }
        i += zeros;
        text += std::to_string(exponents[i++]);
    }
    return text;
}

// Every exponent list of the given degree over n variables, in descending
// order (x1^d first), handed to visit until it answers false.
template <typename Visit>
bool EachTermOfDegree(int n, int degree, std::vector<int>& exponents, int variable, Visit& visit)
{
    if (variable == n - 1) {
        exponents[variable] = degree;
        const bool more = visit(exponents);
        exponents[variable] = 0;
        return more;
    }
    for (int e = degree; e >= 0; --e) {
        exponents[variable] = e;
        if (!EachTermOfDegree(n, degree - e, exponents, variable + 1, visit)) {
            exponents[variable] = 0;
            return false;
        }
    }
    exponents[variable] = 0;
    return true;
}

inline std::string TermPattern(int n)
{
    const size_t wanted = n == 20 ? 21 : 20;
    std::vector<std::string> terms;
    std::vector<int> exponents(static_cast<size_t>(n), 0);
    auto visit = [&](const std::vector<int>& e) {
        terms.push_back(EncodeTerm(e));
        return terms.size() < wanted;
    };
    for (int degree = 0; terms.size() < wanted; ++degree)
        if (!EachTermOfDegree(n, degree, exponents, 0, visit)) break;
    std::string pattern;
    for (const std::string& t : terms) pattern += t + "|";
    return pattern;
}

}  // namespace poly_terms
