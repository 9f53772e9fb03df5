// The parameter list of the model editor and of the analog options: one row
// per parameter ("NAME:", a tab, the description with its range, a tab and
// the value, "\t*" after a value that is still the default), read from a
// ".MODEL" or ".OPTIONS" text and written back as the items that differ from
// their defaults. The dialogs show the rows; everything else is here.
#pragma once
#include <string>
#include <vector>

#include "model/ui_seam.h"

struct ParamList {
    // The rows as shown: the parameter rows first, then the items the
    // tables do not know (or whose value is a braced expression), as read.
    std::vector<std::string> rows;
    // Per parameter row: the row that gives its description, range and
    // default (a string-table row, or an alias model's comment row).
    std::vector<std::string> reference;
    // Per parameter row: the value's text as read while it is unchanged
    // (written back as it stands), else empty.
    std::vector<std::string> asRead;
    // The items kept as read ("NAME=value" or a bare name).
    std::vector<std::string> kept;
    int tabStops[3] = {60, 220, 255};
};

// The position after the n-th tab of text, or its end.
const char* SkipTabFields(const char* text, int n);
// 1 with the text between the brackets of the row's description when that
// text reaches its ']' before any blank; else 0 and an empty range.
int ParseParamRange(std::string* range, const char* row);

// The n-th comment row (0: the title) of the run of "*BASE:" lines in a
// model file's text, without its prefix, trimmed, '|' turned into tabs;
// 1 when the run has that many rows, else 0.
int ParseModelParamComment(const char* fileText, const char* base, std::string* row, int n);

// Rows first + 1 to last of the string table, each at its default.
void FillModelParamList(ParamList* list, int first, int last);
// The rows of an alias model: the comment rows of base in the file's text,
// each showing the value ModelClauseText gives it. Returns the number of
// comment rows read (the title included; 0 when there is none) and gives
// the title.
int FillAliasParamList(ParamList* list, const char* fileText, const char* base, std::string* title);

// Puts the items of a ".MODEL" or ".OPTIONS" line (or of a '+' line after
// one) into the list's rows 0 to lastIndex; faults are shown to owner.
void ParseModelLine(ParamList* list, const char* line, int lastIndex, UiHandle owner);

// The answer to a value typed for a row: whether the row changed, and the
// message (0: none) with its argument that refuses the value.
struct ParamEdit {
    int changed = 0;
    int message = 0;
    std::string arg;
};
// The value typed for row index: "*" asks for the default; numbers are
// checked against the row's range, flags and texts against theirs.
ParamEdit EditModelParamValue(ParamList* list, int index, const char* typed);
// The value a row shows, without its star.
std::string ParamRowValue(const std::string& row);

// One item ("NAME=value ") for every parameter row that differs from its
// default, then the kept items. Alias items (alias true) carry flags as 1
// or 0 and texts in quotes and are not wrapped; others are continued on a
// new line ("\n+ ", or the options keyword for the options table) past 66
// characters. first and last name the rows' string ids; the options
// table sets RshuntOptionSet to whether its text holds RSHUNT.
std::string BuildModelText(const ParamList& list, int first, int last, bool alias);

// The entry of a plain model: the description as a comment line (none when
// empty), the family's template with the name, the items and ")".
std::string PlainModelEntryText(const std::string& description, const char* modelTemplate, const std::string& name,
                                const std::string& items);
// The entry of an alias model: its comment line ("*", the description,
// "alias:" base, the braced items and the pkg: clause) and its ".PARAM" line.
std::string AliasModelEntryText(const std::string& description, const std::string& base, const std::string& items,
                                const std::string& name);
