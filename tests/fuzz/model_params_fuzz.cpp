// A model file's lines are whatever a user or another program wrote: the
// parameter list reads any line and any alias comment run without leaving
// its rows, and what it writes reads back to the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analog/analog_state.h"
#include "analog/model_param_tables.h"
#include "analog/model_params.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kLetters[] = "CDJMOQRSUWZ";

void ReadAndWrite(char letter, const std::string& line)
{
    int first = 0, last = 0;
    if (letter == '.') first = IDS_OPTIONS_KEYWORD, last = IDS_SPICE_OPTION_LAST;
    else ModelParamRange(letter, &first, &last);
    ParamList list;
    FillModelParamList(&list, first, last);
    ParseModelLine(&list, line.c_str(), last - first - 1, nullptr);
    if (list.rows.size() != list.reference.size() + list.kept.size()) std::abort();
    for (size_t i = 0; i < list.reference.size(); ++i) EditModelParamValue(&list, static_cast<int>(i), line.c_str());
    const std::string items = BuildModelText(list, first, last, false);
    ParamList again;
    FillModelParamList(&again, first, last);
    ParseModelLine(&again, items.c_str(), last - first - 1, nullptr);
    if (BuildModelText(again, first, last, false) != items) std::abort();
}

void ReadAlias(const std::string& text)
{
    ModelClauseText = text.substr(0, text.find('\n'));
    ParamList list;
    std::string title, row;
    const int rows = FillAliasParamList(&list, text.c_str(), "A", &title);
    if (rows > 0 && static_cast<size_t>(rows) != list.reference.size() + 1) std::abort();
    ParseModelParamComment(text.c_str(), "A", &row, rows > 0 ? rows - 1 : 0);
    for (size_t i = 0; i < list.reference.size(); ++i) EditModelParamValue(&list, static_cast<int>(i), "*");
    AliasModelEntryText(ModelClauseText, "A", BuildModelText(list, 0, rows, true), "X");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        InstallHeadlessSeam();
        ready = true;
    }
    if (size < 1) return 0;
    // Byte 0 chooses the family (or the options table, or an alias model's
    // comments); the rest is the text, without NULs.
    std::string text;
    for (size_t i = 1; i < size; ++i)
        if (data[i]) text += static_cast<char>(data[i]);
    const unsigned choice = data[0] % (sizeof kLetters + 1);
    if (choice < sizeof kLetters - 1) ReadAndWrite(kLetters[choice], text);
    else if (choice == sizeof kLetters - 1) ReadAndWrite('.', text);
    else ReadAlias(text);
    return 0;
}
