// Program code names its device kinds from model/device_kinds.h. A kind
// compared by number (d->Kind == 163, kind >= 209) or a numbered case label
// in a switch on a kind (case 94:) makes every reader look the kind up, and
// the same kind soon goes by two names. This scans the program's sources,
// everything but tests/, for such numbers. A sign test (kind < 0,
// kind >= 0) asks no kind and passes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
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
    std::string number;
    std::string where;

    bool operator==(const Finding& o) const
    {
        return file == o.file && line == o.line && number == o.number && where == o.where;
    }
};

std::ostream& operator<<(std::ostream& out, const Finding& f)
{
    return out << f.file << ":" << f.line << ": kind " << f.number << " by number in " << f.where;
}

bool IsNumber(const std::string& t) { return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])); }

bool EndsWith(const std::string& t, const std::string& end)
{
    return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
}

// Kind, kind, or a name ending in Kind (entryKind, skipKind).
bool IsKindWord(const std::string& t) { return t == "kind" || EndsWith(t, "Kind"); }

bool IsWord(const std::string& t)
{
    return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

// The kind word that ends the member chain starting at token i (d->Kind,
// entry.Kind, kind), or false.
bool ChainEndsInKind(const std::vector<Token>& t, size_t i)
{
    for (; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        const bool arrow = s == "-" && i + 1 < t.size() && t[i + 1].text == ">" && !t[i + 1].spaced;
        if (arrow) {
            ++i;
            continue;
        }
        if (s == ".") continue;
        if (!IsWord(s)) return false;
        if (IsKindWord(s) && (i + 1 == t.size() || (t[i + 1].text != "-" && t[i + 1].text != "." &&
                                                      t[i + 1].text != "("))) return true;
    }
    return false;
}

// A comparison with 0 by < or >= only asks for the sign.
bool IsSignTest(const std::string& comparison, const std::string& number, bool numberFirst)
{
    if (number != "0") return false;
    return numberFirst ? comparison == ">" || comparison == "<=" : comparison == "<" || comparison == ">=";
}

std::vector<Finding> ScanText(const std::string& file, const std::string& text)
{
    const std::vector<Token> t = Tokens(CodeOnly(text));
    std::vector<Finding> found;
    auto add = [&](size_t i, const char* where) { found.push_back({file, t[i].line, t[i].text, where}); };

    // Comparisons: kind == 5, d->Kind != 163, 12 == entry->Kind.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!IsComparison(t[i])) continue;
        const std::string& cmp = t[i].text;
        if (IsKindWord(t[i - 1].text) && IsNumber(t[i + 1].text) && !IsSignTest(cmp, t[i + 1].text, false))
            add(i + 1, "a comparison");
        else if (IsNumber(t[i - 1].text) && ChainEndsInKind(t, i + 1) && !IsSignTest(cmp, t[i - 1].text, true))
            add(i - 1, "a comparison");
    }

    // Case labels of the innermost switch whose condition ends in a kind.
    struct Switch {
        bool onKind;
        int depth;  // the brace depth of its body
    };
    std::vector<Switch> switches;
    int depth = 0;
    bool pendingKindSwitch = false, pendingSwitch = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        if (s == "switch" && i + 1 < t.size() && t[i + 1].text == "(") {
            int parens = 0;
            size_t k = i + 1;
            std::string lastWord;
            for (; k < t.size(); ++k) {
                if (t[k].text == "(") ++parens;
                else if (t[k].text == ")" && --parens == 0) break;
                else if (IsWord(t[k].text)) lastWord = t[k].text;
            }
            pendingSwitch = true;
            pendingKindSwitch = IsKindWord(lastWord);
            i = k;
        } else if (s == "{") {
            ++depth;
            if (pendingSwitch) switches.push_back({pendingKindSwitch, depth});
            pendingSwitch = false;
        } else if (s == "}") {
            if (!switches.empty() && switches.back().depth == depth) switches.pop_back();
            --depth;
        } else if (s == "case" && i + 2 < t.size() && IsNumber(t[i + 1].text) && t[i + 2].text == ":" &&
                   !switches.empty() && switches.back().onKind) {
            add(i + 1, "a case label");
        }
    }
    return found;
}

// Every source file below root but those of tests/, hidden folders and
// build trees.
std::vector<Finding> ScanTree(const fs::path& root, int* files)
{
    std::vector<Finding> found;
    *files = ForEachSourceFile(root.string(), {"tests"}, [&](const std::string& file, const std::string& text) {
        for (Finding& f : ScanText(file, text)) found.push_back(f);
    });
    return found;
}

TEST(KindNames, ProgramCodeComparesKindsByName)
{
    int files = 0;
    const std::vector<Finding> found = ScanTree(FQ_SOURCE_DIR, &files);
    // A wrong folder would find nothing and prove nothing.
    EXPECT_GT(files, 100);
    for (const Finding& f : found) ADD_FAILURE() << f << ": name it from model/device_kinds.h";
}

TEST(KindNames, PlantedNumbersAreFoundWithFileAndLine)
{
    const std::string dir = MakeScratchDir();
    fs::create_directories(fs::path(dir) / "digital");
    fs::create_directories(fs::path(dir) / "tests");
    WriteBytes(ScratchPath(dir, "digital/planted.cpp"),
               "if (d->Kind == 163 || entry.Kind != 12) return;\n"                // 1
               "if (kind >= 209 && kind <= 213) Relay();\n"                       // 2
               "if (94 == device->Kind || skipKind == 218) return;\n"             // 3
               "switch (d->Kind) {\n"                                             // 4
               "case 4: Pulse(); break;\n"                                        // 5
               "case kKindRam: { switch (mode) { case 2: break; } } break;\n"     // 6
               "case 94: case 163:\n"                                             // 7
               "    break;\n"                                                     // 8
               "}\n"                                                              // 9
               // None of these compares a kind by number.
               "switch (mode) { case 12: break; }\n"                              // 10
               "if (kind < 0 || kind >= 0 || 0 > kind) return;\n"                 // 11
               "if (d->Kind == kKindProbe || count == 12) return;\n"              // 12
               "// if (d->Kind == 163) in a comment\n"                            // 13
               "const char* s = \"kind == 5\"; if (IsKind(d->Kind) == 1) {}\n"    // 14
               "if (Kind(d) == 3 || sizes[kind] == 4 || kind == -1) return;\n"    // 15
               "switch (GetKind(d) + 1) { case 3: break; }\n");                   // 16
    WriteBytes(ScratchPath(dir, "tests/ignored_test.cpp"), "if (d->Kind == 163) return;\n");

    int files = 0;
    const std::vector<Finding> found = ScanTree(dir, &files);
    EXPECT_EQ(files, 1);
    const std::string f = "digital/planted.cpp";
    const std::vector<Finding> expected = {
        {f, 1, "163", "a comparison"}, {f, 1, "12", "a comparison"},  {f, 2, "209", "a comparison"},
        {f, 2, "213", "a comparison"}, {f, 3, "94", "a comparison"},  {f, 3, "218", "a comparison"},
        {f, 5, "4", "a case label"},   {f, 7, "94", "a case label"},  {f, 7, "163", "a case label"},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
