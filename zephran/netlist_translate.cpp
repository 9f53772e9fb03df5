#include "zephran/netlist_translate.h"

#include "zephran/text_words.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Nested includes deeper than this are refused: a file that includes
// itself must not hang the check.
constexpr int kIncludeDepth = 8;

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return text.size() >= n && Lower(text.substr(0, n)) == Lower(prefix);
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A command word stands on its own: not inside a quoted text, and not part
// of a path or name ("C:\\build-shell\\amp.lib" holds no command).
bool HasCommandWord(const std::string& lowerText, const char* word)
{
    std::string unquoted;
    bool quoted = false;
    for (char c : lowerText) {
        if (c == '"') quoted = !quoted;
        unquoted += quoted || c == '"' ? ' ' : c;
    }
    auto partOfName = [](char c) { return IsWordChar(c) || std::strchr("\\/-.:", c) != nullptr; };
    const size_t n = std::strlen(word);
    for (size_t at = unquoted.find(word); at != std::string::npos; at = unquoted.find(word, at + 1)) {
        const bool before = at == 0 || !partOfName(unquoted[at - 1]);
        const bool after = at + n >= unquoted.size() || !partOfName(unquoted[at + n]);
        if (before && after) return true;
    }
    return false;
}

bool IsAbsoluteWindowsPath(const std::string& path)
{
    return (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
            (path[2] == '\\' || path[2] == '/')) ||
           (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
}

std::string Unquote(const std::string& word)
{
    if (word.size() >= 2 && (word.front() == '"' || word.front() == '\'') && word.back() == word.front())
        return word.substr(1, word.size() - 2);
    return word;
}

std::string JoinWindowsPath(const std::string& dir, const std::string& name)
{
    if (IsAbsoluteWindowsPath(name) || dir.empty()) return name;
    std::string joined = dir;
    if (joined.back() != '\\' && joined.back() != '/') joined += '\\';
    return joined + name;
}

std::string DirectoryOfWindowsPath(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The file an include line names (".include f", ".inc f", ".lib f section"),
// or empty.
std::string IncludedFile(const std::string& line)
{
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2) return "";
    const std::string key = Lower(words[0]);
    if (key == ".include" || key == ".inc") return Unquote(words[1]);
    if (key == ".lib" && words.size() >= 3) return Unquote(words[1]);
    return "";
}

struct Translator {
    std::string netlistDir;
    const PathMapper& mapPath;
    const FileReader& readFile;
    TranslatedNetlist result;

    // Checks an included file and every file it includes in turn.
    void CheckIncluded(const std::string& windowsPath, int depth)
    {
        if (result.refused) return;
        if (depth > kIncludeDepth) {
            result.refused = true;
            result.refusal = "includes nested deeper than 8 files: " + windowsPath;
            return;
        }
        std::string contents;
        if (!readFile(windowsPath, &contents)) return;  // ngspice reports the missing file
        for (const std::string& line : SplitLines(contents)) {
            const std::string reason = ForbiddenReason(line);
            if (!reason.empty()) {
                result.refused = true;
                result.refusal = reason + " in the included file " + windowsPath;
                return;
            }
            const std::string nested = IncludedFile(TrimLeft(line));
            if (!nested.empty())
                CheckIncluded(JoinWindowsPath(DirectoryOfWindowsPath(windowsPath), nested), depth + 1);
        }
    }

    // Linux path for a path of the netlist: absolute ones through the
    // mapper, relative ones with forward slashes (ngspice runs in the
    // netlist's folder).
    std::string LinuxPath(const std::string& path)
    {
        if (IsAbsoluteWindowsPath(path)) {
            std::string mapped;
            if (mapPath(path, &mapped)) return mapped;
            return path;
        }
        std::string relative = path;
        for (char& c : relative) {
            if (c == '\\') c = '/';
        }
        return relative;
    }

    // Every absolute Windows path in a line (bare, or in quotes when it
    // holds blanks) becomes a Linux path.
    std::string MapPathsInLine(const std::string& line)
    {
        std::string out;
        size_t i = 0;
        while (i < line.size()) {
            const bool tokenStart = i == 0 || IsBlank(line[i - 1]) || line[i - 1] == '=' || line[i - 1] == '"' ||
                                    line[i - 1] == '\'' || line[i - 1] == '(';
            if (tokenStart && IsAbsoluteWindowsPath(line.substr(i, 3))) {
                const char quote = (i > 0 && (line[i - 1] == '"' || line[i - 1] == '\'')) ? line[i - 1] : '\0';
                size_t end = i;
                if (quote) {
                    while (end < line.size() && line[end] != quote) ++end;
                } else {
                    while (end < line.size() && !IsBlank(line[end]) && line[end] != ')' && line[end] != ',') ++end;
                }
                out += LinuxPath(line.substr(i, end - i));
                i = end;
            } else {
                out += line[i++];
            }
        }
        return out;
    }

    bool ReadSteering(const std::string& line)
    {
        const std::string t = Trim(line);
        SteeringOptions& s = result.steering;
        if (StartsWithNoCase(t, "*BINARY RAW FILE")) {
            s.binaryRaw = true;
        } else if (StartsWithNoCase(t, "*MONO")) {
            s.mono = true;
        } else if (StartsWithNoCase(t, "*BKGND=RGB")) {
            s.hasBackground = true;
            std::istringstream in(t.substr(std::strlen("*BKGND=RGB")));
            in >> s.background[0] >> s.background[1] >> s.background[2];
        } else if (StartsWithNoCase(t, "*STOP-WHEN-DONE")) {
            s.stopWhenDone = true;
        } else if (StartsWithNoCase(t, "*PLOT ")) {
            ReadPlotDirective(t);
        } else {
            return false;
        }
        return true;
    }

    void ReadPlotDirective(const std::string& line)
    {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 4) return;
        PlotDirective d;
        d.analysis = words[1];
        d.minimum = std::strtod(words[2].c_str(), nullptr);
        d.maximum = std::strtod(words[3].c_str(), nullptr);
        for (size_t i = 4; i < words.size(); ++i) {
            const size_t equals = words[i].find('=');
            if (equals == std::string::npos || equals == 0) continue;
            PlotEntry e;
            e.key = words[i].substr(0, equals);
            std::string vector = words[i].substr(equals + 1);
            const size_t bar = vector.find('|');
            if (bar != std::string::npos) {
                e.third = std::strtod(vector.c_str() + bar + 1, nullptr);
                vector.erase(bar);
            }
            e.vector = vector;
            d.entries.push_back(e);
        }
        result.steering.plots.push_back(d);
    }

    // The program's digital bridges become ngspice's code models.
    std::string MapBridgeModel(const std::string& line)
    {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 3 || Lower(words[0]) != ".model") return line;
        const std::string kind = Lower(words[2]);
        if (kind == "xadc") return ".model " + words[1] + " adc_bridge(in_low=0.8 in_high=2.0)";
        if (kind == "xdac" || kind == "xdav") return ".model " + words[1] + " dac_bridge(out_low=0.0 out_high=5.0)";
        return line;
    }

    void Run(const std::string& text)
    {
        const std::vector<std::string> lines = SplitLines(text);
        std::string& out = result.text;
        for (size_t n = 0; n < lines.size() && !result.refused; ++n) {
            const std::string& line = lines[n];
            if (n == 0) {
                // ngspice never reads the title as a card, except that a first
                // line "*ng_script" turns the whole file into a command script.
                if (StartsWithNoCase(TrimLeft(line), "*ng_script")) {
                    result.refused = true;
                    result.refusal = "the netlist is a command script (*ng_script)";
                    break;
                }
                out += line + "\n";
                continue;
            }
            const std::string reason = ForbiddenReason(line);
            if (!reason.empty()) {
                result.refused = true;
                result.refusal = reason + " in line " + std::to_string(n + 1);
                break;
            }
            const std::string trimmed = TrimLeft(line);
            if (!trimmed.empty() && trimmed[0] == '*') {
                if (!ReadSteering(trimmed)) out += line + "\n";
                continue;
            }
            if (Lower(Trim(trimmed)) == ".probe") continue;
            const std::string included = IncludedFile(trimmed);
            if (!included.empty()) CheckIncluded(JoinWindowsPath(netlistDir, included), 1);
            std::string mapped = MapPathsInLine(MapBridgeModel(line));
            if (!included.empty() && !IsAbsoluteWindowsPath(included)) {
                // A relative include keeps its name with Linux separators.
                const std::string linuxName = LinuxPath(included);
                const size_t at = mapped.find(included);
                if (at != std::string::npos) mapped.replace(at, included.size(), linuxName);
            }
            out += mapped + "\n";
        }
        if (result.refused) result.text.clear();
    }
};

}  // namespace

std::string ForbiddenReason(const std::string& line)
{
    const std::string t = Lower(TrimLeft(line));
    // "*#" lines are commands to ngspice, not comments.
    if (t.compare(0, 2, "*#") == 0) return "a command comment (*#)";
    if (!t.empty() && t[0] == '*') return "";
    for (const char* block : {".control", ".endc"}) {
        const size_t n = std::strlen(block);
        for (size_t at = t.find(block); at != std::string::npos; at = t.find(block, at + 1)) {
            if (at + n >= t.size() || !IsWordChar(t[at + n])) return std::string("a ") + block + " block";
        }
    }
    if (HasCommandWord(t, "shell")) return "a shell command";
    return "";
}

TranslatedNetlist TranslateNetlist(const std::string& text, const std::string& netlistDir, const PathMapper& mapPath,
                                   const FileReader& readFile)
{
    Translator t{netlistDir, mapPath, readFile, {}};
    t.Run(text);
    return t.result;
}
