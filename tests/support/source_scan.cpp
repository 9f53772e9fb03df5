/*
 * Turns source text into tokens in two passes: CodeOnly blanks comments and literals without
 * changing the length, then Tokens splits the rest and counts its lines. The order matters, as
 * Tokens knows nothing of quotes or comments. ForEachSourceFile supplies the texts by walking a
 * folder tree, and IsComparison judges finished tokens by the spacing Tokens recorded.
 */
#include "tests/support/source_scan.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The casts matter where char is signed: a byte above 0x7F would reach the ctype functions as a
// negative number, which they do not allow.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsSourceFile(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".c" || ext == ".hpp";
}

}  // namespace

std::string CodeOnly(const std::string& text)
{
    std::string out = text;
    enum { kCode, kLineComment, kBlockComment, kQuoted } state = kCode;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case kCode:
            if (c == '/' && next == '/') {
                state = kLineComment;
                out[i] = ' ';
            } else if (c == '/' && next == '*') {
                state = kBlockComment;
                out[i] = out[i + 1] = ' ';
                ++i;
            } else if (c == '"' || c == '\'') {
                state = kQuoted;
                quote = c;
                out[i] = ' ';
            }
            break;
        case kLineComment:
            if (c == '\n') state = kCode;
            else out[i] = ' ';
            break;
        case kBlockComment:
            if (c == '*' && next == '/') {
                state = kCode;
                out[i] = out[i + 1] = ' ';
                ++i;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case kQuoted:
            // A backslash takes the next character with it, so \" does not end the literal. Before
            // a newline it is blanked alone, which leaves the newline to keep the line count
            // right.
            if (c == '\\' && next != '\n') {
                out[i] = out[i + 1] = ' ';
                ++i;
            } else {
                if (c == quote) state = kCode;
                if (c != '\n') out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

std::vector<Token> Tokens(const std::string& code)
{
    std::vector<Token> tokens;
    int line = 1;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (IsBlank(c)) {
            if (c == '\n') ++line;
            ++i;
            continue;
        }
        size_t end = i + 1;
        const char next = end < code.size() ? code[end] : '\0';
        if (IsWordChar(c)) {
            // Numbers take their suffixes, hex digits and decimal points, so
            // 0x4000, 4000u and 4000.0 never read as 4000.
            while (end < code.size() && (IsWordChar(code[end]) || (IsDigit(c) && code[end] == '.'))) ++end;
        } else if ((c == '=' || c == '!' || c == '<' || c == '>') && next == '=') {
            ++end;
        } else if ((c == '<' || c == '>') && next == c) {
            ++end;  // a shift
        }
        // The ends of the text count as blanks. In "a < b" the bracket is spaced, in "vector<int>"
        // it is not.
        const bool spaced = (i == 0 || IsBlank(code[i - 1])) && (end == code.size() || IsBlank(code[end]));
        tokens.push_back({code.substr(i, end - i), line, spaced});
        i = end;
    }
    return tokens;
}

bool IsComparison(const Token& token)
{
    const std::string& t = token.text;
    return t == "==" || t == "!=" || t == "<=" || t == ">=" || ((t == "<" || t == ">") && token.spaced);
}

int ForEachSourceFile(const std::string& root, const std::vector<std::string>& skipped,
                      const std::function<void(const std::string& file, const std::string& text)>& visit)
{
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (it->is_directory()) {
            // Depth 0 means directly below root, so a folder deeper down with a name from skipped
            // is still scanned.
            const bool top = it.depth() == 0;
            // rfind from position 0 tests for a prefix, so "build-debug" is passed over at any
            // depth. A build tree of another name is known by its CMakeCache.txt.
            bool skip = name[0] == '.' || name.rfind("build", 0) == 0 || fs::exists(path / "CMakeCache.txt");
            for (const std::string& folder : skipped) skip = skip || (top && name == folder);
            if (skip) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSourceFile(path)) continue;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        visit(fs::relative(path, root).generic_string(), text.str());
    }
    return files;
}
