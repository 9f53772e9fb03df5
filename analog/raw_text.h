// Text helpers of the raw result reader: tokens, numbers with SPICE scale
// suffixes, and the word splitter and set-form parser of "option:" lines.
#pragma once
#include <cstddef>

struct OptionVariable;

// A doubly linked list of words.
struct WordList {
    char* word;  // owned
    WordList* next;
    WordList* previous;
};

int PrefixNoCase(const char* key, const char* line);
int StrEqualNoCase(const char* a, const char* b);
// Skips blanks, copies up to a blank or a comma outside parentheses, then
// skips blanks and commas. Returns the copy (caller frees) or null at the end.
char* GetRawToken(const char** cursor);
// The value of the leading decimal digits (0 without any); saturates at the
// largest int, so a long run of digits is never an overflow.
int ScanDecimal(const char* text);
// A malloc'ed copy, or null when there is no text or no memory.
char* CopyStringAlloc(const char* text);
char* CopyUnquoted(const char* word);
const char* FindCharOrNull(const char* text, char c);
void ZeroFill(void* buffer, size_t n);
double Power10(int n);
// Reads a SPICE number at *cursor ("10pF", "2.2k", "1e-3"). Returns 1 and
// advances the cursor, or 0 for no number; with wholeWord, anything left in
// the text makes it no number.
int NumParse(const char** cursor, int wholeWord, double* value);

WordList* LexLine(const char* text);
void FreeWordList(WordList* words);
// Items of the set form, last of the line first; errors are written to the
// reader's log and drop every item of the line.
OptionVariable* ParseSetForm(const WordList* words);
