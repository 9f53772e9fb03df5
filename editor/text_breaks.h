// Line breaks of free texts. A typed break is CR LF; where the editor
// wrapped a line the text carries a soft break CR CR LF, so that it is
// drawn with the same lines it was typed in.
#pragma once
#include <string>
#include <vector>

// One line of a text: where it starts and how many characters it has.
struct TextLine {
    size_t start, length;
};

// The lines a text is drawn in: a line ends at a CR, an LF or the end, and
// a run of CRs with one LF behind it is a single break.
std::vector<TextLine> SplitTextLines(const char* text);
// The editor's count of lines: the CRs not followed by another CR, plus 1.
int CountTextLines(const char* text);
// The text with a soft break put before every line start (character
// offsets, as the edit control reports them) that no typed break precedes.
std::string WithSoftBreaks(const std::string& text, const std::vector<size_t>& lineStarts);
// The text with every soft break taken out.
std::string WithoutSoftBreaks(const std::string& text);
