// Small text helpers of ZEPHRAN's line-by-line readers.
#pragma once
#include <string>
#include <vector>

bool IsBlank(char c);
std::string Lower(std::string text);
std::string Trim(const std::string& text);
// The lines of a text split at LF, a CR before it dropped.
std::vector<std::string> SplitLines(const std::string& text);
// Any case on either side.
bool StartsWithNoCase(const std::string& text, const char* prefix);
