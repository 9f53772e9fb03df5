#include "shell/project_file.h"

#include <cstring>
#include <string>

#include "model/file_layer.h"
#include "model/messages.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

// The Open dialog on the text of IDS_SELECT_PROJECT: its title before the
// tab, the filter pairs behind it. False when the user cancels.
bool AskProjectPath(UiHandle owner, char* path, size_t size)
{
    char text[kMessageTextSize];
    LoadStringText(IDS_SELECT_PROJECT, text, sizeof text);
    char* tab = std::strchr(text, '\t');
    std::string filter = tab ? tab + 1 : "";
    if (tab) *tab = '\0';
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.push_back('\0');
    CopyString(path, size, "FERQUILL.DAT");
    UiFileDialog dialog{owner, false, text, filter.c_str(), "dat", nullptr, kOfnOpenFlags, path, size};
    return Ui.AskFileName && Ui.AskFileName(&dialog) != 0 && path[0];
}

}  // namespace

int ChooseProjectFile(UiHandle owner)
{
    for (;;) {
        char chosen[kFolderPathSize];
        if (!AskProjectPath(owner, chosen, sizeof chosen)) return 0;
        if (FileReadable(chosen)) {
            CopyString(ProjectFilePath, chosen);
            return 1;
        }
        if (MessageBoxId(owner, IDS_INVALID_PROJECT, kUiYesNo | kUiIconQuestion) != kUiIdYes) return 0;
    }
}
