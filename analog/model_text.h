// Small text rules the model file readers share: blanks, trimming and
// keywords compared without regard to case.
#pragma once
#include <string>

bool IsModelBlank(char c);
// The text without blanks, tabs and line ends at either end.
std::string TrimModelText(const std::string& text);
// Whether the word is the keyword, in any case.
bool SameWordNoCase(const std::string& word, const char* keyword);
// Whether two names are equal in any case.
bool SameNameNoCase(const char* a, const char* b);
// Whether the line begins with the keyword (any case) followed by a blank
// or the line's end.
bool IsKeywordLine(const std::string& line, const char* keyword);
