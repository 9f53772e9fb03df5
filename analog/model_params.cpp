/*
 * Holds a model's parameters as editable rows and turns them back into SPICE text. A ParamList is
 * filled from the string table or from the comment rows of an alias base; ParseModelLine then lays
 * the values of a model line over it, EditModelParamValue changes single rows, and BuildModelText
 * writes what differs from the defaults. The entry text functions wrap those items into a complete
 * library entry. The vectors reference, rows and asRead share one index; items without a row of
 * their own go into kept and also stand at the end of rows, past the last reference index.
 */
#include "analog/model_params.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analog/analog_state.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/messages.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// A line of the items is continued before an item once it is this long.
constexpr size_t kWrapColumn = 66;
// The longest value the value field gives.
constexpr size_t kValueLength = 16;
// Ends a row that shows its default. RowItem writes nothing for such a row, and ParseModelLine
// takes a row without it as already given.
constexpr const char kStar[] = "\t*";

enum RangeKind { kNumericRange, kFlagRange, kTextRange };

std::string StringText(int id)
{
    char text[kMessageTextSize];
    LoadStringText(id, text, sizeof text);
    return text;
}

// StrNICmp returns nonzero when the texts are equal, the reverse of strcmp. The size test keeps a
// mere prefix from matching.
bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StrNICmp(a.c_str(), b.c_str(), static_cast<int>(a.size())) != 0;
}

std::string TrimmedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The name ends at a colon or tab, whichever comes first; a row with neither is all name.
std::string RowName(const std::string& row)
{
    const size_t end = row.find_first_of(":\t");
    return row.substr(0, end);
}

std::string RowDefault(const std::string& row) { return SkipTabFields(row.c_str(), 2); }

// "[Y/N]" in the description makes a flag and "[C8]" a text of up to 8 characters. Anything else,
// a lacking range included, is numeric. textLimit is 0 except for texts.
RangeKind KindOf(const std::string& row, size_t* textLimit)
{
    std::string range;
    *textLimit = 0;
    if (!ParseParamRange(&range, row.c_str())) return kNumericRange;
    if (SameNoCase(range, "Y/N")) return kFlagRange;
    if ((range[0] == 'C' || range[0] == 'c') && std::isdigit(static_cast<unsigned char>(range.c_str()[1]))) {
        *textLimit = static_cast<size_t>(std::atoi(range.c_str() + 1));
        return kTextRange;
    }
    return kNumericRange;
}

// The row's name and description with the value in place of its default.
std::string RowWithValue(const std::string& row, const std::string& value, bool starred)
{
    const size_t head = static_cast<size_t>(SkipTabFields(row.c_str(), 2) - row.c_str());
    std::string shown = row.substr(0, head);
    // A row with no default field does not end in a tab after its description; without this one
    // the value would run into the description.
    if (head > 0 && row[head - 1] != '\t') shown += '\t';
    return shown + value + (starred ? kStar : "");
}

bool IsStarred(const std::string& row)
{
    return row.size() >= 2 && row.compare(row.size() - 2, 2, kStar) == 0;
}

// The value is narrowed to float first, so numbers that differ only beyond float precision show
// the same text.
std::string EngText(double value)
{
    char text[kEngTextSize];
    FormatEngValue(static_cast<float>(value), text, 1);
    TrimSpaces(text);
    return text;
}

std::string GText(double value)
{
    char text[kEngTextSize];
    return FormatG(static_cast<float>(value), text);
}

// A numeric row shows its default as the number it reads as; flags and
// texts show it as it stands.
std::string ShownDefault(const std::string& row)
{
    std::string range;
    const std::string value = RowDefault(row);
    if (ParseParamRange(&range, row.c_str()) && std::isalpha(static_cast<unsigned char>(range[0]))) return value;
    return EngText(ParseEngValue(value.c_str()));
}

// Takes both "\n" and "\r\n" line ends and keeps a last line without one. A null text gives no
// lines, and a final line end adds no empty line.
std::vector<std::string> LinesOf(const char* text)
{
    std::vector<std::string> lines;
    if (!text) return lines;
    const char* p = text;
    while (*p) {
        const char* end = std::strchr(p, '\n');
        std::string line = end ? std::string(p, end) : std::string(p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (!end) break;
        p = end + 1;
    }
    return lines;
}

// The colon must follow the base directly: for the base "Q1", "*Q1:BF" matches and "*Q12:BF" does
// not. The size test keeps the index of the colon inside the line.
bool IsCommentRowOf(const std::string& line, const std::string& base)
{
    return !base.empty() && line.size() > base.size() + 1 && line[0] == '*' &&
           StrNICmp(line.c_str() + 1, base.c_str(), static_cast<int>(base.size())) != 0 &&
           line[base.size() + 1] == ':';
}

// The run of comment rows of base, each without its "*BASE:" prefix.
std::vector<std::string> CommentRun(const char* fileText, const char* base)
{
    const std::string name = base ? base : "";
    std::vector<std::string> run;
    for (const std::string& line : LinesOf(fileText)) {
        if (IsCommentRowOf(line, name)) {
            run.push_back(line.substr(name.size() + 2));
            continue;
        }
        // Lines before the first match are passed over; after it, the first other line ends the
        // run, so a later block of the same base is not joined to it.
        if (!run.empty()) break;
    }
    return run;
}

// Comment rows separate their fields with '|', while the row functions count tabs: "BF|Gain
// [0,]|100" becomes a row with the default 100.
std::string CommentRowText(const std::string& text)
{
    std::string row = TrimmedText(text);
    for (char& c : row)
        if (c == '|') c = '\t';
    return row;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The value the clause's braced items give name ("NAME="): a quoted text
// without its quotes or the word after '='; false when it is not there.
bool ClauseValue(const std::string& clause, const std::string& name, std::string* value)
{
    // Values count only after the opening brace, so equal text in the description before it is not
    // taken.
    const size_t brace = clause.find('{');
    if (brace == std::string::npos || name.empty()) return false;
    for (size_t at = brace + 1; at + name.size() <= clause.size(); ++at) {
        if (!StrNICmp(clause.c_str() + at, name.c_str(), static_cast<int>(name.size()))) continue;
        // Keeps a name from matching the tail of a longer one: in "{XRB=1 RB=5}", looking for
        // "RB=" passes over XRB and gives 5.
        if (at > 0 && IsNameChar(clause[at - 1])) continue;
        size_t from = at + name.size();
        // A quoted value may hold blanks and '}'; without its closing quote it runs to the end of
        // the clause.
        if (from < clause.size() && clause[from] == '"') {
            const size_t close = clause.find('"', from + 1);
            *value = clause.substr(from + 1, close == std::string::npos ? std::string::npos : close - from - 1);
            return true;
        }
        const size_t end = clause.find_first_of(" \t}", from);
        *value = clause.substr(from, end == std::string::npos ? std::string::npos : end - from);
        return true;
    }
    return false;
}

// '=' and the parentheses separate words like blanks do, so "NPN(BF=100)" reads as NPN, BF and
// 100. That is why callers must look for '=' before they take the next word.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')' || c == '='; }

// The next word of a model line; a braced expression is one word to its '}'.
std::string NextWord(const char** p)
{
    while (**p && IsSeparator(**p)) ++*p;
    // At the end of the text the word is empty, which ends the loop in ParseModelLine.
    const char* start = *p;
    if (*start == '{') {
        // An unclosed expression ends with its line, blanks after it aside.
        const char* close = std::strchr(start, '}');
        const char* end = close ? close + 1 : start + std::strcspn(start, "\r\n");
        *p = end;
        while (!close && end > start && (end[-1] == ' ' || end[-1] == '\t')) --end;
        return std::string(start, end);
    }
    while (**p && !IsSeparator(**p)) ++*p;
    return std::string(start, *p);
}

// Must be asked before NextWord, which steps over the '='. A line end stops the look ahead, so a
// '=' on the next line does not count.
bool EqualsFollows(const char* p)
{
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '=';
}

// Skips '=' and parentheses too, so it holds for "BF={X}" as well as "BF {X}".
bool BracedValueFollows(const char* p)
{
    while (*p && IsSeparator(*p)) ++p;
    return *p == '{';
}

// lastIndex is inclusive and may exceed the list. Kept items are not searched, as they have no
// reference row.
int FindRow(const ParamList& list, const std::string& name, int lastIndex)
{
    const int count = static_cast<int>(list.reference.size());
    for (int i = 0; i <= lastIndex && i < count; ++i)
        if (SameNoCase(RowName(list.reference[static_cast<size_t>(i)]), name)) return i;
    return -1;
}

// The item is needed twice: BuildModelText writes it from kept, and rows shows it below the
// parameters.
void Keep(ParamList* list, const std::string& item)
{
    list->kept.push_back(item);
    list->rows.push_back(item);
}

void ShowParamFault(UiHandle owner, int id, const std::string& name)
{
    MessageBoxId(owner, id, kUiIconHand, name.c_str());
}

// A flag given in a line: bare it is set; with '=' its value says.
void ReadFlagItem(ParamList* list, int index, const char** p, bool hasValue)
{
    bool yes = true;
    if (hasValue) {
        const std::string value = NextWord(p);
        // "0", an empty value and words starting with N clear the flag; any other value, such as
        // "1", sets it.
        yes = !(value.empty() || value[0] == 'N' || value[0] == 'n' || value == "0");
    }
    const std::string& ref = list->reference[static_cast<size_t>(index)];
    const std::string shown = yes ? "YES" : "NO";
    list->rows[static_cast<size_t>(index)] = RowWithValue(ref, shown, SameNoCase(shown, RowDefault(ref)));
}

void ReadTextItem(ParamList* list, int index, const char** p)
{
    std::string value = NextWord(p);
    // BuildModelText writes alias texts in quotes; here a pair around the word is taken off before
    // it is compared with the default.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const std::string& ref = list->reference[static_cast<size_t>(index)];
    list->rows[static_cast<size_t>(index)] = RowWithValue(ref, value, SameNoCase(value, RowDefault(ref)));
}

void ReadNumericItem(ParamList* list, int index, const std::string& name, const char** p, UiHandle owner)
{
    // When the word is no number, reading goes back to here, so that the word is read again as the
    // next parameter name instead of being lost.
    const char* before = *p;
    const std::string value = NextWord(p);
    float probe = 0;
    if (value.empty() || std::sscanf(value.c_str(), "%f", &probe) != 1) {
        ShowParamFault(owner, IDS_VALUE_EXPECTED, name);
        *p = before;
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // The row shows the rounded engineering form while asRead keeps the spelling of the file, so
    // an unedited value is written back unchanged. No star is set even when the value equals the
    // default; RowItem sorts that out.
    list->rows[i] = RowWithValue(list->reference[i], EngText(ParseEngValue(value.c_str())), false);
    list->asRead[i] = value;
}

// The item a row writes, or empty when it is still its default.
std::string RowItem(const ParamList& list, size_t i, bool alias)
{
    const std::string& ref = list.reference[i];
    const std::string& row = list.rows[i];
    if (IsStarred(row)) return "";
    const std::string name = RowName(ref);
    const std::string value = ParamRowValue(row);
    const std::string fallback = RowDefault(ref);
    size_t limit = 0;
    switch (KindOf(ref, &limit)) {
    case kFlagRange:
        if (SameNoCase(value, fallback)) return "";
        // An alias needs a value for a flag, "NAME=1" or "NAME=0"; in a model line the bare name
        // stands for YES.
        if (alias) return name + "=" + (SameNoCase(value, "YES") ? "1" : "0");
        return SameNoCase(value, "YES") ? name : "";
    case kTextRange:
        // Texts are written for aliases only, in quotes, so that ClauseValue can read blanks in
        // them.
        if (!alias || SameNoCase(value, fallback)) return "";
        return name + "=\"" + value + "\"";
    case kNumericRange:
        break;
    }
    const std::string text = list.asRead[i].empty() ? value : list.asRead[i];
    const double number = ParseEngValue(text.c_str()), standard = ParseEngValue(fallback.c_str());
    // Compared both as floats and as printed text, so a difference that would not show in the
    // written number does not count as a change.
    if (static_cast<float>(number) == static_cast<float>(standard) || GText(number) == GText(standard)) return "";
    // An edit clears asRead, so the new number is written then; otherwise the text from the file
    // is.
    return name + "=" + (list.asRead[i].empty() ? GText(number) : list.asRead[i]);
}

// Each item is followed by a blank, which the entry text functions drop at the end. The line is
// broken before an item once it has 66 characters or more, so a line of 65 still takes a whole
// further item.
void AppendItem(std::string* text, const std::string& item, bool wrap, const std::string& continuation)
{
    if (wrap) {
        const size_t lineStart = text->rfind('\n');
        const size_t length = lineStart == std::string::npos ? text->size() : text->size() - lineStart - 1;
        if (length >= kWrapColumn) {
            // Takes the blank after the last item away so that the broken line does not end in
            // one.
            if (!text->empty() && text->back() == ' ') text->pop_back();
            *text += continuation;
        }
    }
    *text += item + " ";
}

ParamEdit Changed()
{
    ParamEdit edit;
    edit.changed = 1;
    return edit;
}

ParamEdit Refused(int message, const std::string& arg = std::string())
{
    ParamEdit edit;
    edit.message = message;
    edit.arg = arg;
    return edit;
}

ParamEdit EditNumericRow(ParamList* list, size_t i, const std::string& typed)
{
    const std::string& ref = list->reference[i];
    std::string& row = list->rows[i];
    if (typed == "*") {
        // A typed star asks for the default; a row without one has nothing to go back to.
        if (RowDefault(ref).empty()) return Refused(IDS_NO_DEFAULT_VALUE);
        if (IsStarred(row)) return ParamEdit();
        row = RowWithValue(ref, ShownDefault(ref), true);
        list->asRead[i].clear();
        return Changed();
    }
    float value = 0;
    if (!ParseFloat(typed.c_str(), &value)) return ParamEdit();
    // Typing the shown number again is no change, and it leaves the file's more exact spelling in
    // asRead untouched.
    if (static_cast<float>(ParseEngValue(ParamRowValue(row).c_str())) == value) return ParamEdit();
    std::string range;
    if (ParseParamRange(&range, ref.c_str())) {
        // "0,1" sets both bounds, "0," or "0" only the minimum and ",1" only the maximum. Both
        // bounds are themselves allowed, and the comparison is made in float on both sides so that
        // a typed bound passes.
        const size_t comma = range.find(','), lastComma = range.rfind(',');
        const std::string low = range.substr(0, comma);
        if (!low.empty() && value < static_cast<float>(ParseEngValue(low.c_str())))
            return Refused(IDS_VALUE_BELOW_MINIMUM, EngText(ParseEngValue(low.c_str())));
        const std::string high = lastComma == std::string::npos ? "" : range.substr(lastComma + 1);
        if (!high.empty() && value > static_cast<float>(ParseEngValue(high.c_str())))
            return Refused(IDS_VALUE_ABOVE_MAXIMUM, EngText(ParseEngValue(high.c_str())));
    }
    row = RowWithValue(ref, EngText(value), false);
    // Without this RowItem would go on writing the old text from the file.
    list->asRead[i].clear();
    return Changed();
}

ParamEdit EditWordRow(ParamList* list, size_t i, const std::string& typed, RangeKind kind, size_t limit)
{
    const std::string& ref = list->reference[i];
    std::string& row = list->rows[i];
    if (typed == "*") {
        if (IsStarred(row)) return ParamEdit();
        row = RowWithValue(ref, RowDefault(ref), true);
        return Changed();
    }
    const std::string current = ParamRowValue(row);
    if (SameNoCase(typed, current)) return ParamEdit();
    std::string value = typed;
    if (kind == kFlagRange) {
        // The first letter decides, so "y" and "yes" both give YES. An empty input yields the
        // terminating zero here and is refused.
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(typed.c_str()[0])));
        if (first != 'Y' && first != 'N') return Refused(IDS_FLAG_YES_OR_NO);
        value = first == 'Y' ? "YES" : "NO";
        if (value == current) return ParamEdit();
    } else if (typed.size() > limit) {
        return Refused(IDS_TOO_MANY_CHARACTERS);
    }
    // Typing the default itself brings the star back, whatever its case, and the row is not
    // written any more.
    row = RowWithValue(ref, value, SameNoCase(value, RowDefault(ref)));
    return Changed();
}

}  // namespace

// Returns a pointer into the given text, valid as long as that text. With fewer than n tabs it is
// the terminating zero, so a lacking field reads as empty.
const char* SkipTabFields(const char* text, int n)
{
    while (n > 0 && *text) {
        if (*text++ == '\t') --n;
    }
    return text;
}

int ParseParamRange(std::string* range, const char* row)
{
    range->clear();
    const char* description = SkipTabFields(row, 1);
    const char* end = SkipTabFields(description, 1);
    const char* open = std::strchr(description, '[');
    // The bracket must open within the description; one in the default field is not a range.
    if (!open || open >= end) return 0;
    for (const char* p = open + 1; p < end; ++p) {
        // A blank inside the bracket makes it ordinary text, so "[see note]" is no range. An empty
        // pair of brackets counts as none either.
        if (*p == ' ' || *p == '\t') return 0;
        if (*p == ']') {
            range->assign(open + 1, p);
            return range->empty() ? 0 : 1;
        }
    }
    return 0;
}

int ParseModelParamComment(const char* fileText, const char* base, std::string* row, int n)
{
    const std::vector<std::string> run = CommentRun(fileText, base);
    // Row 0 is the title of the run. Outside the run the result is 0 and row stays as it was.
    if (n < 0 || static_cast<size_t>(n) >= run.size()) return 0;
    *row = CommentRowText(run[static_cast<size_t>(n)]);
    return 1;
}

void FillModelParamList(ParamList* list, int first, int last)
{
    *list = ParamList();
    if (first == IDS_OPTIONS_KEYWORD) {
        list->tabStops[1] = 240;
        list->tabStops[2] = 275;
    }
    // The row at first is the title, so parameters start one id later. Empty strings give no row.
    for (int id = first + 1; id <= last; ++id) {
        const std::string row = StringText(id);
        if (row.empty()) continue;
        // The three vectors must grow together, since one index serves them all.
        list->reference.push_back(row);
        list->asRead.emplace_back();
        list->rows.push_back(RowWithValue(row, ShownDefault(row), true));
    }
}

int FillAliasParamList(ParamList* list, const char* fileText, const char* base, std::string* title)
{
    *list = ParamList();
    list->tabStops[0] = 58;
    const std::vector<std::string> run = CommentRun(fileText, base);
    // Without comment rows for the base the list stays empty and title is not touched; otherwise
    // the result counts the title row too.
    if (run.empty()) return 0;
    *title = TrimmedText(run[0]);
    for (size_t n = 1; n < run.size(); ++n) {
        const std::string row = CommentRowText(run[n]);
        std::string name = RowName(row);
        std::string found;
        // The '=' belongs to the sought name, so "R" does not match "RB=5".
        const bool given = ClauseValue(ModelClauseText, name + "=", &found);
        size_t limit = 0;
        const RangeKind kind = KindOf(row, &limit);
        std::string fallback = RowDefault(row), shown = found;
        if (kind == kFlagRange) {
            shown = found == "1" ? "YES" : "NO";
        } else if (kind == kNumericRange) {
            // Default and given value are brought to the same form before they are compared, so a
            // default of "1000" and a given "1e3" count as equal and the row is starred.
            fallback = EngText(ParseEngValue(fallback.c_str()));
            shown = EngText(ParseEngValue(found.c_str()));
        }
        const bool starred = !given || SameNoCase(shown, fallback);
        list->reference.push_back(row);
        // Kept only for a changed number, to write it back as the clause spelled it.
        list->asRead.push_back(!starred && kind == kNumericRange ? found : "");
        list->rows.push_back(RowWithValue(row, starred ? fallback : shown, starred));
    }
    return static_cast<int>(run.size());
}

void ParseModelLine(ParamList* list, const char* line, int lastIndex, UiHandle owner)
{
    const char* p = line ? line : "";
    for (;;) {
        std::string word = NextWord(&p);
        if (word.empty()) break;
        // Continuation marks are taken off: "+BF" becomes "BF", and a lone "+" becomes empty and
        // is passed over.
        word.erase(0, word.find_first_not_of('+'));
        if (word.empty() || SameNoCase(word, ".OPTIONS")) continue;
        if (SameNoCase(word, ".MODEL")) {
            // The two words after ".MODEL", the name and the type of the model, are no parameters.
            NextWord(&p);
            NextWord(&p);
            continue;
        }
        const bool hasValue = EqualsFollows(p);
        const int index = FindRow(*list, word, lastIndex);
        if (index < 0) {
            // Unknown parameters are carried along with their values, so that editing the model
            // does not drop them.
            Keep(list, hasValue ? word + "=" + NextWord(&p) : word);
            continue;
        }
        // An expression cannot be shown as a number, so the whole item is kept as text and the row
        // stays at its default.
        if (BracedValueFollows(p)) {
            Keep(list, word + "=" + NextWord(&p));
            continue;
        }
        // A row without its star already has a value. The repeated one is reported and its value
        // skipped, as it would otherwise be read as the next name.
        if (!IsStarred(list->rows[static_cast<size_t>(index)])) {
            ShowParamFault(owner, IDS_BAD_PARAMETER_NAME, word);
            if (hasValue) NextWord(&p);
            continue;
        }
        size_t limit = 0;
        switch (KindOf(list->reference[static_cast<size_t>(index)], &limit)) {
        case kFlagRange: ReadFlagItem(list, index, &p, hasValue); break;
        case kTextRange: ReadTextItem(list, index, &p); break;
        case kNumericRange: ReadNumericItem(list, index, word, &p, owner); break;
        }
    }
}

std::string ParamRowValue(const std::string& row)
{
    std::string value = SkipTabFields(row.c_str(), 2);
    // The default mark is part of the row text but not of the value: "100", tab, "*" gives "100".
    if (value.size() >= 1 && value.back() == '*' && value.size() >= 2 && value[value.size() - 2] == '\t')
        value.erase(value.size() - 2);
    return value;
}

ParamEdit EditModelParamValue(ParamList* list, int index, const char* typed)
{
    // Kept items stand in rows beyond the reference rows and cannot be edited here.
    if (index < 0 || static_cast<size_t>(index) >= list->reference.size()) return ParamEdit();
    std::string value = TrimmedText(typed ? typed : "");
    // The cut comes before the checks of the row kind, so these see 16 characters at most.
    if (value.size() > kValueLength) value.resize(kValueLength);
    const size_t i = static_cast<size_t>(index);
    size_t limit = 0;
    const RangeKind kind = KindOf(list->reference[i], &limit);
    ParamEdit edit = kind == kNumericRange ? EditNumericRow(list, i, value) : EditWordRow(list, i, value, kind, limit);
    if (edit.changed) ModelTextChanged = 1;
    return edit;
}

std::string BuildModelText(const ParamList& list, int first, int last, bool alias)
{
    const bool options = first == IDS_OPTIONS_KEYWORD;
    // The flag is cleared when the table reaches RSHUNT and set again below only when that row
    // writes an item.
    if (options && last >= IDS_SPICE_OPTION_RSHUNT) RshuntOptionSet = 0;
    const std::string continuation = options ? "\n" + StringText(IDS_OPTIONS_KEYWORD) : "\n+ ";
    std::string text;
    for (size_t i = 0; i < list.reference.size(); ++i) {
        const std::string item = RowItem(list, i, alias);
        if (item.empty()) continue;
        // Row i of the list belongs to the string id first + 1 + i, as the title takes the first
        // id.
        if (options && first + 1 + static_cast<int>(i) == IDS_SPICE_OPTION_RSHUNT) RshuntOptionSet = 1;
        // Alias items stay on one line, because they end up inside a single comment line.
        AppendItem(&text, item, !alias, continuation);
    }
    for (const std::string& item : list.kept) AppendItem(&text, item, !alias, continuation);
    return text;
}

std::string PlainModelEntryText(const std::string& description, const char* modelTemplate, const std::string& name,
                                const std::string& items)
{
    std::string text = description.empty() ? "" : "*" + description + "\n";
    std::string head = modelTemplate ? modelTemplate : "";
    const size_t mark = head.find("%s");
    // The name is put in by plain replacement, so a '%' in the name or elsewhere in the template
    // has no effect.
    if (mark != std::string::npos) head.replace(mark, 2, name);
    text += head;
    // The closing parenthesis takes the place of the last item's blank: "BF=200 " ends as
    // "BF=200)".
    text += items.empty() ? ")\n" : items.substr(0, items.size() - 1) + ")\n";
    return text;
}

std::string AliasModelEntryText(const std::string& description, const std::string& base, const std::string& items,
                                const std::string& name)
{
    std::string text = description, package;
    // The package clause is set aside first, since the old alias clause is then erased to the end
    // of the text and would take it along.
    const size_t pkg = text.find("pkg:");
    if (pkg != std::string::npos) {
        package = TrimmedText(text.substr(pkg));
        text.erase(pkg);
    }
    const size_t alias = text.find("alias:");
    if (alias != std::string::npos) text.erase(alias);
    text = TrimmedText(text);
    // With the description "Amp alias:Q1 pkg:T", base "Q2", items "BF=200 " and name "B1", the
    // entry is "*Amp alias:Q2 {BF=200} pkg:T" followed by ".PARAM AB1". ClauseValue reads the
    // values back from these braces.
    std::string entry = "*" + text + (text.empty() ? "" : " ") + "alias:" + base;
    if (!items.empty()) entry += " {" + items.substr(0, items.size() - 1) + "}";
    if (!package.empty()) entry += " " + package;
    return entry + "\n.PARAM A" + name + "\n";
}
