/*
 * Turns a request text into the names of a plot's vectors. The request is either the single word
 * ALL or a comma-separated list, which is split first; then one walk over the plot's linked
 * vectors tests each name against each word. Matching works on whole runs of letters and digits,
 * so punctuation in a vector name acts as a separator.
 */
#include "analog/internal_variables.h"

#include <cctype>
#include <cstring>

#include "analog/raw_text.h"
#include "analog/result_records.h"

char InternalVariablesText[kInternalVariablesTextSize];

namespace {

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Reads word.size() characters of a without looking for its end, so the caller must first know
// that the run is at least that long.
bool SameLetters(const char* a, const std::string& word)
{
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

// A run of letters and digits of the name equals the word, no case.
bool HasRun(const char* name, const std::string& word)
{
    const size_t n = word.size();
    // For "V(12)" the runs are "V" and "12": the word "12" matches, while "1" does not because the
    // lengths differ.
    for (const char* p = name; *p;) {
        if (!IsWordCharacter(*p)) {
            ++p;
            continue;
        }
        const char* end = p;
        while (IsWordCharacter(*end)) ++end;
        if (static_cast<size_t>(end - p) == n && SameLetters(p, word)) return true;
        p = end;
    }
    return false;
}

std::vector<std::string> Words(const char* request)
{
    std::vector<std::string> words;
    std::string word;
    // The loop also handles the terminator, so the last word is stored without a comma after it.
    // "a,,b" gives two words; blanks are kept as part of a word.
    for (const char* p = request;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (!*p) break;
        } else {
            word += *p;
        }
    }
    return words;
}

}  // namespace

std::vector<std::string> InternalVariableNames(const ResultPlot* plot, const char* request)
{
    std::vector<std::string> names;
    if (!plot || !request) return names;
    const bool all = StrEqualNoCase(request, "ALL") != 0;
    const std::vector<std::string> words = Words(request);
    for (const ResultVector* v = plot->vectors; v; v = v->next) {
        if (!v->name) continue;
        if (all) {
            names.push_back(v->name);
            continue;
        }
        for (const std::string& word : words)
            if (HasRun(v->name, word)) names.push_back(v->name);
    }
    return names;
}
