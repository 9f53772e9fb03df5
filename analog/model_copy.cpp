/*
 * Copies a model or subcircuit from a library file into the netlist and adapts it line by line.
 * Each line is trimmed, a controlled source is joined with its '+' lines, expressions in braces
 * are replaced by values, and POLY sources are converted before the text is written. One Copy
 * record carries the settings, nesting depth and problem flags through these steps. Problems are
 * noted in the output as they occur, but the user is told once, after the copy.
 */
#include "analog/model_copy.h"

#include <cctype>
#include <cstring>

#include "analog/netlist_state.h"
#include "analog/param_expression.h"
#include "analog/poly_conversion.h"
#include "analog/used_models.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// A joined POLY source stays below this length; further '+' pieces are
// dropped.
constexpr size_t kJoinedLineCap = 512;

bool StartsWith(const std::string& line, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    // The length test comes first, so a line shorter than the keyword cannot match. StrNICmp is
    // used here as true for equal text.
    return line.size() >= length && StrNICmp(line.c_str(), keyword, static_cast<int>(length));
}

bool SameWord(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && StrNICmp(a.c_str(), b, static_cast<int>(a.size()));
}

std::string Trimmed(const std::string& line)
{
    // Text from ';' on is a comment and is dropped before the blanks are trimmed, so a line with
    // only a comment becomes empty.
    std::string text = line.substr(0, line.find(';'));
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

enum class ModelKind { kPlain, kSimCode, kSource };

// The type word of ".model name type(...)": xsimcode and xsource models may
// leave their timing and data expressions without a value.
ModelKind KindOf(const std::string& line)
{
    if (!StartsWith(line, ".model")) return ModelKind::kPlain;
    // Starts behind the six characters of ".model". The first round skips the blanks and the name,
    // the second only the blanks, which leaves i at the type word: in ".model A1 xsimcode(" that
    // is 'x'. The comparison below depends on case.
    size_t i = 6;
    for (int word = 0; word < 2; ++word) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (word == 1) break;
        while (i < line.size() && line[i] != ' ') ++i;
    }
    const size_t end = line.find_first_of(" (", i);
    const std::string type = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (type == "xsimcode") return ModelKind::kSimCode;
    if (type == "xsource") return ModelKind::kSource;
    return ModelKind::kPlain;
}

struct Copy {
    LibraryFile& file;
    NetlistState& state;
    bool wholeFile;
    bool subcircuit;
    ModelKind kind;
    std::string name, suffix;
    char* usedList;
    const char* libraryId;
    const char* parameters;
    const char* defaults;
    uint32_t result = 0;
    bool polyProblems = false;
    bool parameterProblems = false;
    // Number of .SUBCKT blocks open at the current line.
    int depth = 0;
};

// The '+' lines after a controlled source, joined to it.
void JoinContinuations(Copy& c, std::string& line, unsigned* problems)
{
    std::string next;
    while (c.file.ReadLine(&next)) {
        const std::string piece = Trimmed(next);
        if (piece.empty() || piece[0] != '+') {
            // The line that ends the run was already read, so the file steps back one line and the
            // main loop reads it again.
            --c.file.next;
            return;
        }
        // The '+' is not copied, hence the - 1: a line of 500 and a piece of 12 make 511 and still
        // fit, a piece of 13 does not.
        if (line.size() + piece.size() - 1 < kJoinedLineCap) {
            line += piece.substr(1);
        } else {
            *problems |= kPolyTooLong;
        }
    }
}

void RecordNestedSubcircuit(Copy& c, const std::string& line)
{
    if (!c.usedList || !c.libraryId) return;
    // The last word of an X line is taken as the name of the subcircuit it calls, and is listed as
    // "libraryId|name". The result bits of AddUsedModel go into the copy's result.
    const size_t blank = line.find_last_of(" \t");
    if (blank == std::string::npos) return;
    const std::string entry = std::string(c.libraryId) + "|" + line.substr(blank + 1);
    int index;
    c.result |= static_cast<uint32_t>(AddUsedModel(kUsedModelListSize, c.usedList, entry.c_str(), &index));
}

bool MayStayEmpty(const Copy& c, const std::string& expression)
{
    std::string word = Trimmed(expression);
    return (c.kind == ModelKind::kSimCode && SameWord(word, "mntymx")) ||
           (c.kind == ModelKind::kSource && SameWord(word, "srcdata"));
}

// Replaces every {expression} by its value. On a fault the line as read is
// written as a comment and the line becomes the fault's message; false.
bool SubstituteParameters(Copy& c, std::string& line)
{
    const size_t open = line.find('{');
    if (open == std::string::npos) return true;
    std::string rebuilt = line.substr(0, open);
    size_t at = open;
    // Text outside braces is copied character by character, and each expression is evaluated where
    // it stands, so a line may hold several.
    while (at < line.size()) {
        if (line[at] != '{') {
            rebuilt += line[at++];
            continue;
        }
        size_t close = line.find('}', at + 1);
        // Without a closing brace the expression runs to the end of the line, and the loop ends
        // after it.
        if (close == std::string::npos) close = line.size();
        const std::string expression = line.substr(at + 1, close - at - 1);
        std::string value;
        const int fault = EvalParamExpression(&value, expression.c_str(), c.parameters, c.defaults);
        at = close + 1;
        if (fault == 0) {
            rebuilt += value;
            continue;
        }
        // For these two words a failed evaluation is no problem: the braces vanish and nothing
        // takes their place.
        if (MayStayEmpty(c, expression)) continue;
        c.result |= kProblemParameters;
        c.parameterProblems = true;
        WriteNetlistText(c.state, ("*" + line).c_str());
        char message[kMessageTextSize];
        LoadStringText(fault, message, sizeof message);
        line = std::string(message) + ": {" + expression + "}\r\n";
        return false;
    }
    line = rebuilt;
    return true;
}

// The controlling and output letters of a controlled source, or 0.
void SourceLetters(char first, char* control, char* output)
{
    // The first letter gives the source type: 'E' is a voltage controlled by a voltage, 'F' a
    // current controlled by a current. A zero control letter tells CopyLine that the line is no
    // controlled source.
    switch (std::toupper(static_cast<unsigned char>(first))) {
    case 'E': *control = 'V', *output = 'V'; break;
    case 'F': *control = 'I', *output = 'I'; break;
    case 'G': *control = 'V', *output = 'I'; break;
    case 'H': *control = 'I', *output = 'V'; break;
    default: *control = *output = 0; break;
    }
}

// One line of the text; false when the copy ends after it.
bool CopyLine(Copy& c, const std::string& read)
{
    std::string line = Trimmed(read);
    // Nested definitions have to be counted so that an inner .ENDS does not end the copy: outer
    // .SUBCKT 1, inner 2, inner .ENDS back to 1, outer .ENDS 0.
    if (StartsWith(line, ".SUBCKT")) ++c.depth;
    char control = 0, output = 0;
    unsigned problems = 0;
    if (c.subcircuit && !line.empty()) {
        SourceLetters(line[0], &control, &output);
        // Joining comes before substitution, so expressions on the '+' lines are replaced too.
        if (control) JoinContinuations(c, line, &problems);
        if (line[0] == 'X' || line[0] == 'x') RecordNestedSubcircuit(c, line);
    }
    const bool substituted = SubstituteParameters(c, line);
    std::string converted;
    // After a failed substitution the line holds an error message, which must not be parsed as a
    // source.
    if (control && substituted && ConvertPolySource(line, control, output, &converted, &problems))
        line = converted;
    bool more = true;
    if (!c.wholeFile && c.subcircuit && StartsWith(line, ".ENDS") && --c.depth == 0) {
        // The closing line is rebuilt with the name and suffix of the first line, so that both
        // ends of the definition agree.
        line = ".ENDS " + c.name + c.suffix;
        more = false;
    }
    // The line end is added before the problem texts, which are appended behind the finished line.
    line += "\r\n";
    AppendPolyProblems(&line, problems);
    if (problems) c.polyProblems = true;
    WriteNetlistText(c.state, line.c_str());
    return more && !c.state.fileError;
}

// The '#' part that directly follows the name: ".SUBCKT XAMP#2 1 2" with the name XAMP gives "#2".
// It is empty when the name is not found or no '#' follows.
std::string Suffix(const std::string& firstLine, const std::string& name)
{
    const int at = FindWord(name.c_str(), firstLine.c_str());
    if (at <= 0) return std::string();
    const size_t hash = static_cast<size_t>(at) + name.size();
    if (hash >= firstLine.size() || firstLine[hash] != '#') return std::string();
    const size_t end = firstLine.find_first_of(" \t", hash);
    return firstLine.substr(hash, end == std::string::npos ? std::string::npos : end - hash);
}

}  // namespace

// The caller has already read firstLine; the rest comes from the file's current position. The name
// "?" copies the file to its end. Returns the problem bits gathered on the way.
uint32_t CopyModelText(LibraryFile& file, NetlistState& state, const char* name, const std::string& firstLine,
                       char* usedList, const char* libraryId, const char* parameters, const char* defaults)
{
    Copy c{file, state, std::strcmp(name, "?") == 0, false, KindOf(Trimmed(firstLine)), name, "",
           usedList, libraryId, parameters, nullptr};
    // The second character separates ".SUBCKT" from ".MODEL". A whole file is handled like a
    // subcircuit, so its sources are converted too.
    c.subcircuit = c.wholeFile || (firstLine.size() > 1 && (firstLine[1] == 'S' || firstLine[1] == 's'));
    if (!c.wholeFile && c.subcircuit) c.suffix = Suffix(firstLine, c.name);
    if (defaults) {
        // Defaults are passed on from their first '{'; a text without one counts as no defaults.
        const char* brace = std::strchr(defaults, '{');
        if (brace) c.defaults = brace;
    }
    std::string line = firstLine;
    while (CopyLine(c, line)) {
        if (!file.ReadLine(&line)) break;
        // A model consists of its first line and the '+' lines after it, so the first other line
        // ends it. Subcircuits end inside CopyLine.
        if (!c.subcircuit && Trimmed(line).compare(0, 1, "+") != 0) break;
    }
    // The messages show the name without its first character.
    const char* shortName = c.name.empty() ? "" : c.name.c_str() + 1;
    if (c.polyProblems) MessageBoxId(MainWindowUi, IDS_POLY_PROBLEMS, 0, shortName);
    if (c.parameterProblems) MessageBoxId(MainWindowUi, IDS_PARAM_PROBLEMS, 0, shortName);
    return c.result;
}
