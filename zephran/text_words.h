// Small text helpers of ZEPHRAN's line-by-line readers.
#pragma once
#include <string>

bool IsBlank(char c);
std::string Lower(std::string text);
std::string Trim(const std::string& text);
// Any case on either side.
bool StartsWithNoCase(const std::string& text, const char* prefix);
