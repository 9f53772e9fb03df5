#include "shell/project_file.h"

#include "model/file_layer.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

// The Open dialog of IDS_SELECT_PROJECT on "FERQUILL.DAT"; a typed name
// without an extension gets ".dat". False when the user cancels.
bool AskProjectPath(UiHandle owner, char* path, size_t size)
{
    CopyString(path, size, "FERQUILL.DAT");
    return AskFileFromString(owner, IDS_SELECT_PROJECT, false, path, size, nullptr, "dat");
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
