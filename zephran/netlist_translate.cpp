/*
 * Rewrites a Windows netlist into one deck for ngspice, with included files spliced in and paths
 * mapped. TranslateNetlist reads the timing options first, then TranslateLines hands each line to
 * TranslateLine, which acts on JudgeLine's verdict; Include calls TranslateLines again for the
 * inner file. Emit stores one origin per deck line, which NetlistLineName later uses to lead a
 * deck line back to its source. The first refusal is kept, stops the loops and leaves the caller
 * without deck text.
 */
#include "zephran/netlist_translate.h"

#include "zephran/dot_cards.h"
#include "zephran/include_card.h"
#include "zephran/simcode_models.h"
#include "zephran/text_words.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Nested includes deeper than this are refused: a file that includes
// itself must not hang the translation.
constexpr int kIncludeDepth = 8;
// Includes that include each other many times over must not fill memory.
constexpr size_t kMaxDeckBytes = size_t{128} << 20;

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string JoinWindowsPath(const std::string& dir, const std::string& name)
{
    if (IsAbsoluteWindowsPath(name) || dir.empty()) return name;
    std::string joined = dir;
    if (joined.back() != '\\' && joined.back() != '/') joined += '\\';
    return joined + name;
}

// "C:\a.inc" gives "C:", to which JoinWindowsPath adds the backslash again; a bare name gives an
// empty folder.
std::string DirectoryOfWindowsPath(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string OriginName(const std::vector<std::string>& files, const LineOrigin& o)
{
    std::string name = std::to_string(o.netlistLine);
    if (o.file >= 0 && static_cast<size_t>(o.file) < files.size())
        name += " (line " + std::to_string(o.fileLine) + " of " + files[static_cast<size_t>(o.file)] + ")";
    return name;
}

// The file whose lines are being translated.
struct Source {
    int file = -1;    // -1: the netlist
    std::string dir;  // where its relative includes start
    int depth = 0;
};

// Holds the state of one translation. mapPath and readFile are references, so the caller's
// functions must outlive it.
struct Translator {
    const PathMapper& mapPath;
    const FileReader& readFile;
    TranslatedNetlist result;
    int netlistLine = 0;  // the netlist line being translated
    DigitalTimingOptions timing;

    // Only the first reason is kept; later calls change nothing.
    void Refuse(const LineOrigin& where, const std::string& reason)
    {
        if (result.refused) return;
        result.refused = true;
        result.refusal = "line " + OriginName(result.files, where) + ": " + reason;
    }

    // line must hold no line break: text and origins grow by one line each, and NetlistLineName
    // relies on their staying in step.
    void Emit(const std::string& line, const LineOrigin& origin)
    {
        if (result.refused) return;
        result.text += line;
        result.text += '\n';
        result.origins.push_back(origin);
        // Tested after the append, so the text can pass the limit by one line before the run is
        // refused.
        if (result.text.size() > kMaxDeckBytes)
            Refuse(origin, "the included files make the deck larger than 128 MB");
    }

    // Every absolute Windows path in a line (bare, or in quotes when it
    // holds blanks) becomes a Linux path.
    std::string MapPathsInLine(const std::string& line)
    {
        // Most lines hold no drive, so no path.
        if (line.find(':') == std::string::npos) return line;
        std::string out;
        size_t i = 0;
        while (i < line.size()) {
            const bool tokenStart = i == 0 || IsBlank(line[i - 1]) || line[i - 1] == '=' || line[i - 1] == '"' ||
                                    line[i - 1] == '\'' || line[i - 1] == '(';
            // Three characters are enough to tell a drive path. The token test keeps the last
            // letter of a longer word before a colon from being taken for a drive.
            if (tokenStart && i + 1 < line.size() && line[i + 1] == ':' && IsAbsoluteWindowsPath(line.substr(i, 3))) {
                const char quote = (i > 0 && (line[i - 1] == '"' || line[i - 1] == '\'')) ? line[i - 1] : '\0';
                size_t end = i;
                if (quote) {
                    while (end < line.size() && line[end] != quote) ++end;
                } else {
                    while (end < line.size() && !IsBlank(line[end]) && line[end] != ')' && line[end] != ',') ++end;
                }
                const std::string path = line.substr(i, end - i);
                std::string mapped;
                // When mapPath returns false the path goes out as written. end stops before the
                // closing quote or delimiter, which the next pass copies.
                out += mapPath(path, &mapped) ? mapped : path;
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

    // "*PLOT TRAN 0 0.001 A=v(1)|2" gives analysis TRAN, minimum 0, maximum 0.001 and an entry
    // with key A, vector v(1) and third 2. A line with fewer than four words is dropped, and so is
    // an entry without '=' or without a key before it.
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
    static std::string MapBridgeModel(const std::string& line)
    {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 3 || Lower(words[0]) != ".model") return line;
        // The kind must be a word of its own, set off by blanks; for a bridge, parameters behind
        // it are dropped in favour of the fixed levels.
        const std::string kind = Lower(words[2]);
        if (kind == "xadc") return ".model " + words[1] + " adc_bridge(in_low=0.8 in_high=2.0)";
        if (kind == "xdac" || kind == "xdav") return ".model " + words[1] + " dac_bridge(out_low=0.0 out_high=5.0)";
        return line;
    }

    // A model card: the digital parts' SimCode models and the program's
    // bridges become ngspice's code models.
    void EmitModel(const std::string& line, const LineOrigin& origin)
    {
        std::string model, problem;
        // Other allowed cards arrive here too, not just models. When MapSimCodeModel returns
        // false, the line goes through the bridge and path mapping; otherwise problem decides
        // between a refusal and the new model text.
        if (!MapSimCodeModel(line, timing, &model, &problem)) return Emit(MapPathsInLine(MapBridgeModel(line)), origin);
        if (!problem.empty()) return Refuse(origin, problem);
        Emit(model, origin);
    }

    // The lines of a section, from its heading to its ".endl"; false with
    // the run refused when there is none.
    bool FindSection(const std::vector<std::string>& lines, const IncludeCard& card, const std::string& path,
                     const LineOrigin& where, size_t* first, size_t* last)
    {
        // The first heading with the wanted name, in any case, decides. first and last are
        // positions in the whole file, last being the .endl itself and left out, so that line
        // numbers in messages count from the file's start.
        for (size_t k = 0; k < lines.size(); ++k) {
            std::string name;
            if (!IsSectionStart(SkipCardIndent(lines[k]), &name) || Lower(name) != Lower(card.section)) continue;
            for (size_t end = k + 1; end < lines.size(); ++end) {
                if (IsSectionEnd(SkipCardIndent(lines[end]))) {
                    *first = k + 1;
                    *last = end;
                    return true;
                }
            }
            Refuse(where, "the section " + card.section + " of " + path + " has no .endl");
            return false;
        }
        Refuse(where, "the library " + path + " has no section " + card.section);
        return false;
    }

    void Include(const std::string& line, const LineOrigin& where, const Source& from)
    {
        const IncludeCard card = ReadIncludeCard(SkipCardIndent(line));
        if (!card.problem.empty()) return Refuse(where, card.problem);
        const std::string refused = RefusedIncludePath(card.file);
        if (!refused.empty()) return Refuse(where, refused);
        const std::string path = JoinWindowsPath(from.dir, card.file);
        // The netlist has depth 0, so eight levels pass and a ninth is refused before its file is
        // read.
        if (from.depth + 1 > kIncludeDepth) return Refuse(where, "includes are nested deeper than 8 files: " + path);
        std::string contents;
        if (!readFile(path, &contents)) return Refuse(where, "the included file cannot be read: " + path);
        // The card stays in the deck as a comment, just ahead of the lines it brings in, so that
        // ngspice does not open the file itself.
        Emit("*" + line, where);
        const std::vector<std::string> lines = SplitLines(contents);
        size_t first = 0, last = lines.size();
        if (card.library && !FindSection(lines, card, path, where, &first, &last)) return;
        result.files.push_back(path);
        Source inner;
        inner.file = static_cast<int>(result.files.size()) - 1;
        inner.dir = DirectoryOfWindowsPath(path);
        inner.depth = from.depth + 1;
        TranslateLines(lines, first, last, inner);
    }

    void TranslateLine(const std::string& line, size_t index, const LineOrigin& origin, const Source& from)
    {
        // The netlist's first line is its title: free text, so neither model names nor paths in it
        // are acted on. JudgeLine still sees it, so a title that begins with ".inc" is followed as
        // an include and a refused card refuses the run.
        const bool title = from.file < 0 && index == 0;
        const LineVerdict verdict = JudgeLine(line, index == 0);
        const bool card = verdict.kind == LineKind::kPlain || verdict.kind == LineKind::kAllowed;
        const std::string model = card && !title ? FileReadingModel(line) : std::string();
        if (!model.empty())
            return Refuse(origin, "the code model " + model +
                                      " reads a file outside the netlist and is not passed to ngspice");
        switch (verdict.kind) {
            case LineKind::kRefused:
                return Refuse(origin, verdict.reason);
            case LineKind::kInclude:
                return Include(line, origin, from);
            case LineKind::kComment:
                // Steering comments count in the netlist alone; those in included files are just
                // copied.
                if (from.file < 0) ReadSteering(SkipCardIndent(line));
                return Emit(line, origin);
            case LineKind::kAllowed:
                if (title) return Emit(line, origin);
                // A bare ".PROBE" asks for what the raw file holds anyway.
                if (Lower(Trim(line)) == ".probe") return Emit("*" + line, origin);
                return EmitModel(line, origin);
            case LineKind::kPlain:
                return Emit(title ? line : MapPathsInLine(line), origin);
        }
    }

    void TranslateLines(const std::vector<std::string>& lines, size_t first, size_t last, const Source& from)
    {
        // netlistLine is set only at the netlist's own level, so during an include it keeps the
        // number of the card that brought the lines in. k counts from 0, the stored numbers from
        // 1.
        for (size_t k = first; k < last && !result.refused; ++k) {
            LineOrigin origin;
            if (from.file < 0) {
                netlistLine = static_cast<int>(k) + 1;
            } else {
                origin.file = from.file;
                origin.fileLine = static_cast<int>(k) + 1;
            }
            origin.netlistLine = netlistLine;
            TranslateLine(lines[k], k, origin, from);
        }
    }
};

}  // namespace

TranslatedNetlist TranslateNetlist(const std::string& text, const std::string& netlistDir, const PathMapper& mapPath,
                                   const FileReader& readFile)
{
    Translator t{mapPath, readFile, {}, 0, {}};
    t.result.text.reserve(text.size() + text.size() / 8);
    Source netlist;
    netlist.dir = netlistDir;
    const std::vector<std::string> lines = SplitLines(text);
    // Must come before the lines are translated, since EmitModel needs timing from the first model
    // card on. Only the netlist's own lines are passed, not those of included files.
    t.timing = ReadDigitalTimingOptions(lines);
    t.TranslateLines(lines, 0, lines.size(), netlist);
    if (t.result.refused) {
        // A refused run returns its refusal but no partial deck that could be run by mistake.
        t.result.text.clear();
        t.result.origins.clear();
    }
    return t.result;
}

std::string NetlistLineName(const TranslatedNetlist& deck, int deckLine)
{
    // A number outside the deck comes back as plain text, since origins has no entry for it.
    if (deckLine < 1 || static_cast<size_t>(deckLine) > deck.origins.size()) return std::to_string(deckLine);
    return OriginName(deck.files, deck.origins[static_cast<size_t>(deckLine) - 1]);
}
