/*
 * Holds the parts of the user-interface utilities that need no window: they work on text, paths
 * and model state and reach the system through the Ui table. A help request runs from
 * ShowContextHelp, which settles the topic, to OpenHelpTopic, which finds the help file and calls
 * Ui.ShowHelp. HoverHelpTopic, set by the tool hints, and HelpNoticeShown carry state from one
 * request to the next. The file dialog and the field, scroll and DIB rules stand on their own.
 */
#include "shell/ui_utilities.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "editor/editor_state.h"
#include "editor/window_title.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/file_layer.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"

namespace {

constexpr char kProgramTitle[] = "FerrousQuill";
constexpr char kHelpFileName[] = "ferquill.hlp";
constexpr size_t kFileNameSize = 256;

// Device kinds and plot flags that choose a help topic.
constexpr unsigned kPlotAnalysisBits[4] = {1u << 20, 1u << 21, 1u << 22, 1u << 23};
// Runs parallel to kPlotAnalysisBits: bit 20 gives topic 322, bit 23 gives 325.
constexpr int kPlotAnalysisTopics[4] = {322, 323, 324, 325};
constexpr int kPictureFormTopics[3] = {489, 491, 490};

// Set by the first request that finds no help file, so the notice does not return with every later
// one.
bool HelpNoticeShown = false;

// The library entry's own topic goes before the general one of the device kind; 0 means that
// neither exists.
int DeviceHelpTopic(const ObjList* device)
{
    const ObjLib* entry = device->Lib;
    if (entry && entry->HelpTopic) return entry->HelpTopic;
    if (device->Kind == kKindMacro) return 488;
    // The form indexes a table of three, so a value outside 0 to 2 falls through to 0.
    if (device->Kind == kKindPicture && entry && entry->PictureForm >= 0 && entry->PictureForm <= 2)
        return kPictureFormTopics[entry->PictureForm];
    return 0;
}

// Copied by bytes, since a header inside a larger block need not be aligned for an int32_t.
int32_t ReadInt32(const unsigned char* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

uint16_t ReadUint16(const unsigned char* bytes)
{
    uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

int HelpModeActive = 0;

int UtilMessageBoxId(UiHandle owner, int id, const char* appended, unsigned flags)
{
    char text[kUtilMessageSize + 1] = "";
    // An id of 0 skips the table and leaves the text empty, so the appended part can be the whole
    // message.
    if (id != 0 && LoadStringText(id, text, sizeof text) == 0) {
        Ui.ShowMessageBox(owner, "Cannot load string.", kProgramTitle, kUiSystemModal | kUiIconHand);
        return 0;
    }
    // The 1 counts the blank. With 150 characters loaded, 49 more make 200 and fit; 50 make 201,
    // and the addition is left out whole rather than cut.
    if (appended && std::strlen(text) + 1 + std::strlen(appended) <= kUtilMessageSize) {
        AppendString(text, " ");
        AppendString(text, appended);
    }
    return Ui.ShowMessageBox(owner, text, kProgramTitle, flags);
}

int GetHelpFilePath(char* out, size_t size)
{
    char path[kFolderPathSize + sizeof kHelpFileName];
    // The name is joined on directly, so ProgramFolder has to end with its separator.
    CopyString(path, ProgramFolder);
    AppendString(path, kHelpFileName);
    CopyString(out, size, (ProgramFolder[0] && FileReadable(path)) ? path : kHelpFileName);
    return 1;
}

// Visible plot windows go before the selection, then devices before wires before texts.
int ChooseHelpTopic()
{
    if (PlotWindowsShown && CurrentPlotWindow >= 0) {
        const unsigned flags = PlotWindowFlags(CurrentPlotWindow);
        // The lowest set bit wins: flags with bits 20 and 22 give 322.
        for (int i = 0; i < 4; ++i)
            if (flags & kPlotAnalysisBits[i]) return kPlotAnalysisTopics[i];
        // A plot without one of these bits does not fall back to the selection.
        return kTopicByState;
    }
    if (const ObjList* device = FirstSelectedDevice()) return DeviceHelpTopic(device);
    if (const WireList* wire = FirstSelectedWire()) {
        if (wire->Flags & kWireBus) return 482;
        return WireBusEnds(wire) ? 483 : 484;
    }
    if (SelectedTexts) return 485;
    return kTopicByState;
}

int ShowContextHelp(UiHandle window, unsigned command, int topic)
{
    if (HoverHelpTopic) topic = HoverHelpTopic;
    else if (topic == kTopicByState) topic = ChooseHelpTopic();
    return OpenHelpTopic(window, command, static_cast<uintptr_t>(topic));
}

int OpenHelpTopic(UiHandle window, unsigned command, uintptr_t data)
{
    char path[kFolderPathSize + sizeof kHelpFileName];
    GetHelpFilePath(path, sizeof path);
    if (!FileReadable(path)) {
        // Help is optional: say once that it is missing and carry on.
        if (command != kHelpQuit && !HelpNoticeShown) {
            HelpNoticeShown = true;
            UtilMessageBoxId(window, IDS_HELP_NOT_INSTALLED, nullptr, kUiOk | kUiIconAsterisk);
        }
        return 0;
    }
    if (Ui.SetCursorShape) Ui.SetCursorShape(kUiCursorArrow);
    return Ui.ShowHelp ? Ui.ShowHelp(window, path, command, data) : 0;
}

void ResetHelpNotice()
{
    HelpNoticeShown = false;
}

int GetFileName(UiHandle owner, FileRecord* record, int stringId, int open, int title)
{
    char folder[kFileNameSize] = "";
    char chosen[kFileNameSize] = "";
    // A record read from a damaged file may hold a path without its end.
    if (strnlen(record->path, sizeof record->path) < kFileNameSize) {
        const char* slash = std::strrchr(record->path, '\\');
        if (slash) {
            CopyString(folder, static_cast<size_t>(slash - record->path) + 1, record->path);
            CopyString(chosen, slash + 1);
        } else {
            CopyString(folder, record->path);
            CopyString(chosen, record->path);
        }
    }
    // The dialog works on the local copy, so a cancel leaves the record's path as it was.
    if (!AskFileFromString(owner, stringId, !open, chosen, sizeof chosen, folder[0] ? folder : nullptr)) return 0;
    CopyString(record->path, chosen);
    if (title && CircuitWindowOpen) UpdateWindowTitle();
    return 1;
}

int DlgCharFieldLength(const char* trimmed)
{
    const int length = static_cast<int>(std::strlen(trimmed));
    // isalnum is undefined for negative values, which a plain char above 127 can be, hence the
    // cast. "5k" gives 2, "-5" gives 0.
    if (length < 1 || !std::isalnum(static_cast<unsigned char>(trimmed[0]))) return 0;
    return length;
}

void AutoScrollDirection(int x, int y, int left, int top, int right, int bottom, unsigned* message, int* code)
{
    // The horizontal edges are tested first, so a corner scrolls sideways: with right 100 and
    // bottom 50, the point (100, 50) asks for a horizontal page down.
    if (right <= x) *message = kWmHScroll, *code = kSbPageDown;
    else if (x <= left) *message = kWmHScroll, *code = kSbPageUp;
    else if (bottom <= y) *message = kWmVScroll, *code = kSbPageDown;
    else if (y <= top) *message = kWmVScroll, *code = kSbPageUp;
}

int DibColorCount(const void* header)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(header);
    const int32_t size = ReadInt32(bytes);
    int bits;
    // The size field tells the headers apart: the 12-byte one has its bit count at offset 10 and
    // no field for colours used.
    if (size == 12) {
        bits = ReadUint16(bytes + 10);
    } else {
        const int32_t used = ReadInt32(bytes + 32);
        // A stated count wins over the bit depth: an 8-bit image that uses 16 colours has 16
        // entries, not 256.
        if (used != 0) return used & 0xFFFF;
        bits = ReadUint16(bytes + 14);
    }
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    // Other depths, such as 24 bits, have no table implied by their depth.
    default: return 0;
    }
}
