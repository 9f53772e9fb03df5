#include "library/hot_key_choice.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "library/hot_keys.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kSlotLowerX = 10 + 2 * ('x' - 'a');

void SetOverride(int slot, const char* line)
{
    std::free(HotKeyOverrides[slot]);
    HotKeyOverrides[slot] = line ? DuplicateText(line) : nullptr;
}

// The slot keeps the line as an override unless the string table already
// says the same.
void StoreLine(int slot, const char* line)
{
    char table[kDeviceLineSize] = {};
    LoadStringText(IDS_DEVICE_LINE_FIRST + slot, table, sizeof table);
    SetOverride(slot, std::strcmp(table, line) == 0 ? nullptr : line);
}

void SaveAndRebuild(UiHandle owner)
{
    if (!WriteHotKeys()) {
        char path[kFolderPathSize];
        HotKeyFilePath(path, sizeof path);
        MessageBoxId(owner, IDS_DATA_FILE_UPDATE, kUiOk | kUiIconExclamation, path);
    }
    ModelNotices.BuildDeviceMenus();
}

}  // namespace

void FillHotKeyRows(HotKeyRows* rows)
{
    rows->count = 0;
    CopyString(rows->rows[rows->count++], kNoHotKeyRow);
    for (int slot = 0; slot < kHotKeyCount && rows->count < kHotKeyRowMax; ++slot) {
        if (slot == kSlotLowerX || slot == kSlotLowerX + 1) continue;
        char line[kDeviceLineSize];
        HotKeySlotLine(slot, line, sizeof line);
        if (!line[0]) continue;
        char* row = rows->rows[rows->count++];
        row[0] = line[0];
        row[1] = '\t';
        CopyString(row + 2, kDeviceLineSize, line + 1);
    }
}

int FindPendingHotKeyRow(const HotKeyRows* rows)
{
    if (HotKeySlot(static_cast<unsigned char>(PendingDeviceLine[0])) < 0) return -1;
    const std::string wanted = std::string(1, PendingDeviceLine[0]) + "\t" + (PendingDeviceLine + 1);
    for (int i = 1; i < rows->count; ++i)
        if (wanted == rows->rows[i]) return i;
    return -1;
}

int AssignHotKeyRow(UiHandle owner, const char* row)
{
    if (!row || !row[0]) {
        MessageBoxId(owner, IDS_HOT_KEY_ROW_NEEDED, kUiOk | kUiIconExclamation);
        return 0;
    }
    if (std::strcmp(row, kNoHotKeyRow) == 0) {
        const int slot = HotKeySlot(static_cast<unsigned char>(PendingDeviceLine[0]));
        if (slot >= 0) {
            PendingDeviceLine[1] = '\0';
            StoreLine(slot, PendingDeviceLine);
            SaveAndRebuild(owner);
        }
    } else {
        const int slot = HotKeySlot(static_cast<unsigned char>(row[0]));
        if (slot < 0 || row[1] != '\t') {
            MessageBoxId(owner, IDS_HOT_KEY_ROW_NEEDED, kUiOk | kUiIconExclamation);
            return 0;
        }
        PendingDeviceLine[0] = row[0];
        const std::string present = std::string(1, row[0]) + (row + 2);
        if (present != PendingDeviceLine) {
            StoreLine(slot, PendingDeviceLine);
            SaveAndRebuild(owner);
        }
    }
    if (!PendingDeviceLine[0] || !PendingDeviceLine[1]) PendingDeviceLine[0] = '\0';
    return 1;
}
