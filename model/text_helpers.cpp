/*
 * Edits, searches and copies NUL-terminated strings in buffers the caller owns, allocating
 * nothing. TrimLimit builds on TrimSpaces, FindWord on StrNICmp and AppendString on CopyString, so
 * a change to one of the helpers reaches its user too.
 */
#include "model/text_helpers.h"

#include <cctype>
#include <cstring>

namespace {

bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// tolower is undefined for negative values other than EOF, so a signed char passes through
// unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void StrUpper(char* text)
{
    if (!text) return;
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void TrimSpaces(char* text)
{
    if (!text) return;
    size_t start = 0;
    while (IsTrimSpace(text[start])) ++start;
    size_t end = std::strlen(text + start) + start;
    while (end > start && IsTrimSpace(text[end - 1])) --end;
    // The two ranges may overlap, hence memmove. A text of blanks only has end equal to start and
    // becomes empty.
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
}

char* TrimLimit(char* text, int maxLength)
{
    if (!text) return nullptr;
    TrimSpaces(text);
    if (maxLength >= 0 && std::strlen(text) > static_cast<size_t>(maxLength)) text[maxLength] = '\0';
    return text;
}

// Returns 1 for a match and 0 for a difference, unlike strcmp.
int StrNICmp(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (Lower(a[i]) != Lower(b[i])) return 0;
        // Both texts end here together: nothing further can differ.
        if (a[i] == '\0') return 1;
    }
    return 1;
}

int FindWord(const char* word, const char* text)
{
    if (!word || !text) return -1;
    const size_t wordLength = std::strlen(word);
    if (wordLength == 0) return -1;
    const size_t textLength = std::strlen(text);
    for (size_t at = 0; at + wordLength <= textLength; ++at) {
        // Only the start of a word is checked: "in" is found in "pin in" at 4, not at 1, and also
        // in "input" at 0.
        if (at > 0 && IsLetterOrDigit(text[at - 1])) continue;
        if (StrNICmp(text + at, word, static_cast<int>(wordLength))) return static_cast<int>(at);
    }
    return -1;
}

size_t CopyString(char* dst, size_t size, const char* src)
{
    if (size == 0) return 0;
    size_t length = 0;
    if (src) {
        while (length + 1 < size && src[length]) ++length;
        std::memcpy(dst, src, length);
    }
    dst[length] = '\0';
    return length;
}

size_t AppendString(char* dst, size_t size, const char* src)
{
    if (size == 0) return 0;
    size_t used = strnlen(dst, size);
    if (used == size) {
        dst[size - 1] = '\0';
        return size - 1;
    }
    // With size 8, "abcde" and "xyz" leave 3 bytes, so "xy" fits and 7 is returned.
    return used + CopyString(dst + used, size - used, src);
}
