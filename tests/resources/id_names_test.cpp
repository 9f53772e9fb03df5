// Program code names its command and string ids from resources/resource_ids.h.
// A bare number where an id is meant (a case label, a comparison, an
// argument of a command or message function, a command or message constant,
// the first field of a table row) makes every reader look it up and silently
// parts from the header when an id moves. This scans the program's sources,
// everything but tests/ and resources/, for such numbers: command ids
// 3900-4102 everywhere, string ids 5000-7000 in case labels, constants and
// the message functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/source_scan.h"

namespace {

namespace fs = std::filesystem;

struct Finding {
    std::string file;  // relative to the scanned folder, with '/'
    int line;
    long number;
    std::string where;

    bool operator==(const Finding& o) const
    {
        return file == o.file && line == o.line && number == o.number && where == o.where;
    }
};

std::ostream& operator<<(std::ostream& out, const Finding& f)
{
    return out << f.file << ":" << f.line << ": bare id " << f.number << " in " << f.where;
}

bool IsCommandId(long n) { return n >= 3900 && n <= 4102; }
bool IsStringId(long n) { return n >= 5000 && n <= 7000; }
bool IsAnyId(long n) { return IsCommandId(n) || IsStringId(n); }

// Functions whose arguments are command ids (the Win32 menu and message
// calls, the menu and tool seams, the routing) and those that also take
// string ids (messages, captions, texts, file dialogs).
const char* const kCommandFunctions[] = {
    "SendMessageA", "PostMessageA", "SendMessage", "PostMessage", "EnableMenuItem", "CheckMenuItem",
    "ModifyMenuA", "AppendMenuA", "InsertMenuA", "GetMenuState", "MAKEWPARAM", "EnableItem", "CheckItem",
    "SetItemText", "EnableTool", "CheckTool", "ToggleTools", "IsToolSelected", "EnableMenuAndTool", "Grey",
    "Enable", "EnableRange", "Tool", "FindCommand", "ChooseCommandRoute", "IsDialogCommand",
    "MenuCommandHelpTopic", "FindDialogLauncher", "PlaceLibraryDevice", "IsDevicePlacementId",
};
const char* const kMessageFunctions[] = {
    "MessageBoxId", "UtilMessageBoxId", "SetFrameCaption", "LoadStringText", "LoadText",
    "AskFileFromString", "DialogFieldError", "RawReadError", "LookForLibrary", "OpenLibrary",
};

bool OneOf(const std::string& name, const char* const* first, const char* const* last)
{
    return std::find_if(first, last, [&](const char* n) { return name == n; }) != last;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The id a token spells: four decimal digits, nothing else; else -1.
long IdNumber(const Token& token)
{
    const std::string& t = token.text;
    return t.size() == 4 && std::all_of(t.begin(), t.end(), IsDigit) ? std::stol(t) : -1;
}

bool IsCommandFunction(const std::string& name)
{
    const size_t suffix = std::strlen("Command");
    return OneOf(name, std::begin(kCommandFunctions), std::end(kCommandFunctions)) ||
           (name.size() > suffix && name.compare(name.size() - suffix, suffix, "Command") == 0);
}

// A constant named for a command, message or text: kRunCommand, kMsgNoMemory.
bool IsIdConstantName(const std::string& name)
{
    if (name.size() < 2 || name[0] != 'k' || !std::isupper(static_cast<unsigned char>(name[1]))) return false;
    for (const char* word : {"Command", "Cmd", "Msg", "Message", "String", "Text", "Id"}) {
        for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
            const size_t next = at + std::strlen(word);
            if (next == name.size() || !std::islower(static_cast<unsigned char>(name[next]))) return true;
        }
    }
    return false;
}

std::vector<Finding> ScanText(const std::string& file, const std::string& text)
{
    const std::vector<Token> t = Tokens(CodeOnly(text));
    // The text of the token at i + offset, empty outside the file.
    auto at = [&](size_t i, int offset) -> const std::string& {
        static const std::string kNone;
        const size_t k = i + static_cast<size_t>(offset);
        return (offset < 0 && i < static_cast<size_t>(-offset)) || k >= t.size() ? kNone : t[k].text;
    };
    auto comparison = [&](size_t i, int offset) {
        const size_t k = i + static_cast<size_t>(offset);
        return !at(i, offset).empty() && IsComparison(t[k]);
    };
    std::vector<Finding> found;
    for (size_t i = 0; i < t.size(); ++i) {
        const long n = IdNumber(t[i]);
        if (!IsAnyId(n)) continue;
        const bool commandId = IsCommandId(n);
        auto add = [&](const std::string& where) { found.push_back({file, t[i].line, n, where}); };
        if (at(i, -1) == "case" && at(i, 1) == ":")
            add("a case label");
        else if (commandId && (comparison(i, -1) || comparison(i, 1)))
            add("a comparison");
        else if (at(i, -1) == "=" && (IsIdConstantName(at(i, -2)) || at(i, -3) == "WPARAM"))
            add("a constant");
        // The first field of a row of a table: = {{4075, ...}, {4076, 167, RunSimulationCommand}, ...}.
        else if (commandId && at(i, -1) == "{" && at(i, 1) == "," &&
                 (at(i, -2) == "{" || (at(i, -2) == "," && at(i, -3) == "}")))
            add("a table row");
    }
    // Every number among the arguments of a command or message function.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i + 1].text != "(") continue;
        const std::string& name = t[i].text;
        const bool messages = OneOf(name, std::begin(kMessageFunctions), std::end(kMessageFunctions));
        if (!messages && !IsCommandFunction(name)) continue;
        int depth = 0;
        for (size_t a = i + 1; a < t.size(); ++a) {
            if (t[a].text == "(") ++depth;
            if (t[a].text == ")" && --depth == 0) break;
            const long n = IdNumber(t[a]);
            if (IsCommandId(n) || (messages && IsStringId(n)))
                found.push_back({file, t[a].line, n, "a call of " + name});
        }
    }
    std::sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.number < b.number;
    });
    return found;
}

// Every source file below root but those of tests/, resources/, hidden
// folders and build trees.
std::vector<Finding> ScanTree(const fs::path& root, int* files)
{
    std::vector<Finding> found;
    *files = ForEachSourceFile(root.string(), {"tests", "resources"},
                               [&](const std::string& file, const std::string& text) {
                                   for (Finding& f : ScanText(file, text)) found.push_back(f);
                               });
    return found;
}

TEST(IdNames, ProgramCodeHasNoBareCommandOrStringIds)
{
    int files = 0;
    const std::vector<Finding> found = ScanTree(FQ_SOURCE_DIR, &files);
    // A wrong folder would find nothing and prove nothing.
    EXPECT_GT(files, 100);
    for (const Finding& f : found) ADD_FAILURE() << f << ": name it from resources/resource_ids.h";
}

TEST(IdNames, PlantedNumbersAreFoundWithFileAndLine)
{
    const std::string dir = MakeScratchDir();
    fs::create_directories(fs::path(dir) / "shell");
    fs::create_directories(fs::path(dir) / "tests");
    fs::create_directories(fs::path(dir) / "resources");
    WriteBytes(ScratchPath(dir, "shell/planted.cpp"),
               "constexpr int kRunCommand = 4076;\n"                         // 1
               "constexpr int kMsgNoMemory = 5124;\n"                        // 2
               "switch (id) { case 4015: break; case 5335: break; }\n"       // 3
               "if (id == 4001 || id < 3900 || 4102 >= id) return;\n"        // 4
               "SendMessageA(frame, WM_COMMAND, 4076, 0);\n"                 // 5
               "MessageBoxId(owner, 5124,\n"                                 // 6
               "             kUiOk);\n"                                      // 7
               "Grey({4005, 4006}); RunSimulationCommand(nullptr, 4076);\n"  // 8
               // None of these is an id.
               "char buffer[4096]; constexpr int kListSize = 4096;\n"        // 9
               "if (x < 5000 || y == 0x4000 || n << 4000) return;\n"         // 10
               "std::array<int, 4000> a; Grey({IDM_SAVE}); case 17:\n"       // 11
               "// case 4076: in a comment\n"                                // 12
               "const char* s = \"4076 == id\"; char c = '\\'';\n"           // 13
               "/* SendMessageA(w, WM_COMMAND, 4076, 0);\n"                  // 14
               "   if (id == 4001) */ int x = 4050;\n"                       // 15
               "constexpr WPARAM kRunFailed = 3995;\n"                       // 16
               "const Entry kTable[] = {{4003, Revert}, {4007, 20051}};\n"   // 17
               "int sizes[] = {4096, 8192}; Call(x, {4000, 1});\n");         // 18
    WriteBytes(ScratchPath(dir, "tests/ignored_test.cpp"), "case 4076:\n");
    WriteBytes(ScratchPath(dir, "resources/ids.h"), "#define IDM_RUN 4076\nconstexpr int kRunCommand = 4076;\n");

    int files = 0;
    const std::vector<Finding> found = ScanTree(dir, &files);
    EXPECT_EQ(files, 1);
    const std::string f = "shell/planted.cpp";
    const std::vector<Finding> expected = {
        {f, 1, 4076, "a constant"},
        {f, 2, 5124, "a constant"},
        {f, 3, 4015, "a case label"},
        {f, 3, 5335, "a case label"},
        {f, 4, 3900, "a comparison"},
        {f, 4, 4001, "a comparison"},
        {f, 4, 4102, "a comparison"},
        {f, 5, 4076, "a call of SendMessageA"},
        {f, 6, 5124, "a call of MessageBoxId"},
        {f, 8, 4005, "a call of Grey"},
        {f, 8, 4006, "a call of Grey"},
        {f, 8, 4076, "a call of RunSimulationCommand"},
        {f, 16, 3995, "a constant"},
        {f, 17, 4003, "a table row"},
        {f, 17, 4007, "a table row"},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
