/*
 * Turns a string-table id and its arguments into the finished text of a message box or of the
 * frame caption. The format is loaded into a local buffer and walked once; each placeholder is
 * taken apart, and its argument is then printed by the argument's own kind, so a length modifier
 * in the format never decides how an argument is read. A message box splits the finished text at a
 * tab into title and body. Only the caption keeps state between calls, in LastCaptionId.
 */
#include "model/messages.h"

#include <cstdio>
#include <cstring>

#include "model/model_state.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kFlagChars[] = "-+ #0";
constexpr char kLengthChars[] = "hlLqjzt";
constexpr char kIntegerConversions[] = "diouxX";
constexpr char kRealConversions[] = "fFeEgGaA";

// One placeholder of a message text: "%", flags, width, precision, length
// modifiers, conversion letter.
struct Placeholder {
    char flagsWidthPrecision[24];  // the part between "%" and the length modifiers
    char conversion;
    size_t length;                 // characters of the placeholder in the text
};

// The text must start at a '%'. For "%-8.2lf" the kept part is "-8.2", the conversion 'f' and the
// length 7. False for a letter outside the lists, as in "%n", or when the text ends first; the
// fields are then not to be used.
bool ParsePlaceholder(const char* at, Placeholder* out)
{
    size_t i = 1;
    size_t kept = 0;
    auto keep = [&](char c) {
        // Characters past the 23rd are dropped but still stepped over, so the length stays right
        // and the rebuilt pattern fits its 40 characters.
        if (kept + 1 < sizeof out->flagsWidthPrecision) out->flagsWidthPrecision[kept++] = c;
    };
    while (at[i] && std::strchr(kFlagChars, at[i])) keep(at[i++]);
    while (at[i] >= '0' && at[i] <= '9') keep(at[i++]);
    if (at[i] == '.') {
        keep(at[i++]);
        while (at[i] >= '0' && at[i] <= '9') keep(at[i++]);
    }
    while (at[i] && std::strchr(kLengthChars, at[i])) ++i;
    out->flagsWidthPrecision[kept] = '\0';
    out->conversion = at[i];
    out->length = i + 1;
    return at[i] != '\0' &&
           (std::strchr(kIntegerConversions, at[i]) || std::strchr(kRealConversions, at[i]) || at[i] == 's' ||
            at[i] == 'c');
}

// Prints the argument for one placeholder, converting it to what the
// placeholder asks for.
void PrintArgument(char* out, size_t size, const Placeholder& p, const MessageArg& arg)
{
    char pattern[40];
    const char conversion = p.conversion;
    if (std::strchr(kIntegerConversions, conversion)) {
        // A real is cut toward zero, so 3.9 prints as 3; an argument of kind kNone prints as 0.
        long long value = arg.kind == MessageArg::kReal ? static_cast<long long>(arg.real) : arg.integer;
        if (arg.kind == MessageArg::kText) {
            std::snprintf(out, size, "%s", arg.text ? arg.text : "");
            return;
        }
        // The value is a long long here, so "ll" replaces whatever modifier the message had:
        // "%5hd" becomes "%5lld".
        std::snprintf(pattern, sizeof pattern, "%%%sll%c", p.flagsWidthPrecision, conversion);
        std::snprintf(out, size, pattern, value);
    } else if (std::strchr(kRealConversions, conversion)) {
        if (arg.kind == MessageArg::kText) {
            std::snprintf(out, size, "%s", arg.text ? arg.text : "");
            return;
        }
        double value = arg.kind == MessageArg::kInteger ? static_cast<double>(arg.integer) : arg.real;
        std::snprintf(pattern, sizeof pattern, "%%%s%c", p.flagsWidthPrecision, conversion);
        std::snprintf(out, size, pattern, value);
    } else if (conversion == 'c' && arg.kind != MessageArg::kText) {
        const int value = arg.kind == MessageArg::kReal ? static_cast<int>(arg.real) : static_cast<int>(arg.integer);
        std::snprintf(pattern, sizeof pattern, "%%%sc", p.flagsWidthPrecision);
        std::snprintf(out, size, pattern, value);
    } else {
        // Takes "%s" with any kind, and "%c" with a text. A number becomes text first, so the
        // width still applies: 42 under "%5s" gets three leading spaces. A null text or kNone
        // prints as an empty text.
        char number[40];
        const char* text = "";
        if (arg.kind == MessageArg::kText && arg.text) text = arg.text;
        if (arg.kind == MessageArg::kInteger) {
            std::snprintf(number, sizeof number, "%lld", arg.integer);
            text = number;
        } else if (arg.kind == MessageArg::kReal) {
            std::snprintf(number, sizeof number, "%g", arg.real);
            text = number;
        }
        std::snprintf(pattern, sizeof pattern, "%%%ss", p.flagsWidthPrecision);
        std::snprintf(out, size, pattern, text);
    }
}

// Cuts the text in place, so title and body point into the caller's buffer and last only as long
// as it does. Without a tab the whole text is the title.
void SplitTitle(char* text, const char** title, const char** body)
{
    char* tab = std::strchr(text, '\t');
    *title = text;
    if (tab) {
        *tab = '\0';
        *body = tab + 1;
    } else {
        *body = "";
    }
}

}  // namespace

void FormatMessageText(char* out, size_t size, const char* format, const MessageArg& arg)
{
    FormatMessageTextWith(out, size, format, &arg, 1);
}

void FormatMessageTextWith(char* out, size_t size, const char* format, const MessageArg* args, int count)
{
    if (size == 0) return;
    out[0] = '\0';
    if (!format) return;
    const MessageArg none;
    int next = 0;
    size_t used = 0;
    for (const char* at = format; *at && used + 1 < size;) {
        Placeholder placeholder;
        // Must be tested before the placeholders: in "100%% done" the second '%' would otherwise
        // begin the valid placeholder "% d".
        if (at[0] == '%' && at[1] == '%') {
            out[used++] = '%';
            at += 2;
        } else if (at[0] == '%' && ParsePlaceholder(at, &placeholder)) {
            // With two arguments a third placeholder takes args[1]; with no arguments it takes the
            // empty one.
            const MessageArg& arg = count < 1 ? none : args[next < count ? next : count - 1];
            ++next;
            PrintArgument(out + used, size - used, placeholder, arg);
            // Measures what fitted rather than what was asked for, which keeps used below size
            // when an argument is cut.
            used += std::strlen(out + used);
            at += placeholder.length;
        } else {
            out[used++] = *at++;
        }
        out[used] = '\0';
    }
}

int MessageBoxId(UiHandle owner, int id, unsigned style, const MessageArg& arg)
{
    return MessageBoxIdWith(owner, id, style, &arg, 1);
}

int MessageBoxIdWith(UiHandle owner, int id, unsigned style, const MessageArg* args, int count)
{
    char format[kMessageTextSize];
    char text[kMessageTextSize];
    // The fixed error texts skip the formatting but carry a title and a tab, so they are split and
    // beep like table messages.
    if (id < IDS_MESSAGE_FIRST || id > IDS_MESSAGE_LAST)
        CopyString(text, "ERROR\tInvalid Message ID#");
    else if (LoadStringText(id, format, sizeof format) == 0)
        CopyString(text, "ERROR\tCannot load message string");
    else
        FormatMessageTextWith(text, sizeof text, format, args, count);

    const char* title;
    const char* body;
    SplitTitle(text, &title, &body);
    if (std::strcmp(title, "ERROR") == 0) Ui.PlayBeep(kUiBeepDefault);
    return Ui.ShowMessageBox(owner, body, title, style);
}

void SetFrameCaption(int id, const MessageArg& arg)
{
    // Only the id is compared: the same id with a new argument leaves the caption as it is.
    if (id == LastCaptionId) return;
    // Noted before the text is loaded, so an id that fails to load is not tried again until
    // another id comes between.
    LastCaptionId = id;
    if (id == 0) return;
    char format[kMessageTextSize];
    char text[kMessageTextSize];
    if (LoadStringText(id, format, sizeof format) == 0) return;
    FormatMessageText(text, sizeof text, format, arg);
    Ui.SetFrameCaptionText(text);
}
