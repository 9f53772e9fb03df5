/*
 * Supplies the text scanning and string copying behind the raw file reader. Two splitters serve
 * different lines: GetRawToken hands out one token at a time from a moving cursor, while LexLine
 * cuts a whole line into a linked list and understands quotes. ParseSetForm turns such a list into
 * option variables, using NumParse to tell numbers from text, and leaves the list to its caller.
 * Strings and list items come from malloc or calloc, so they must be released with free or the
 * matching list function.
 */
#include "analog/raw_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "analog/result_records.h"
#include "model/file_layer.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Changes A to Z alone and ignores the locale, so other bytes compare as they are.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares directly, because std::isdigit is undefined for a negative char.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Without an open log the text is dropped.
void LogText(const char* text)
{
    if (RawLog != kNoRawLog) FileWriteText(RawLog, text);
}

}  // namespace

int PrefixNoCase(const char* key, const char* line)
{
    if (!key || !line) return 0;
    for (; *key; ++key, ++line) {
        // A line shorter than the key fails here at its terminator, so nothing behind it is read.
        if (LowerAscii(*key) != LowerAscii(*line)) return 0;
    }
    return 1;
}

int StrEqualNoCase(const char* a, const char* b)
{
    if (!a || !b) return 0;
    for (; *a && *b; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b)) return 0;
    }
    // The loop stops when either text ends; they are equal only if both did, so "real" does not
    // match "realm".
    return *a == *b;
}

// Blanks end a token even inside parentheses, but a comma does so only outside them: "v(1,2) x"
// gives "v(1,2)" and then "x". The caller frees the result; null means that only blanks were left.
char* GetRawToken(const char** cursor)
{
    const char* at = *cursor;
    while (*at && IsBlank(*at)) ++at;
    if (!*at) {
        *cursor = at;
        return nullptr;
    }
    const char* start = at;
    int depth = 0;
    while (*at && !IsBlank(*at) && !(*at == ',' && depth < 1)) {
        if (*at == '(') ++depth;
        if (*at == ')') --depth;
        ++at;
    }
    std::string token(start, at);
    while (*at && (IsBlank(*at) || *at == ',')) ++at;
    *cursor = at;
    return CopyStringAlloc(token.c_str());
}

// Stops at the first character that is not a digit, so "12 x" gives 12 while "-5", an empty text
// and null give 0.
int ScanDecimal(const char* text)
{
    long long value = 0;
    for (; text && IsDigit(*text); ++text) {
        value = value * 10 + (*text - '0');
        // Checked after each digit, so the wider type cannot overflow however long the number is.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// Null for a null text as well as for a failed allocation.
char* CopyStringAlloc(const char* text)
{
    if (!text) return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

char* CopyUnquoted(const char* word)
{
    if (!word) return nullptr;
    std::string text(word);
    // Each end is tested by itself and loses at most one quote. The second test for an empty text
    // covers a lone quote, which the first step has already removed.
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    return CopyStringAlloc(text.c_str());
}

const char* FindCharOrNull(const char* text, char c)
{
    return text ? std::strchr(text, c) : nullptr;
}

void ZeroFill(void* buffer, size_t n)
{
    // memset may not be given a null pointer, even for zero bytes.
    if (buffer && n) std::memset(buffer, 0, n);
}

double Power10(int n)
{
    // Zero and negative n give 1.
    double value = 1.0;
    for (int i = 0; i < n; ++i) value *= 10.0;
    return value;
}

// Reads a number with an optional exponent or scale suffix: "2.5k" gives 2500. The cursor and the
// value change only on success, so a caller may try something else from the same place.
int NumParse(const char** cursor, int wholeWord, double* value)
{
    const char* at = *cursor;
    double sign = 1.0;
    if (*at == '+' || *at == '-') {
        if (*at == '-') sign = -1.0;
        ++at;
    }
    // A sign or a point alone is no number; a digit must follow.
    if (!IsDigit(*at) && !(*at == '.' && IsDigit(at[1]))) return 0;
    double mantissa = 0.0;
    while (IsDigit(*at)) mantissa = mantissa * 10.0 + (*at++ - '0');
    if (*at == '.') {
        ++at;
        // "2.75" adds 7 * 0.1 and then 5 * 0.01 to the 2.
        double place = 0.1;
        while (IsDigit(*at)) {
            mantissa += (*at++ - '0') * place;
            place /= 10.0;
        }
    }
    double exponent = 0.0;
    // Looks ahead for a digit before taking the 'e', so in "1e" it is just a letter behind the
    // number and the value is 1.
    if ((*at == 'e' || *at == 'E') && (IsDigit(at[1]) || ((at[1] == '+' || at[1] == '-') && IsDigit(at[2])) ||
                                       (at[1] == '.' && IsDigit(at[2])))) {
        ++at;
        double expSign = 1.0;
        if (*at == '+' || *at == '-') {
            if (*at == '-') expSign = -1.0;
            ++at;
        }
        // Digits stop adding up once e reaches a million, which is already far beyond the range of
        // a double; the rest are skipped so the cursor still passes them.
        double e = 0.0;
        while (IsDigit(*at) && e < 1e6) e = e * 10.0 + (*at++ - '0');
        while (IsDigit(*at)) ++at;
        // The exponent may have a fraction: "1e1.5" is 10 to the power 1.5, about 31.6.
        if (*at == '.') {
            ++at;
            double place = 0.1;
            while (IsDigit(*at)) {
                e += (*at++ - '0') * place;
                place /= 10.0;
            }
        }
        exponent = expSign * e;
    } else {
        struct Suffix {
            const char* text;
            int exponent;
        };
        // "meg" and "mil" before "m".
        static constexpr Suffix kSuffixes[] = {{"t", 12},  {"g", 9},   {"meg", 6}, {"k", 3},  {"mil", -6},
                                               {"m", -3},  {"u", -6},  {"n", -9},  {"p", -12}, {"f", -15}};
        // The first match wins, and unit letters behind it are skipped below, so "5kohm" is 5000.
        for (const Suffix& s : kSuffixes) {
            if (PrefixNoCase(s.text, at)) {
                exponent = s.exponent;
                // A mil is 25.4 micrometres: "10mil" becomes 254 * 1e-6 = 2.54e-4.
                if (std::strcmp(s.text, "mil") == 0) mantissa *= 25.4;
                at += std::strlen(s.text);
                break;
            }
        }
    }
    while (IsWordChar(*at)) ++at;
    // Letters, digits and underscores have been passed by now, so "1.5V" is accepted and "1.5%" is
    // not.
    if (wholeWord && *at) return 0;
    *value = sign * mantissa * std::pow(10.0, exponent);
    *cursor = at;
    return 1;
}

// Cuts at blanks and at commas outside parentheses: "a,b v(1,2)" gives "a", "b" and "v(1,2)".
// Empty words are left out. The caller frees the list with FreeWordList.
WordList* LexLine(const char* text)
{
    WordList* head = nullptr;
    WordList* tail = nullptr;
    auto push = [&](std::string& word) {
        if (word.empty()) return;
        WordList* item = static_cast<WordList*>(std::calloc(1, sizeof(WordList)));
        if (!item) return;
        item->word = CopyStringAlloc(word.c_str());
        item->previous = tail;
        if (tail) tail->next = item; else head = item;
        tail = item;
        word.clear();
    };
    std::string word;
    int depth = 0;
    for (const char* at = text ? text : ""; *at; ++at) {
        const char c = *at;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            push(word);
        } else if (c == ',' && depth == 0) {
            push(word);
        } else if (c == '\'') {
            // Single quotes vanish and their content joins the current word, so a'b c'd is the one
            // word "ab cd".
            for (++at; *at && *at != '\''; ++at) word += *at;
            // A missing closing quote ends the line here; otherwise the loop's step would move
            // past the terminator. What was gathered is still pushed below.
            if (!*at) break;
        } else if (c == '"' || c == '`') {
            // These quotes stay in the word, to be removed by CopyUnquoted. A backslash inside is
            // dropped and the character behind it taken literally.
            word += c;
            for (++at; *at && *at != c; ++at) {
                if (*at == '\\' && at[1]) ++at;
                word += *at;
            }
            if (!*at) break;
            word += c;
        } else {
            if (c == '(') ++depth;
            if (c == ')' && depth > 0) --depth;
            word += c;
        }
    }
    push(word);
    return head;
}

void FreeWordList(WordList* words)
{
    while (words) {
        WordList* next = words->next;
        std::free(words->word);
        std::free(words);
        words = next;
    }
}

namespace {

// A value that starts like a number is stored as one, with its suffix applied: "10k" becomes
// 10000. A double quote in front keeps it text, since NumParse then finds no digit. A null name is
// for list elements.
OptionVariable* NewValueItem(const char* name, const char* value)
{
    OptionVariable* item = static_cast<OptionVariable*>(std::calloc(1, sizeof(OptionVariable)));
    if (!item) return nullptr;
    item->name = name ? CopyUnquoted(name) : nullptr;
    const char* cursor = value;
    double number = 0.0;
    if (NumParse(&cursor, 0, &number)) {
        item->kind = OptionVariable::kReal;
        item->real = number;
    } else {
        item->kind = OptionVariable::kText;
        item->text = CopyUnquoted(value);
    }
    return item;
}

// The elements from "(" up to its matching ")"; *words moves past the ")".
// Returns false when the ")" is missing.
bool ParseList(const WordList** words, OptionVariable** out)
{
    OptionVariable* items = nullptr;
    int depth = 1;
    const WordList* w = (*words)->next;
    for (; w; w = w->next) {
        // Inner pairs only move the depth and stay in the list as text elements.
        if (std::strcmp(w->word, "(") == 0) ++depth;
        if (std::strcmp(w->word, ")") == 0 && --depth == 0) break;
        OptionVariable* item = NewValueItem(nullptr, w->word);
        if (item) {
            // Added at the head, so "( 1 2 3 )" is stored as 3, 2, 1.
            item->next = items;
            items = item;
        }
    }
    if (!w) {
        FreeOptionList(items);
        return false;
    }
    *out = items;
    *words = w;
    return true;
}

}  // namespace

// Accepts a bare name as a flag, and a name and value with or without blanks around the "=". Items
// are added at the head, so "a b=1" gives b, then a. A malformed line is logged and yields null,
// with the items built so far freed.
OptionVariable* ParseSetForm(const WordList* words)
{
    OptionVariable* result = nullptr;
    auto fail = [&](const char* message) {
        LogText(message);
        FreeOptionList(result);
        return static_cast<OptionVariable*>(nullptr);
    };
    for (const WordList* w = words; w; w = w->next) {
        std::string name = w->word;
        const char* valueWord = nullptr;
        const size_t equals = name.find('=');
        if (equals == std::string::npos) {
            if (w->next && w->next->word[0] == '=') {
                // "name =value" or "name = value"
                w = w->next;
                if (w->word[1]) {
                    valueWord = w->word + 1;
                } else {
                    if (!w->next) return fail("Error: bad set form.\n");
                    w = w->next;
                    valueWord = w->word;
                }
            } else {
                OptionVariable* item = static_cast<OptionVariable*>(std::calloc(1, sizeof(OptionVariable)));
                if (!item) continue;
                item->kind = OptionVariable::kFlag;
                item->name = CopyUnquoted(name.c_str());
                item->flag = 1;
                item->next = result;
                result = item;
                continue;
            }
        } else if (equals + 1 < name.size()) {
            valueWord = w->word + equals + 1;  // "name=value"
            // valueWord points into the word list, not into name, so it outlasts this cut:
            // "temp=27" leaves "temp" and 27.
            name.erase(equals);
        } else {
            name.erase(equals);  // "name= value"
            if (!w->next) {
                char message[600];
                std::snprintf(message, sizeof message, "Error:  %s equals what?.\n", name.c_str());
                return fail(message);
            }
            w = w->next;
            valueWord = w->word;
        }
        OptionVariable* item = nullptr;
        // The parenthesis must be a word of its own: "x = ( 1 2 )" is a list, while "(1" is plain
        // text.
        if (std::strcmp(valueWord, "(") == 0) {
            OptionVariable* elements = nullptr;
            // Moves w on to the closing parenthesis, so the loop goes on with the word behind the
            // list.
            if (!ParseList(&w, &elements)) return fail("Error: bad set form.\n");
            item = static_cast<OptionVariable*>(std::calloc(1, sizeof(OptionVariable)));
            if (!item) {
                FreeOptionList(elements);
                continue;
            }
            item->kind = OptionVariable::kList;
            item->name = CopyUnquoted(name.c_str());
            item->list = elements;
        } else {
            item = NewValueItem(name.c_str(), valueWord);
            if (!item) continue;
        }
        item->next = result;
        result = item;
    }
    return result;
}
