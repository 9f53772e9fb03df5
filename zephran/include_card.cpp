/*
 * Splits include cards into words and decides which file names may be followed. ReadIncludeCard
 * returns the file and section, or a problem text; a ".lib" card with one word is a problem to it
 * but a section heading to IsSectionStart, so the caller must know which of the two it is looking
 * for. RefusedIncludePath and IsAbsoluteWindowsPath look at the spelling alone and open nothing.
 */
#include "zephran/include_card.h"

#include "zephran/text_words.h"

#include <cctype>
#include <vector>

namespace {

bool IsNameBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words after the card's first word: a quoted one (blanks and all)
// ends at its closing quote; a bare one at a blank or at ';', which starts
// a comment; a word "$" or one starting with ';' ends the card. False when
// a quote is not closed.
bool ArgumentWords(const std::string& card, std::vector<std::string>* words)
{
    // The first word is skipped whole, whatever follows ".inc" or ".lib" in it. From .lib "C:\my
    // models\a.lib" TT ; typical come the two words C:\my models\a.lib and TT.
    size_t i = 0;
    while (i < card.size() && !IsNameBlank(card[i])) ++i;
    while (true) {
        while (i < card.size() && IsNameBlank(card[i])) ++i;
        if (i >= card.size() || card[i] == ';') return true;
        if (card[i] == '"' || card[i] == '\'') {
            const size_t close = card.find(card[i], i + 1);
            if (close == std::string::npos) return false;
            words->push_back(card.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const size_t start = i;
        while (i < card.size() && !IsNameBlank(card[i]) && card[i] != ';') ++i;
        const std::string word = card.substr(start, i - start);
        if (word == "$") return true;
        words->push_back(word);
    }
}

}  // namespace

// file and section are set only when problem stays empty, and then file is not empty.
IncludeCard ReadIncludeCard(const std::string& card)
{
    IncludeCard c;
    c.library = StartsWithNoCase(card, ".lib");
    std::vector<std::string> words;
    if (!ArgumentWords(card, &words)) {
        c.problem = "the quote of the file name is not closed";
    } else if (words.empty() || words[0].empty()) {
        c.problem = "the include card names no file";
    } else if (c.library && words.size() < 2) {
        c.problem = "the library card names no section (\".lib file section\"): " + words[0];
    } else {
        c.file = words[0];
        if (c.library) c.section = words[1];
    }
    return c;
}

bool IsSectionStart(const std::string& card, std::string* name)
{
    if (!StartsWithNoCase(card, ".lib")) return false;
    std::vector<std::string> words;
    if (!ArgumentWords(card, &words) || words.size() != 1) return false;
    *name = words[0];
    return true;
}

bool IsSectionEnd(const std::string& card)
{
    return StartsWithNoCase(card, ".endl");
}

bool IsAbsoluteWindowsPath(const std::string& path)
{
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string RefusedIncludePath(const std::string& file)
{
    // file must not be empty, which ReadIncludeCard ensures when it reports no problem. The
    // network test comes before the one for a single slash, which would otherwise catch network
    // paths too.
    if (file[0] == '~') return "an include may not name a home-folder path: " + file;
    const bool slash0 = file[0] == '\\' || file[0] == '/';
    if (slash0 && file.size() > 1 && (file[1] == '\\' || file[1] == '/'))
        return "an include may not name a network path: " + file;
    if (slash0) return "an include may not name a Unix path or a path without its drive: " + file;
    return "";
}
