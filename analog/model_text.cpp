/*
 * Trims model text and compares words and keywords without regard to case, on top of StrNICmp,
 * whose nonzero result means equal.
 */
#include "analog/model_text.h"

#include <climits>
#include <cstring>

#include "model/text_helpers.h"

bool IsModelBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimModelText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameWordNoCase(const std::string& word, const char* keyword)
{
    // The sizes must agree first, or the word ".mod" would match the keyword ".model" on its four
    // characters.
    return word.size() == std::strlen(keyword) && StrNICmp(word.c_str(), keyword, static_cast<int>(word.size()));
}

bool SameNameNoCase(const char* a, const char* b) { return StrNICmp(a, b, INT_MAX) != 0; }

bool IsKeywordLine(const std::string& line, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    if (line.size() < length || !StrNICmp(line.c_str(), keyword, static_cast<int>(length))) return false;
    // Keeps ".models" from passing as ".model".
    return line.size() == length || IsModelBlank(line[length]);
}
