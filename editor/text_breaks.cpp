/*
 * Splits texts into lines and marks or unmarks the places where a line was wrapped.
 * WithoutSoftBreaks takes out what WithSoftBreaks put in and leaves typed breaks alone. No state
 * is kept between calls.
 */
#include "editor/text_breaks.h"

std::vector<TextLine> SplitTextLines(const char* text)
{
    std::vector<TextLine> lines;
    if (!text) return lines;
    size_t start = 0, i = 0;
    for (;;) {
        const char c = text[i];
        if (c != '\0' && c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // For ab CR CR LF cd this stores {0, 2} and then {5, 2}; an empty text gives one line of
        // length 0.
        lines.push_back(TextLine{start, i - start});
        if (c == '\0') break;
        if (c == '\r') {
            while (text[i] == '\r') ++i;
            if (text[i] == '\n') ++i;
        } else {
            ++i;
        }
        start = i;
    }
    return lines;
}

int CountTextLines(const char* text)
{
    int lines = 1;
    for (const char* c = text; c && *c; ++c)
        if (*c == '\r' && c[1] != '\r') ++lines;
    return lines;
}

std::string WithSoftBreaks(const std::string& text, const std::vector<size_t>& lineStarts)
{
    std::string out;
    out.reserve(text.size() + 3 * lineStarts.size());
    size_t from = 0;
    for (size_t start : lineStarts) {
        // The copying runs forward, so offsets must ascend; one that goes back or past the end is
        // skipped.
        if (start == 0 || start > text.size() || start < from) continue;
        out.append(text, from, start - from);
        from = start;
        const bool typed = start >= 1 && text[start - 1] == '\n';
        if (!typed) out += "\r\r\n";
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string WithoutSoftBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\r\r\n") == 0) {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}
