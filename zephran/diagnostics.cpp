#include "zephran/diagnostics.h"

#include "zephran/text_words.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Windows-1252 soft hyphen: Notepad shows nothing, the word no longer matches.
constexpr char kSoftHyphen = '\xAD';

bool StartsWith(const std::string& lowerText, const char* prefix)
{
    return lowerText.compare(0, std::strlen(prefix), prefix) == 0;
}

// The text after a leading "error" or "warning" word and its ":" or ",".
std::string AfterVerdict(const std::string& text, size_t wordLength)
{
    std::string rest = text.substr(wordLength);
    while (!rest.empty() && (rest[0] == ':' || rest[0] == ',' || IsBlank(rest[0]))) rest.erase(0, 1);
    return rest;
}

enum LineKind { kOther, kError, kWarning, kContext };

LineKind Classify(const std::string& line, bool afterDiagnostic)
{
    const std::string t = Lower(Trim(line));
    if (t.empty()) return kOther;
    if (StartsWith(t, "error") || t.find("fatal error") != std::string::npos ||
        t.find("simulation interrupted due to error") != std::string::npos ||
        t.find("timestep too small") != std::string::npos ||
        (t.find("simulation(s) aborted") != std::string::npos) || StartsWith(t, "doanalyses:"))
        return kError;
    if (StartsWith(t, "warning")) return kWarning;
    if (StartsWith(t, "netlist line no.")) return kContext;
    if (afterDiagnostic && IsBlank(line[0])) return kContext;
    return kOther;
}

}  // namespace

std::string DefuseVerdictWords(const std::string& text)
{
    std::string out;
    const std::string lower = Lower(text);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        if (!wordStart) continue;
        for (const char* word : {"error", "aborted", "warning"}) {
            if (lower.compare(i, std::strlen(word), word) == 0) {
                out += kSoftHyphen;
                break;
            }
        }
    }
    return out;
}

void AddError(Diagnostics* d, const std::string& text)
{
    d->error = true;
    d->errText += "error: " + text + "\r\n";
}

Diagnostics FilterNgspiceLog(const std::string& log, int exitStatus)
{
    Diagnostics d;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    LineKind attached = kOther;  // the diagnostic the next indented line belongs to
    bool expectMessage = false;  // after "Netlist line no. N:" comes its message
    std::string pendingContext;  // context lines before their diagnostic
    for (const std::string& line : lines) {
        const std::string text = Trim(line);
        if (text.empty()) {
            attached = kOther;
            continue;
        }
        LineKind kind = Classify(line, attached != kOther);
        if (kind == kOther && expectMessage) kind = kContext;
        expectMessage = false;
        switch (kind) {
            case kError: {
                d.error = true;
                const std::string message = StartsWith(Lower(text), "error") ? AfterVerdict(text, 5) : text;
                d.errText += pendingContext + "error: " + message + "\r\n";
                pendingContext.clear();
                attached = kError;
                break;
            }
            case kWarning:
                d.warning = true;
                d.errText += pendingContext + "warning: " + DefuseVerdictWords(AfterVerdict(text, 7)) + "\r\n";
                pendingContext.clear();
                attached = kWarning;
                break;
            case kContext:
                if (attached != kOther) {
                    d.errText += "    " + DefuseVerdictWords(text) + "\r\n";
                } else {
                    pendingContext += "    " + DefuseVerdictWords(text) + "\r\n";
                }
                expectMessage = StartsWith(Lower(text), "netlist line no.");
                break;
            case kOther:
                attached = kOther;
                break;
        }
    }
    if (!pendingContext.empty()) d.errText += pendingContext;
    if (exitStatus != 0 && !d.error) AddError(&d, "ngspice ended with exit status " + std::to_string(exitStatus));
    return d;
}
