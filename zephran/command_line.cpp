#include "zephran/command_line.h"

#include "zephran/text_words.h"

#include <cctype>
#include <cstring>

namespace {

// A raw path, a quoted path, the script's " :" or nothing may follow a
// bare netlist path.
bool StartsNextPath(const std::string& text, size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size() || text[at] == '"' || text[at] == ':') return true;
    return at + 2 < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) && text[at + 1] == ':' &&
           (text[at + 2] == '\\' || text[at + 2] == '/');
}

// Where ext (".NET") ends a bare path in text: followed by a blank or the
// end, preferring the place where the next path starts (a folder may be
// named "my .NET files"). npos when it does not occur.
size_t FindAnchor(const std::string& text, const char* ext)
{
    const size_t n = std::strlen(ext);
    size_t last = std::string::npos;
    for (size_t at = 0; at + n <= text.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) same = std::toupper(static_cast<unsigned char>(text[at + i])) == ext[i];
        if (!same || !(at + n == text.size() || IsBlank(text[at + n]))) continue;
        if (StartsNextPath(text, at + n)) return at + n;
        last = at + n;
    }
    return last;
}

// A bare netlist path without ".NET": it ends before the raw path, which
// starts at the last blank followed by a drive ("C:\"), else at the last blank.
size_t BareNetlistEnd(const std::string& text)
{
    for (size_t at = text.size(); at-- > 0;) {
        if (IsBlank(text[at]) && at + 3 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1])) &&
            text[at + 2] == ':' && (text[at + 3] == '\\' || text[at + 3] == '/'))
            return at;
    }
    const size_t blank = text.find_last_of(" \t");
    return blank == std::string::npos ? text.size() : blank;
}

// Takes one path from the front of rest: a quoted one, a bare one up to
// the anchor, or a bare one up to the next blank.
std::string TakePath(std::string* rest, const char* anchor, bool last)
{
    std::string text = Trim(*rest);
    std::string path;
    if (!text.empty() && text[0] == '"') {
        const size_t close = text.find('"', 1);
        path = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        *rest = close == std::string::npos ? "" : text.substr(close + 1);
        return path;
    }
    size_t end = FindAnchor(text, anchor);
    if (end == std::string::npos && !last) end = BareNetlistEnd(text);
    if (end == std::string::npos) end = text.size();
    path = text.substr(0, end);
    *rest = text.substr(end);
    return Trim(path);
}

}  // namespace

std::string WithExtension(const std::string& path, const char* ext)
{
    const size_t slash = path.find_last_of("\\/:");
    const size_t dot = path.rfind('.');
    std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot)
                                                                                                 : path;
    return base + ext;
}

bool ParseZephranCommandLine(const char* commandLine, ZephranArgs* out)
{
    *out = ZephranArgs();
    std::string text = commandLine ? commandLine : "";
    // " :" never occurs in a path (a colon only follows a drive letter), so
    // outside quotes it starts the script's text.
    bool quoted = false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == ' ' && text[i + 1] == ':') {
            out->scriptText = Trim(text.substr(i + 2));
            text.erase(i);
            break;
        }
    }
    std::string rest = text;
    out->netlistPath = TakePath(&rest, ".NET", false);
    out->rawPath = TakePath(&rest, ".RAW", true);
    if (out->netlistPath.empty()) return false;
    if (out->rawPath.empty()) out->rawPath = WithExtension(out->netlistPath, ".RAW");
    return true;
}
