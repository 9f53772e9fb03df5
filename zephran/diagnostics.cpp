/*
 * Turns ngspice's log and the way its run ended into the text and flags that give the verdict.
 * FilterNgspiceLog walks the log once, renames line numbers through the caller's LineNamer, lets
 * Classify sort each line and carries its state along to keep context and reason with their
 * diagnostic. RunEndProblem works apart from the log and judges the marker file's status alone.
 * DefuseVerdictWords breaks the verdict words in warnings and context, so that quoted circuit text
 * raises no verdict of its own.
 */
#include "zephran/diagnostics.h"

#include "zephran/shell_command.h"
#include "zephran/text_words.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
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

// The first match decides, so a warning line that also says "timestep too small" counts as an
// error. line comes untrimmed because its first character shows the indent, which makes it context
// only after a diagnostic.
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

// A header that its context lines and then its reason follow: "Warning:
// Model issue on line 8 :", "Error on line 9 or its substitute:".
bool ExpectsReason(const std::string& trimmed)
{
    return !trimmed.empty() && trimmed.back() == ':';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The words ngspice puts between "line" and the number.
size_t AfterLineWord(const std::string& lower, size_t at)
{
    // " no." stands before " no": the other way round, "line no. 8" would stop at the dot and its
    // number would not be found.
    for (const char* filler : {" number", " no.", " no"}) {
        if (lower.compare(at, std::strlen(filler), filler) == 0) return at + std::strlen(filler);
    }
    return at;
}

const char* SignalName(int signal)
{
    switch (signal) {
        case 1: return "hang-up";
        case 2: return "interrupt";
        case 3: return "quit";
        case 4: return "illegal instruction";
        case 6: return "abort";
        case 7: return "bus error";
        case 8: return "floating-point exception";
        case 9: return "killed";
        case 11: return "segmentation fault";
        case 13: return "broken pipe";
        case 15: return "terminated";
        default: return "signal";
    }
}

// Exit statuses of the wrapper: timeout(1)'s for a time-out, the shell's
// for a program it cannot run, 128 + the signal for a crash.
constexpr int kTimedOut = 124;
constexpr int kCannotRun = 126;
constexpr int kNotFound = 127;
constexpr int kSignalBase = 128;
// A run killed by it ends with 128 + 9 = 137, which RunEndProblem reads as a time-out when
// overTime is set and as a crash otherwise.
constexpr int kKillSignal = 9;
// A Windows program that crashed ends with its exception code.
constexpr long long kWindowsException = 0xC0000000LL;

}  // namespace

std::string RenameLineNumbers(const std::string& text, const LineNamer& nameLine)
{
    const std::string lower = Lower(text);
    std::string out;
    size_t copied = 0;
    for (size_t at = lower.find("line"); at != std::string::npos; at = lower.find("line", at + 4)) {
        if (at > 0 && std::isalnum(static_cast<unsigned char>(lower[at - 1]))) continue;
        // ngspice's own count of the lines it made ("new internal line no.")
        if (at >= 9 && lower.compare(at - 9, 9, "internal ") == 0) continue;
        size_t digits = AfterLineWord(lower, at + 4);
        if (digits >= lower.size() || lower[digits] != ' ') continue;
        while (digits < lower.size() && lower[digits] == ' ') ++digits;
        // At most nine digits are taken, which fit an int for atoi; a tenth digit fails the test
        // below and leaves the number alone.
        size_t end = digits;
        while (end < lower.size() && IsDigit(lower[end]) && end - digits < 9) ++end;
        if (end == digits || (end < lower.size() && std::isalnum(static_cast<unsigned char>(lower[end])))) continue;
        out += text.substr(copied, digits - copied);
        out += nameLine(std::atoi(text.substr(digits, end - digits).c_str()));
        copied = end;
    }
    return out + text.substr(copied);
}

std::string NotFinished(int seconds)
{
    return "ngspice did not finish within " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

long long RunEndStatus(const RunEnd& end)
{
    const std::string status = Trim(end.status);
    // Digits only, so a sign or other text gives -1. Ten digits leave room for a Windows exception
    // code such as 3221225477 (0xC0000005), which a 32-bit signed int could not hold.
    if (status.empty() || status.find_first_not_of("0123456789") != std::string::npos || status.size() > 10) return -1;
    return std::strtoll(status.c_str(), nullptr, 10);
}

std::string RunEndProblem(const RunEnd& end)
{
    if (Trim(end.status) == kNoFolderMark) return "ngspice cannot enter the netlist's folder: " + end.workDir;
    const long long status = RunEndStatus(end);
    if (status < 0) return "the wrapper of ngspice ended without an exit status";
    if (status >= kWindowsException) {
        // In this block end is the end of the hex digits and hides the parameter. to_chars writes
        // lower-case letters and no terminating zero, hence the upper-casing and the string built
        // from two pointers.
        char code[24];
        char* end = std::to_chars(code, code + sizeof code, status, 16).ptr;
        for (char* c = code; c < end; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        return "ngspice crashed: exception 0x" + std::string(code, end);
    }
    if (status == kTimedOut || (status == kSignalBase + kKillSignal && end.overTime))
        return NotFinished(end.timeoutSeconds) + " and was stopped";
    if (status == kCannotRun) return "ngspice could not be started: " + end.ngspice + " cannot be run";
    if (status == kNotFound) return "ngspice could not be started: " + end.ngspice + " or timeout(1) was not found";
    // Status 139 gives signal 11, a segmentation fault. A status that fits no case, such as 1,
    // returns an empty text.
    if (status > kSignalBase && status <= kSignalBase + 64) {
        const int signal = static_cast<int>(status - kSignalBase);
        return "ngspice crashed: signal " + std::to_string(signal) + " (" + SignalName(signal) + ")";
    }
    return "";
}

// The soft hyphen goes in after the word's first letter. An underscore does not count as part of a
// word, so MY_ERROR is broken as well, while "terror" stays whole.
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

Diagnostics FilterNgspiceLog(const std::string& log, int exitStatus, const LineNamer& nameLine)
{
    Diagnostics d;
    const std::vector<std::string> lines = SplitLines(log);
    LineKind attached = kOther;  // the diagnostic the next indented line belongs to
    bool expectReason = false;   // after a header ending in ':' come its context and its reason
    std::string pendingContext;  // context lines before their diagnostic
    for (const std::string& line : lines) {
        const std::string text = RenameLineNumbers(Trim(line), nameLine);
        if (text.empty()) {
            // A blank line detaches what follows but leaves expectReason and pendingContext as
            // they were.
            attached = kOther;
            continue;
        }
        LineKind kind = Classify(line, attached != kOther);
        const bool reason = kind == kOther && expectReason && !StartsWith(Lower(text), "note:") &&
                            !StartsWith(Lower(text), "circuit:");
        if (reason) kind = kContext;
        // Indented lines between a header and its reason keep it waiting.
        if (!(kind == kContext && IsBlank(line[0]))) expectReason = false;
        switch (kind) {
            case kError: {
                d.error = true;
                const std::string message = StartsWith(Lower(text), "error") ? AfterVerdict(text, 5) : text;
                d.errText += pendingContext + "error: " + message + "\r\n";
                pendingContext.clear();
                attached = kError;
                expectReason = ExpectsReason(text);
                break;
            }
            case kWarning:
                d.warning = true;
                d.errText += pendingContext + "warning: " + DefuseVerdictWords(AfterVerdict(text, 7)) + "\r\n";
                pendingContext.clear();
                attached = kWarning;
                expectReason = ExpectsReason(text);
                break;
            case kContext:
                if (attached != kOther) {
                    d.errText += "    " + DefuseVerdictWords(text) + "\r\n";
                } else {
                    // Context seen before its diagnostic waits here and is written ahead of the
                    // next error or warning, or after the last line of the log if none comes.
                    pendingContext += "    " + DefuseVerdictWords(text) + "\r\n";
                }
                if (!reason && StartsWith(Lower(text), "netlist line no.")) expectReason = true;
                break;
            case kOther:
                attached = kOther;
                break;
        }
    }
    if (!pendingContext.empty()) d.errText += pendingContext;
    // A non-zero status must not pass for a good run: without an error line in the log the flag
    // would stay false.
    if (exitStatus != 0 && !d.error) AddError(&d, "ngspice ended with exit status " + std::to_string(exitStatus));
    return d;
}
