// The hot-key assignment behind CHOOSEHOTKEY, window-free: the rows the
// dialog lists and what Assign does with the chosen row and the device in
// PendingDeviceLine (its first character its present key, or a blank).
#pragma once

#include "library/device_menus.h"
#include "model/ui_seam.h"

// "none", then one row per key with a line: key, tab, the line's text.
constexpr int kHotKeyRowMax = 61;
struct HotKeyRows {
    int count;
    char rows[kHotKeyRowMax][kDeviceLineSize + 2];
};
constexpr char kNoHotKeyRow[] = "none";

void FillHotKeyRows(HotKeyRows* rows);
// The row that holds exactly the pending device under its key; -1 when
// the device has no key or its key holds another line.
int FindPendingHotKeyRow(const HotKeyRows* rows);
// Assign with the row's text (null or empty: no row chosen). 0 keeps the
// dialog open (message IDS_HOT_KEY_ROW_NEEDED); 1 ends it. A changed table
// is written to HOTKEYDB.DAT (IDS_DATA_FILE_UPDATE when it cannot be; the
// assignment holds until the program ends) and the menus are rebuilt.
int AssignHotKeyRow(UiHandle owner, const char* row);
