/*
 * Judges the last run from its error report and from whether a raw file exists, then optionally
 * lets the user read the report. CheckSimulatorErrors scans the ".ERR" file first, since the
 * findings decide whether it is deleted or extended with the ".SIM" text. The user is asked only
 * after that, so the editor opens the combined report.
 */
#include "analog/simulator_errors.h"

#include <cctype>
#include <string>

#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kShowNormal = 1;
constexpr size_t kLineSize = 255;  // 254 characters and the terminator
constexpr size_t kPathSize = 256;

struct Findings {
    bool error = false;
    bool warning = false;
};

// The word as a word: nothing of a name may stand before or after it, so
// "errors" counts but a circuit named ERROR_AMP does not.
bool HasWord(const char* line, const char* word)
{
    const std::string text = line;
    const std::string w = word;
    // Adding on the left keeps the unsigned bound from wrapping when the text is shorter than the
    // word.
    for (size_t at = 0; at + w.size() <= text.size(); ++at) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
            continue;
        bool same = true;
        // Only the text is lowered, so the word must be passed in lower case. "Errors" matches,
        // "noerror" fails on the letter before it, and "ERROR_AMP" on the underscore after it.
        for (size_t i = 0; i < w.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[at + i])) == w[i];
        if (!same) continue;
        if (at + w.size() < text.size() && text[at + w.size()] == '_') continue;
        return true;
    }
    return false;
}

Findings ReadErrorFile(const char* path)
{
    Findings f;
    OpenFile file(path, kFileModeRead);
    if (!file.IsOpen()) return f;
    char line[kLineSize];
    while (FileReadLine(file.RefNum(), line, sizeof line) == kFileOk) {
        // An error outranks warnings, so reading stops there and the warning flag may be unset
        // although warnings follow. A file that cannot be opened counts as neither.
        if (HasWord(line, "error") || HasWord(line, "aborted")) {
            f.error = true;
            break;
        }
        if (!f.warning && HasWord(line, "warning")) f.warning = true;
    }
    return f;
}

// The further messages go to the end of the error file, so one file holds
// everything the user may want to read.
void AppendFurtherMessages(const char* errPath, const char* simPath)
{
    OpenFile sim(simPath, kFileModeRead);
    if (!sim.IsOpen()) return;
    {
        OpenFile err(errPath, kFileModeReadWrite);
        char line[kLineSize];
        // Writing starts at the end, which keeps the report's own text in front.
        bool ok = err.IsOpen() && SetFilePos(err.RefNum(), kSeekEnd, 0) == kFileOk;
        while (ok && FileReadLine(sim.RefNum(), line, sizeof line) == kFileOk)
            ok = FileWriteText(err.RefNum(), line) == kFileOk;
    }
    // Closed by hand, because the file is deleted while the object still exists.
    sim.Close();
    FileDelete(simPath);
}

// The command line of the text editor; the path is quoted, so blanks in it
// stay one argument.
std::string NotepadCommand(const char* path)
{
    return std::string("NOTEPAD \"") + path + "\"";
}

}  // namespace

int CheckSimulatorErrors(int offer)
{
    ModelNotices.UpdateMeterReadouts(nullptr, 0);
    char errPath[kPathSize], simPath[kPathSize], rawPath[kPathSize];
    ChangeExtension(CircuitFileRecord.path, errPath, ".ERR");
    ChangeExtension(CircuitFileRecord.path, simPath, ".SIM");
    ChangeExtension(CircuitFileRecord.path, rawPath, ".RAW");

    const Findings f = ReadErrorFile(errPath);
    if (!f.error && !f.warning)
        FileDelete(errPath);
    else
        AppendFurtherMessages(errPath, simPath);

    int result;
    if (f.error) {
        // Results of a failed run are removed so that they cannot be loaded later.
        FileDelete(rawPath);
        result = 0;
    } else if (!FileReadable(rawPath)) {
        result = 0;
    } else {
        result = f.warning ? -1 : 1;
        // A run without complaints never reaches the messages, whatever offer says.
        if (result == 1) return 1;
    }
    if (!offer) return result;

    // With neither finding, the only way to get here is a missing raw file.
    if (!f.error && !f.warning) {
        MessageBoxId(MainWindowUi, IDS_NO_SIM_DATA, kUiOk | kUiIconHand, rawPath);
        return result;
    }
    const int answer = MessageBoxId(MainWindowUi, f.error ? IDS_SIM_ERRORS : IDS_SIM_WARNINGS,
                                    kUiYesNo | (f.error ? kUiIconHand : kUiIconExclamation));
    if (answer == kUiIdYes) {
        const std::string command = NotepadCommand(errPath);
        // Program start codes below 32 mean failure, as with WinExec. Choosing to read leaves the
        // result alone: warnings stay -1.
        if (!Ui.StartProgram || Ui.StartProgram(command.c_str(), kShowNormal) < 32)
            MessageBoxId(MainWindowUi, IDS_NO_NOTEPAD, kUiOk | kUiIconHand, errPath);
    } else if (result == -1) {
        // Only warnings with a raw file can turn into 1; an error or missing results stay 0.
        result = 1;
    }
    return result;
}
