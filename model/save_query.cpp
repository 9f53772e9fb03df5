/*
 * Settles whether a caller may drop the current work, and asks the user only when changes are
 * counted and no switch or restriction stops the question. An open macro takes the question for
 * itself, so the circuit is not asked about then. Yes is passed on only after the save went
 * through: a refused file question or a failed save becomes Cancel, which tells the caller to keep
 * everything.
 */
#include "model/save_query.h"

#include <cstring>

#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr long kSaveCircuitLocked = 0x40000;

// Takes whichever separator stands last, so "a/b\c.x" gives "c.x"; a path without one comes back
// whole.
const char* FileNamePart(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    const char* fslash = std::strrchr(path, '/');
    if (fslash > slash) slash = fslash;
    return slash ? slash + 1 : path;
}

int AskAboutMacro(UiHandle owner) {
    char name[kNameSize + 1];
    CopyString(name, sizeof name, OpenMacro->Name);
    const size_t length = std::strlen(name);
    // Only the copy for the message loses its last mark: "ABC~" is shown as "ABC".
    if (length && (name[length - 1] == '~' || name[length - 1] == '-')) name[length - 1] = '\0';
    const int answer = MessageBoxId(owner, IDS_MACRO_CHANGED, kUiYesNoCancel | kUiIconQuestion, name);
    if (answer != kUiIdYes) return answer;
    OpenMacro->Reserved2 = 0;
    // A macro that was not saved must not be discarded by the caller.
    return ModelNotices.RunMacroUtility() ? kUiIdYes : kUiIdCancel;
}

int SaveAfterYes(UiHandle owner) {
    char* path = CircuitFileRecord.path;
    if (StrNICmp(FileNamePart(path), kUntitledCircuitName, 13) &&
        !AskFileFromString(owner, IDS_SAVE_CIRCUIT, true, path, sizeof CircuitFileRecord.path))
        return kUiIdCancel;
    // path is the record's own buffer, so a name the question wrote there is already the one used
    // here.
    if (ModifiedCount != ResultsModifiedCount) ModelNotices.DeleteRawAndErrFiles(path);
    // SaveCircuit returns null on success and otherwise the text to show.
    if (const char* error = SaveCircuit(owner)) {
        if (Ui.ShowMessageBox) Ui.ShowMessageBox(owner, error, "", kUiOk | kUiIconExclamation);
        return kUiIdCancel;
    }
    return kUiIdYes;
}

}  // namespace

int AskSaveChanges(UiHandle owner) {
    // The edit ends before the counts are read, so a change it records still leads to the
    // question.
    ModelNotices.EndTextEdit();
    if (NoWarnSaveSwitch) {
        if (ChangedSinceRun) ModelNotices.DeleteRawAndErrFiles(CircuitFileRecord.path);
        return kUiIdNo;
    }
    if (ModifiedCount == 0 || (CircuitRestrictions & kSaveCircuitLocked)) return kUiIdNo;
    if (OpenMacro) return AskAboutMacro(owner);
    if (IsCircuitEmpty()) return kUiIdNo;
    const int answer = MessageBoxId(owner, IDS_CIRCUIT_CHANGED, kUiYesNoCancel | kUiIconQuestion,
                                    CircuitFileRecord.path);
    if (answer == kUiIdYes) return SaveAfterYes(owner);
    if (answer == kUiIdNo) {
        if (ModifiedCount > 0 && ResultsModifiedCount > 0) ModelNotices.DeleteRawAndErrFiles(CircuitFileRecord.path);
        return kUiIdNo;
    }
    return kUiIdCancel;
}
