#include "shell/command_line.h"

#include <cstring>

#include "model/text_helpers.h"

namespace {

bool IsWordChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool SameLetters(const char* text, const char* word, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        char a = text[i], b = word[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// Position of the word standing alone (no letter or digit on either side)
// within [from, to) of the text, or -1.
int FindWholeWord(const char* text, size_t from, size_t to, const char* word)
{
    const size_t length = std::strlen(word);
    for (size_t at = from; at + length <= to; ++at) {
        if (at > 0 && IsWordChar(text[at - 1])) continue;
        if (at + length < to && IsWordChar(text[at + length])) continue;
        if (SameLetters(text + at, word, length)) return static_cast<int>(at);
    }
    return -1;
}

// Where the circuit-file argument begins, or -1. A full path stands at the
// start (after one optional quote); any other name follows "file=".
int FileArgumentStart(const char* line, size_t length)
{
    size_t start = (line[0] == '"') ? 1 : 0;
    const char* s = line + start;
    if (s[0] == '\\' || (s[0] && s[1] == '\\')) return static_cast<int>(start);
    if (IsWordChar(s[0]) && s[1] == ':' && s[2] == '\\') return static_cast<int>(start);
    for (size_t at = 0; at + 5 <= length; ++at) {
        if (at > 0 && IsWordChar(line[at - 1])) continue;
        if (!SameLetters(line + at, "FILE=", 5)) continue;
        size_t begin = at + 5;
        if (line[begin] == '"') ++begin;  // file="C:\My Circuits\amp.ckt"
        return static_cast<int>(begin);
    }
    return -1;
}

// End of ".CKT" (the letters standing as a whole extension) at or after
// begin, or -1.
int CircuitNameEnd(const char* line, size_t begin, size_t length)
{
    for (size_t at = begin + 1; at + 3 <= length; ++at) {
        if (line[at - 1] != '.') continue;
        if (!SameLetters(line + at, "CKT", 3)) continue;
        if (at + 3 < length && IsWordChar(line[at + 3])) continue;
        return static_cast<int>(at + 3);
    }
    return -1;
}

bool HasOption(const char* line, size_t length, size_t skipFrom, size_t skipTo, const char* word)
{
    return FindWholeWord(line, 0, skipFrom, word) >= 0 || FindWholeWord(line, skipTo, length, word) >= 0;
}

}  // namespace

void ParseCommandLine(const char* commandLine, CommandLineOptions* options)
{
    *options = CommandLineOptions{};
    const char* line = commandLine ? commandLine : "";
    const size_t length = std::strlen(line);

    // The file argument's span is kept out of the switch search.
    size_t skipFrom = length, skipTo = length;
    const int start = FileArgumentStart(line, length);
    if (start >= 0) {
        skipFrom = static_cast<size_t>(start);
        const int end = CircuitNameEnd(line, skipFrom, length);
        skipTo = end >= 0 ? static_cast<size_t>(end) : length;
        if (skipFrom > 0 && line[skipFrom - 1] == '"') --skipFrom;
        const size_t argLength = length - static_cast<size_t>(start);
        if (end >= 0 && argLength < 255) {
            const size_t nameLength = static_cast<size_t>(end - start);
            char name[kCommandPathSize];
            std::memcpy(name, line + start, nameLength);
            name[nameLength] = '\0';
            TrimSpaces(name);
            CopyString(options->CircuitFile, name);
        }
    }
    options->NoWarnSave = HasOption(line, length, skipFrom, skipTo, "NoWarnSave");
    options->NoExit = HasOption(line, length, skipFrom, skipTo, "NoExit");
    options->Project = HasOption(line, length, skipFrom, skipTo, "Project");
    options->NoMaximize = HasOption(line, length, skipFrom, skipTo, "NoMaximize");
    options->RunSim = HasOption(line, length, skipFrom, skipTo, "RunSim");
}
