/*
 * Fills the editor form from the selected model's library entry and turns the accepted form back
 * into entry text. OpenModelEditor resets the shared globals, then takes an alias or a plain path;
 * both put the entry's comment line into ModelEntryComment, from which the description is cut.
 * AcceptModelEditor depends on what opening left behind: the form's range and alias flag,
 * AliasBaseName, AliasRowCount and ModelTextChanged. CommitModelEditorSave belongs after the file
 * was written, because it moves the selection to the new name.
 */
#include "analog/model_editor.h"

#include <cctype>

#include "analog/analog_state.h"
#include "analog/model_param_tables.h"
#include "model/messages.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr size_t kModelNameLength = 12;

std::string StringText(int id)
{
    char text[kMessageTextSize];
    LoadStringText(id, text, sizeof text);
    return text;
}

std::string TrimmedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string WholeText(const LibraryFile& file)
{
    std::string text;
    for (const std::string& line : file.text->lines) text += line + "\n";
    return text;
}

// The base name of an alias clause: the letters, digits and '_' after it.
std::string AliasBase(const std::string& clause)
{
    // The clause must contain "alias:"; OpenModelEditor takes the alias path only when it does.
    // "alias:QBC547|Bjt" gives "QBC547", model letter included, because '|' ends the loop.
    const size_t at = clause.find("alias:");
    std::string base;
    for (size_t i = at + 6; i < clause.size(); ++i) {
        const char c = clause[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') break;
        base += c;
    }
    return base;
}

// An alias model's comment without its clause, its pkg: clause kept.
std::string WithoutAliasClause(const std::string& comment)
{
    // Text between the clause and a later pkg: goes too: "* amp alias:QBC547 pkg:TO92" becomes "*
    // amp pkg:TO92".
    const size_t alias = comment.find("alias:");
    if (alias == std::string::npos) return comment;
    std::string text = comment.substr(0, alias);
    const size_t pkg = comment.find("pkg:", alias);
    if (pkg != std::string::npos) text += comment.substr(pkg);
    return text;
}

int OpenAliasModel(ModelEditorForm* form, LibraryFile file)
{
    form->alias = true;
    AliasBaseName = AliasBase(ModelClauseText);
    AliasRowCount = FillAliasParamList(&form->list, WholeText(file).c_str(), AliasBaseName.c_str(), &form->title);
    // The search starts at the file's position, so it is rewound to cover the whole file. The file
    // is a copy and the caller's position stays.
    file.next = 0;
    LibraryEntry entry;
    // Alias entries are stored under 'A' plus the name. When there is none the comment stays empty
    // and opening still succeeds.
    if (FindLibraryEntry(file, &entry, "A" + form->name)) ModelEntryComment = WithoutAliasClause(entry.previous);
    return 0;
}

int OpenPlainModel(ModelEditorForm* form, LibraryCache& cache, LibraryFile file, UiHandle owner)
{
    const char letter = ModelSelection.letter;
    form->title = StringText(ModelSelection.polarity == 'P' ? form->first - 1 : form->first) +
                  StringText(IDS_MODEL_PARAMETERS_TITLE);
    FillModelParamList(&form->list, form->first, form->last);
    LibraryEntry entry;
    std::string redirection;
    LibraryFile found = OpenLibraryEntry(cache, file, &entry, ModelEntryName(), &redirection, letter, false);
    if (!found.IsOpen()) return IDS_MODEL_NOT_FOUND;
    // After a FILE: redirection this is still the comment of the first file, since
    // OpenLibraryEntry takes just the line and the defaults from the target.
    ModelEntryComment = entry.previous;
    const int lastIndex = form->last - form->first - 1;
    ParseModelLine(&form->list, entry.line.c_str(), lastIndex, owner);
    std::string line;
    // The file found stands right after the entry line, so the '+' lines that continue the model
    // follow directly; the first other line ends it.
    while (found.ReadLine(&line) && !line.empty() && line[0] == '+')
        ParseModelLine(&form->list, line.c_str(), lastIndex, owner);
    return 0;
}

}  // namespace

int OpenModelEditor(ModelEditorForm* form, LibraryCache& cache, LibraryFile file, UiHandle owner)
{
    *form = ModelEditorForm();
    ModelTextChanged = 0;
    AliasBaseName.clear();
    AliasRowCount = 0;
    if (!ModelSelection.SelectedModelName[0]) return IDS_MODEL_NOT_SELECTABLE;
    form->name = ModelSelection.SelectedModelName;
    const bool alias = ModelClauseText.find("alias:") != std::string::npos;
    ModelParamRange(ModelSelection.letter, &form->first, &form->last);
    // An alias model gets its rows from its base, so an empty range for the letter refuses plain
    // models only.
    if (!alias && form->last - form->first <= 0) return kModelHasNoTable;
    if (!file.IsOpen()) return IDS_MODEL_NOT_FOUND;
    ModelEntryComment.clear();
    const int result = alias ? OpenAliasModel(form, file) : OpenPlainModel(form, cache, file, owner);
    if (result) return result;
    // The line above an entry may belong to the model before it; without a leading '*' it is
    // dropped, so that it is not taken for a description.
    if (!ModelEntryComment.empty() && ModelEntryComment[0] == '*' && form->name != DefaultModelName)
        form->description = TrimmedText(ModelEntryComment.substr(1));
    else
        ModelEntryComment.clear();
    return 0;
}

ModelEditorSave AcceptModelEditor(ModelEditorForm* form, const char* typedName, const char* typedDescription)
{
    ModelEditorSave save;
    const std::string name = TrimmedText(typedName ? typedName : "");
    const std::string description = TrimmedText(typedDescription ? typedDescription : "");
    if (name.empty() || name.size() > kModelNameLength) {
        save.message = IDS_MODEL_NAME_LENGTH;
        return save;
    }
    if (name == DefaultModelName) {
        save.message = IDS_DEFAULT_MODEL_LOCKED;
        return save;
    }
    // With no parameter changed, a new name or description still counts as a change and sets the
    // flag that CommitModelEditorSave reads.
    if (!ModelTextChanged) {
        if (name == form->name && description == form->description) return save;
        ModelTextChanged = 1;
    }
    save.write = true;
    save.name = name;
    if (form->alias) {
        save.entry = "A" + name;
        save.text = AliasModelEntryText(description, AliasBaseName, BuildModelText(form->list, 0, AliasRowCount, true),
                                        name);
        return save;
    }
    // The two string ids after the parameter range hold the entry templates: last + 2 for polarity
    // 'P', last + 1 for the rest.
    const int modelTemplate = ModelSelection.polarity == 'P' ? form->last + 2 : form->last + 1;
    save.entry = std::string(1, ModelSelection.letter) + name;
    save.text = PlainModelEntryText(description, StringText(modelTemplate).c_str(), name,
                                    BuildModelText(form->list, form->first, form->last, false));
    return save;
}

void CommitModelEditorSave(const ModelEditorSave& save)
{
    if (!save.write) return;
    CopyString(ModelSelection.SelectedModelName, save.name.c_str());
    if (ModelTextChanged) ModelSelection.letter = 0;
}
