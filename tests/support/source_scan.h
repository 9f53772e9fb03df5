// The program's own sources read as code, for the tests that scan them for
// numbers that should have names (command and string ids, device kinds).
#pragma once
#include <functional>
#include <string>
#include <vector>

// Comments and string and character literals become blanks; newlines stay,
// so every offset keeps its line.
std::string CodeOnly(const std::string& text);

// A word, a number or one punctuation character (two for a comparison or a
// shift), with its line and whether blanks stand on both sides.
struct Token {
    std::string text;
    int line;
    bool spaced;
};

std::vector<Token> Tokens(const std::string& code);

// ==, !=, <=, >=, and < or > with blanks on both sides (so neither a
// template's brackets nor the arrow of ->).
bool IsComparison(const Token& token);

// Calls visit with the path relative to root (with '/') and the text of
// every source file below root, but those of hidden folders, build trees
// and the top folders named in skipped; returns how many files it visited.
int ForEachSourceFile(const std::string& root, const std::vector<std::string>& skipped,
                      const std::function<void(const std::string& file, const std::string& text)>& visit);
