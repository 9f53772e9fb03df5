/*
 * Lists the entries of a library file as tab-separated rows and converts pin links between text
 * and numbers. ListLinkEntries builds rows of name, type and comment; ParseLinkRow takes such a
 * row apart and reads the pin list behind "pkg:", in the form LinkPinListText writes. Pin arrays
 * hold kLinkPinSlots numbers, part after part, and the first number below 1 ends the list when it
 * is counted.
 */
#include "analog/model_link.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "analog/model_rewrite.h"
#include "analog/model_text.h"
#include "model/spice_model_type.h"
#include "model/text_helpers.h"

int32_t LinkPinNumbers[kLinkPinSlots];
DeviceMenuNode* ModelDataNode = nullptr;

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A run of delimiters counts as one, so no token is empty and callers may read a token's first
// character without a test.
std::vector<std::string> Tokens(const std::string& text, const char* delimiters)
{
    std::vector<std::string> tokens;
    size_t at = text.find_first_not_of(delimiters);
    while (at != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, at);
        tokens.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

// With '(' among them, "NPN(BF=200" splits into the type word "NPN" and "BF=200".
constexpr char kLineDelimiters[] = " (\t\r\n";

// The type code of a model's type word.
char TypeCode(const std::string& word)
{
    struct Named {
        const char* word;
        char code;
    };
    static constexpr Named kNamed[] = {{"NJF", 'J'}, {"PJF", 'j'}, {"NPN", 'Q'}, {"PNP", 'q'}, {"NMOS", 'M'},
                                       {"PMOS", 'm'}, {"NMF", 'Z'}, {"PMF", 'z'}, {"CSW", 'W'}};
    for (const Named& named : kNamed)
        if (SameWordNoCase(word, named.word)) return named.code;
    // Type words outside the table go by their first letter, so "D" gives 'D'.
    return Upper(word[0]);
}

// The nodes of a subcircuit line and its '+' lines: every token before
// "PARAMS:" or one holding '='.
int NodeCount(const std::vector<std::string>& lines, size_t line, size_t firstToken)
{
    int count = 0;
    std::vector<std::string> tokens = Tokens(lines[line], kLineDelimiters);
    for (size_t t = firstToken;; ++t) {
        if (t >= tokens.size() || tokens[t][0] == ';') {
            if (++line >= lines.size() || lines[line].empty() || lines[line][0] != '+') return count;
            tokens = Tokens(lines[line].substr(1), kLineDelimiters);
            // Wraps to 0 at the loop's ++t, so the continuation line is read from its first token.
            // ".SUBCKT X741 1 2 3" followed by "+ 4 5 PARAMS: A=1" counts 5 nodes.
            t = static_cast<size_t>(-1);
            continue;
        }
        if (SameWordNoCase(tokens[t], "PARAMS:") || tokens[t].find('=') != std::string::npos) return count;
        ++count;
    }
}

// The type text of an entry line's tokens and whether the filter applies.
std::string TypeText(const std::vector<std::string>& lines, size_t line, const std::vector<std::string>& tokens,
                     bool subcircuit, bool* filtered)
{
    *filtered = false;
    // There is no type word to look up. Such a row, like one whose type word is unknown below, is
    // listed whatever the filter says.
    if (tokens.size() < 3) return "PARAM";
    if (subcircuit) {
        *filtered = true;
        return "SUB" + std::to_string(NodeCount(lines, line, 2));
    }
    const char* keyword = SpiceModelType(TypeCode(tokens[2]), nullptr, 1);
    if (!keyword) return tokens[2];
    *filtered = true;
    return keyword;
}

bool PassesFilter(const std::string& type, const std::string& filter)
{
    // The exception works one way: a ZENER filter lets DIODE entries through, a DIODE filter does
    // not admit ZENER.
    return filter.empty() || type == filter || (filter == "ZENER" && type == "DIODE");
}

}  // namespace

std::string LinkPinListText(const int32_t* numbers, int pins, bool busData)
{
    int count = 0;
    while (count < kLinkPinSlots && numbers[count] > 0) ++count;
    // A filled slot pins + 1 means the list reaches into a second part. With 3 pins and no bus
    // data, 1 to 6 give " (A:1,2,3)(B:4,5,6)", while 1 to 3 give " 1,2,3".
    const bool grouped = pins > 0 && pins + 1 < kLinkPinSlots && numbers[pins + 1] != 0;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (grouped && i % pins == 0) {
            text += i == 0 ? (busData ? "(" : " (") : ")(";
            text += static_cast<char>('A' + i / pins);
            text += ':';
        } else {
            text += i == 0 ? ' ' : ',';
        }
        text += std::to_string(numbers[i]);
    }
    return text + (grouped ? ")\n" : "\n");
}

std::string LinkCommentText(const std::string& description, const std::string& package,
                            const std::string& busData, const int32_t* numbers, int pins)
{
    // Cut to 63 characters before trimming. If nothing is left, the brackets are omitted.
    std::string bus = TrimModelText(busData.substr(0, 63));
    std::string text = TrimModelText(description) + " pkg:" + TrimModelText(package);
    if (!bus.empty()) text += " [" + bus + "]";
    return text + LinkPinListText(numbers, pins, !bus.empty());
}

void ParseLinkRow(const std::string& row, int pins, int32_t* numbers, LinkRowFields* fields)
{
    // Cleared before anything is read, so a row without "pkg:" leaves no pins of an earlier row
    // behind.
    std::memset(numbers, 0, sizeof(int32_t) * kLinkPinSlots);
    *fields = LinkRowFields{};
    const int at = FindWord("pkg:", row.c_str());
    const std::string head = at >= 0 ? row.substr(0, static_cast<size_t>(at)) : row;
    const size_t first = head.find('\t');
    const size_t second = first == std::string::npos ? first : head.find('\t', first + 1);
    // The description is the third tab field; + 2 skips the tab and the comment's leading
    // character, such as '*'.
    if (second != std::string::npos && second + 2 <= head.size()) fields->description = TrimModelText(head.substr(second + 2));
    if (at < 0) return;
    // Brackets and commas are delimiters here, so "(A:1,2)(B:3,4)" arrives as "A:1", "2", "B:3",
    // "4".
    const std::vector<std::string> tokens = Tokens(row.substr(static_cast<size_t>(at) + 4), " ,()\t\r\n");
    if (tokens.empty()) return;
    fields->package = tokens[0];
    int position = 0;
    bool reading = pins > 0;
    for (size_t t = 1; t < tokens.size(); ++t) {
        std::string token = tokens[t];
        if (token[0] == '[') {
            if (token.size() >= 2) fields->busData = token.substr(1, token.size() - 2);
            continue;
        }
        // Once a number is bad or the slots are full no more pins are stored, but the loop goes on
        // so that a later bus text in square brackets is still found.
        if (!reading) continue;
        if (token.size() >= 2 && std::isalpha(static_cast<unsigned char>(token[0])) && token[1] == ':') {
            // A part letter sets the position itself: with 3 pins "B:4" stores 4 in slot 3. The
            // range test comes before the cast and the store, which keeps the index inside the
            // array.
            const long start = static_cast<long>(Upper(token[0]) - 'A') * pins;
            if (start < 0 || start >= kLinkPinSlots) {
                reading = false;
                continue;
            }
            position = static_cast<int>(start);
            token.erase(0, 2);
        }
        const long number = std::strtol(token.c_str(), nullptr, 10);
        // strtol gives 0 for text that is not a number, so such a token ends the pins as well.
        if (number < 1) {
            reading = false;
            continue;
        }
        numbers[position++] = static_cast<int32_t>(number);
        if (position >= kLinkPinSlots) reading = false;
    }
}

// Keeps the last two digits and appends the new one: 123 and 4 give 234.
int TypeLinkDigit(int number, int digit) { return (number % 100) * 10 + digit; }

int CompleteLinkParts(const int32_t* numbers, int pins)
{
    if (pins <= 0) return 0;
    int count = 0;
    while (count < kLinkPinSlots && numbers[count] > 0) ++count;
    // The division drops a part begun but not filled: 7 numbers with 3 pins are 2 parts.
    return count / pins;
}

bool CanShowNextLinkPart(int part, const int32_t* numbers, int pins)
{
    if (pins <= 0) return false;
    const int complete = CompleteLinkParts(numbers, pins);
    // part counts from 0, and the next part may be the first empty one: with 3 pins and 6 numbers,
    // part 1 may still move on to part 2 if the slots hold it. The limit of 26 matches the part
    // letters A to Z.
    return part < complete && pins * complete < kLinkPinSlots && (part + 2) * pins <= kLinkPinSlots && part + 1 < 26;
}

std::string LinkFileName(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in "BJT.MOD" gives "Bjt.mod".
    for (size_t i = 0; i < name.size(); ++i) name[i] = i == 0 ? Upper(name[i]) : Lower(name[i]);
    return name;
}

void ListLinkEntries(const LibraryText& text, const std::string& filter, char letter, LinkListing* out)
{
    const ModelFileFault fault = FindModelFileFault(text);
    // The list stops in front of the fault, so the entries before it are still shown.
    const size_t end = fault.fault ? fault.line - 1 : text.lines.size();
    const char wanted = Upper(letter);
    std::string previous;
    size_t longest = 0;
    int depth = 0;
    for (size_t i = 0; i < end; ++i) {
        const std::string& line = text.lines[i];
        if (line.empty() || line[0] != '.') {
            previous = line;
            continue;
        }
        const std::vector<std::string> tokens = Tokens(line, kLineDelimiters);
        const std::string& keyword = tokens[0];
        const bool opens = SameWordNoCase(keyword, ".SUBCKT");
        if (depth > 0) {
            if (opens) ++depth;
            else if (SameWordNoCase(keyword, ".ENDS")) --depth;
            continue;
        }
        if (!opens && !SameWordNoCase(keyword, ".MODEL") && !SameWordNoCase(keyword, ".PARAM")) continue;
        // Set before the tests below, so a subcircuit they leave out still keeps its inner .MODEL
        // lines from being listed.
        if (opens) depth = 1;
        if (tokens.size() < 2) continue;
        std::string shown = tokens[1];
        if (wanted) {
            const char first = Upper(shown[0]);
            // Names beginning with X or A pass for any wanted letter. The letter is then cut from
            // the shown name, while the row's second member keeps the full one.
            if (first != wanted && first != 'X' && first != 'A') continue;
            shown.erase(0, 1);
        }
        // Measured before the filter, so names it hides can still widen the first column.
        if (shown.size() > longest) longest = shown.size();
        bool filtered;
        const std::string type = TypeText(text.lines, i, tokens, opens, &filtered);
        if (filtered && !PassesFilter(type, filter)) continue;
        std::string row = shown + "\t" + type;
        if (wanted) {
            if (!previous.empty() && (previous[0] == '*' || previous[0] == 'x')) row += "\t" + previous;
            else previous.clear();
        }
        out->rows.push_back({row, tokens[1]});
    }
    // A longest name of 8 gives 45, raised to 50; one of 12 gives 65, with the second stop at 215.
    const int first = static_cast<int>(5 * longest + 5);
    out->tabStops[0] = first > 50 ? first : 50;
    out->tabStops[1] = out->tabStops[0] + 150;
}
