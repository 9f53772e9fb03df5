/*
 * Starts the simulator for the current circuit, waits for its completion, and carries its side
 * results back into the devices. RunSimulatorAndWait builds the command line, starts a tagged run
 * and pumps messages until SimCompletionId is set or the program has ended. SimRunTag ties a
 * completion to the newest started run, so one from an older run is refused. The side file is a
 * separate path: its lines update the Spice Data of matching test points.
 */
#include "analog/simulator_run.h"

#include <cstring>
#include <string>

#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

// DeleteSimulatorFiles removes the ".NET" file only while this is nonzero.
int NetlistWritten = 0;
// Stays 0 while RunSimulatorAndWait is waiting; any other value ends the wait, and IDM_SIM_RESULTS
// alone counts as success.
int SimCompletionId = 0;
// The tag of the run whose completion is still expected, or 0 for none.
long SimRunTag = 0;

namespace {

constexpr int kShowNormal = 1;
constexpr unsigned kStarted = 32;
constexpr size_t kPathSize = 256;
constexpr size_t kSideLineSize = 254;  // 253 characters and the terminator
// Far above kPathSize, so the limit never cuts a path comparison short.
constexpr int kNameCompareLimit = 1 << 20;
// The script's road ends with this when no results came.
constexpr int kNoResults = -33;

// The tags handed out so far, and the circuit the current run simulates.
long LastRunTag = 0;
// Kept from the start of the run, because another circuit may be current when it completes.
char RunCircuitPath[kPathSize];

std::string CircuitFile(const char* circuitPath, const char* extension)
{
    char path[kPathSize];
    ChangeExtension(circuitPath, path, extension);
    return path;
}

bool Visible(const ObjList* d) { return !(d->Flags & kFlagDeleted) && d->Level != -1; }

// The run-time test point a side-file line is for: shown, live (state word
// 10), with Spice Data that holds the keyword and a letter that is the
// key's.
ObjList* TestPointFor(const char* keyword, const char* key)
{
    // The list is a ring with OLHead as its sentinel, so coming back to the head ends the search.
    // The first match wins.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Kind != kKindTestPoint || !Visible(d)) continue;
        // The number of held words is tested first, since a device with ten or fewer has no word
        // 10 to read.
        if (HeldStateWords(d) <= 10 || d->State[10] == 0) continue;
        const char* spice = DeviceText(d, d->SpiceDataText);
        if (!spice[0] || GetLabelValue(d)[0] != key[0]) continue;
        if (FindWord(keyword, spice) >= 0) return d;
    }
    return nullptr;
}

// The keyword's line of the Spice Data takes the new values; the lines
// after it stay.
void UpdateTestPoint(ObjList* device, const char* keyword, const char* const values[3])
{
    const std::string spice = DeviceText(device, device->SpiceDataText);
    const int at = FindWord(keyword, spice.c_str());
    if (at < 0) return;
    // The line feed itself belongs to the kept remainder, which is why the new line is written
    // with a carriage return only. With values 4 5 6, "TRAN 1 2 3\r\nREST" becomes "TRAN 4 5
    // 6\r\nREST".
    const size_t lineEnd = spice.find('\n', static_cast<size_t>(at));
    std::string updated = spice.substr(0, static_cast<size_t>(at));
    updated += std::string(keyword) + " " + values[0] + " " + values[1] + " " + values[2] + "\r";
    if (lineEnd != std::string::npos) updated += spice.substr(lineEnd);
    SetDeviceStrings(device, nullptr, nullptr, nullptr, nullptr, updated.c_str(), nullptr, nullptr, nullptr);
}

void ApplySideLine(char* line)
{
    const char* words[5] = {};
    int count = 0;
    // The words are the keyword, three values and the key, as in "TRAN 0 1m 10m A". A line with
    // fewer is ignored, and words after the fifth are not looked at. strtok cuts up the caller's
    // buffer, so the words are good only until the next line is read.
    for (char* word = std::strtok(line, " \r\n"); word && count < 5; word = std::strtok(nullptr, " \r\n"))
        words[count++] = word;
    if (count < 5) return;
    ObjList* device = TestPointFor(words[0], words[4]);
    if (device) UpdateTestPoint(device, words[0], words + 1);
}

}  // namespace

void DeleteSimulatorFiles(const char* circuitPath)
{
    if (NetlistWritten) FileDelete(CircuitFile(circuitPath, ".NET").c_str());
    FileDelete(CircuitFile(circuitPath, ".SIM").c_str());
    // ZEPHRAN's claim of the circuit's results for the newest run.
    FileDelete(CircuitFile(circuitPath, ".ZTAG").c_str());
}

void DeleteRawAndErrFiles(const char* circuitPath)
{
    FileDelete(CircuitFile(circuitPath, ".RAW").c_str());
    FileDelete(CircuitFile(circuitPath, ".ERR").c_str());
}

void ApplySimulatorSideFile()
{
    const std::string path = CircuitFile(CircuitFileRecord.path, ".$$$");
    int file = -1;
    if (FileOpen(path.c_str(), &file, kFileModeText) != kFileOk) return;
    char line[kSideLineSize];
    while (FileReadLine(file, line, sizeof line) == kFileOk) ApplySideLine(line);
    // Closed before it is deleted; the deletion keeps the same values from being applied again.
    FileClose(file);
    FileDelete(path.c_str());
}

int SelectUnsimulatableItems()
{
    ShiftDown = 0;
    // The old selection goes first, so that the items selected at the end are those that cannot be
    // simulated. The result is 1 when there are none.
    ModelNotices.ClearSelection();
    const uint32_t needed = AnalogMode ? kFlagAnalog : kFlagDigital;
    bool any = false;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if ((d->Flags & kFlagDeleted) || d->Level == -1 || d->Kind == kKindTestPoint) continue;
        if (d->Flags & needed) continue;
        // A macro says through its members what it can do.
        if (d->Lib && d->Lib->Kind == kKindMacro && !(d->Flags & (kFlagAnalog | kFlagDigital))) continue;
        ModelNotices.SelectDeviceAt(d);
        any = true;
    }
    return any ? 0 : 1;
}

std::string SimulatorCommandLine(const char* netlistPath, const char* extra)
{
    std::string line;
    // ProgramFolder must end with its separator, because none is added here.
    if (WindowsPlatform) line = std::string("\"") + ProgramFolder + "ZEPHRAN\" ";
    else line = std::string(ProgramFolder) + "ZEPHRAN ";
    line += netlistPath;
    // Results go to the current circuit's ".RAW" file even when the netlist is another file. An
    // extra text "x" ends the line as " :x".
    line += " " + CircuitFile(CircuitFileRecord.path, ".RAW");
    if (extra && extra[0]) line += std::string(" :") + extra;
    return line;
}

unsigned StartSimulatorRun(const std::string& commandLine)
{
    // Counting up before use makes the first tag 1, so 0 can stand for no run. A failed start uses
    // up a tag but leaves SimRunTag and the path of the earlier run as they were.
    const long tag = ++LastRunTag;
    const unsigned code = Ui.StartSimulator(commandLine.c_str(), kShowNormal, tag, MainWindowUi);
    if (code >= kStarted) {
        SimRunTag = tag;
        CopyString(RunCircuitPath, CircuitFileRecord.path);
    }
    return code;
}

void ReportSimulatorStartFailure(unsigned code)
{
    // The reasons that have a text of their own.
    static const unsigned kExplained[] = {0, 3, 5, 6, 8, 10, 11, 12, 14, 15, 16, 19, 20, 21};
    for (unsigned explained : kExplained) {
        if (explained != code) continue;
        // The reason texts are numbered by code, so code 5 needs the text at
        // IDS_START_REASON_FIRST + 5. A code outside the table, such as 2, gets the general text
        // with its number.
        MessageBoxId(MainWindowUi, IDS_START_REASON_FIRST + static_cast<int>(code), kUiOk | kUiIconExclamation);
        return;
    }
    MessageBoxId(MainWindowUi, IDS_SIMULATOR_NOT_STARTED, kUiOk | kUiIconExclamation, MessageArg(code));
}

bool TakeSimulatorCompletion(long tag)
{
    if (tag == 0 || tag != SimRunTag) return false;
    // The tag is used up whatever the path comparison gives, so the same completion cannot be
    // taken twice.
    SimRunTag = 0;
    return StrNICmp(RunCircuitPath, CircuitFileRecord.path, kNameCompareLimit) != 0;
}

// A completion that arrives afterwards is refused, as no tag matches 0.
void ForgetSimulatorRun() { SimRunTag = 0; }

int RunSimulatorAndWait(const char* text)
{
    if (!AnalogMode) return -1;
    const bool given = text && text[0];
    if (IsCircuitEmpty() && !given) return -4;
    // The settings are saved while the plot windows still exist.
    SavePlotSettings();
    PlotWindowsShown = 0;
    SimRunning = 0;
    DestroyPlotWindows();
    // A leading "+" keeps the circuit's own netlist and passes the rest as the extra text: "+x"
    // runs the ".NET" file with " :x". Other text is itself the netlist path.
    const bool ownNetlist = !given || text[0] == '+';
    const std::string netlist = ownNetlist ? CircuitFile(CircuitFileRecord.path, ".NET") : std::string(text);
    const std::string line = SimulatorCommandLine(netlist.c_str(), given && text[0] == '+' ? text + 1 : "");
    SetFrameCaption(IDS_GENERATING_SIM_DATA);
    NetlistWritten = 0;
    const unsigned code = StartSimulatorRun(line);
    int result;
    if (code < kStarted) {
        // Start codes are handed on negated, so 2 becomes -2. They end at -31, which keeps
        // kNoResults apart from them.
        result = -static_cast<int>(code);
    } else {
        // Cleared before any message is pumped, or the id of an earlier run would end the wait at
        // once.
        SimCompletionId = 0;
        while (!SimCompletionId) {
            const int pumped = Ui.PumpMessage();
            if (pumped == kUiPumpQuit) break;
            // The simulator can end without reporting, so an idle queue is the moment to check
            // that it still runs. Messages already queued are then drained, and without a
            // completion among them the wait is given up.
            if (pumped == kUiPumpIdle && !SimCompletionId && !Ui.SimulatorRunning()) {
                // Its completion may have come just before it ended.
                int more = kUiPumped;
                while (!SimCompletionId && more == kUiPumped) more = Ui.PumpMessage();
                break;
            }
        }
        result = SimCompletionId == IDM_SIM_RESULTS ? 1 : kNoResults;
    }
    SetFrameCaption(IDS_PRODUCT_NAME);
    return result;
}
