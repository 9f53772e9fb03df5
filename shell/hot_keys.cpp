/*
 * Holds the user's hot-key lines in HotKeyOverrides, one allocated string per slot, and moves them
 * between that table and HOTKEYDB.DAT. Reading replaces the whole table and then has the device
 * menus built; writing puts the filled slots out in slot order through a rewrite.
 */
#include "shell/hot_keys.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "library/data_files.h"
#include "model/file_layer.h"
#include "model/model_notices.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"

char* HotKeyOverrides[kHotKeyCount];

// Digits take slots 0 to 9; letters follow in pairs, lower case first: 'a' is 10, 'A' 11, 'b' 12,
// 'Z' 61. Other characters give -1.
int HotKeySlot(int key)
{
    if (key >= '0' && key <= '9') return key - '0';
    if (key >= 'a' && key <= 'z') return 10 + 2 * (key - 'a');
    if (key >= 'A' && key <= 'Z') return 11 + 2 * (key - 'A');
    return -1;
}

void FreeHotKeys()
{
    for (char*& text : HotKeyOverrides) {
        std::free(text);
        text = nullptr;
    }
}

int ReadHotKeyFile(const char* path)
{
    OpenFile file(path, kFileModeRead);
    // The table is freed only after the file has opened, so a missing file leaves the present keys
    // in place.
    if (!file.IsOpen()) return 0;
    FreeHotKeys();
    char line[kHotKeyLineLimit + 1];
    bool cutShort = false;  // the last piece filled the buffer before its line end
    while (FileReadLine(file.RefNum(), line, sizeof line) == kFileOk) {
        const bool lineEnded = std::strchr(line, '\n') != nullptr;
        size_t length = std::strcspn(line, "\r\n");
        line[length] = '\0';
        // Only the line end of a line just longer than a piece: not a line.
        const bool leftover = cutShort && length == 0;
        cutShort = !lineEnded;
        if (leftover) continue;
        const int slot = HotKeySlot(static_cast<unsigned char>(line[0]));
        // The first line that does not begin with a key ends the reading, an empty line included;
        // whatever follows it is ignored.
        if (slot < 0) break;
        if (HotKeyOverrides[slot]) continue;  // the first line of a key wins
        char* copy = static_cast<char*>(std::calloc(length + 1, 1));
        // Without memory this key is dropped and the reading goes on.
        if (!copy) continue;
        std::memcpy(copy, line, length);
        HotKeyOverrides[slot] = copy;
    }
    return 1;
}

int WriteHotKeyFile(const char* path)
{
    FileRewrite rewrite;
    if (BeginRewrite(&rewrite, path) != kFileOk) return 0;
    for (const char* text : HotKeyOverrides)
        if (text && FileWriteLine(rewrite.refNum, text) != kFileOk) return 0;
    return FinishRewrite(&rewrite) == kFileOk;
}

void HotKeyFilePath(char* out, size_t outSize) { DataFilePath(out, outSize, "HOTKEYDB.DAT"); }

const char* ReadHotKeys()
{
    char path[kFolderPathSize];
    HotKeyFilePath(path, sizeof path);
    if (!ReadHotKeyFile(path)) return nullptr;
    return ModelNotices.BuildDeviceMenus();
}

void WriteHotKeys()
{
    char path[kFolderPathSize];
    HotKeyFilePath(path, sizeof path);
    WriteHotKeyFile(path);
}
