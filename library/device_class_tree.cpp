#include "library/device_class_tree.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "library/data_files.h"
#include "library/library_state.h"
#include "model/entry_names.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kDatabaseName[] = "DEVICEDB.DAT";
constexpr char kUserDefinedMajor[] = "User Defined";
constexpr char kUserDefinedMinor[] = "Macro";
// One line of the file: 254 characters and the line end.
constexpr int kLineBufferSize = 255;

DeviceMenuNode* NewNode()
{
    return static_cast<DeviceMenuNode*>(std::calloc(1, sizeof(DeviceMenuNode)));
}

void FreeNodeList(DeviceMenuNode* node)
{
    while (node) {
        DeviceMenuNode* next = node->next;
        FreeNodeList(node->child);
        std::free(node);
        node = next;
    }
}

void PushFront(DeviceMenuNode** list, DeviceMenuNode* node)
{
    node->next = *list;
    *list = node;
}

// Copies at most length characters of text into the node's name.
void SetNodeName(DeviceMenuNode* node, const char* text, size_t length)
{
    const size_t n = std::strlen(text) < length ? std::strlen(text) : length;
    std::memcpy(node->name, text, n);
    node->name[n] = '\0';
}

ObjLib* FindLibraryEntry(const char* name)
{
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (CompareNames(e->Name, name) == 0) return e;
    return nullptr;
}

// Reads one line without its line end (LF, or CR LF as text mode reads
// it); the rest of an overlong line is skipped rather than read as a line
// of its own. False at the end of the file.
bool ReadLine(int file, char (&line)[kLineBufferSize])
{
    if (FileReadLine(file, line, sizeof line) != kFileOk) return false;
    size_t length = std::strlen(line);
    if (length && line[length - 1] == '\n') {
        line[--length] = '\0';
    } else {
        for (int c = FileReadChar(file); c >= 0 && c != '\n'; c = FileReadChar(file)) {}
    }
    if (length && line[length - 1] == '\r') line[--length] = '\0';
    return true;
}

struct TreeBuilder {
    DeviceMenuNode* majors = nullptr;
    DeviceMenuNode* major = nullptr;
    DeviceMenuNode* minor = nullptr;
    DeviceMenuNode* userDefined = nullptr;
    std::set<const ObjLib*> listed;

    // Files one line; false when memory ran out.
    bool Take(char* line)
    {
        const char level = line[0];
        if (level == ';') return true;
        DeviceMenuNode* node = NewNode();
        if (!node) return false;
        char* text = line + 1;
        const char* libraryName = nullptr;
        if (level == '3') {
            if (char* bar = std::strchr(text, '|')) {
                *bar = '\0';
                libraryName = bar + 1;
                node->entry = FindLibraryEntry(libraryName);
            }
        }
        if (text[0]) {
            SetNodeName(node, text, node->entry ? kMenuNameLength : kClassNameLength);
        } else if (libraryName && libraryName[0]) {
            if (!node->entry) {
                std::free(node);
                return true;
            }
            SetNodeName(node, libraryName, kMenuNameLength);
        }
        if (level == '1') {
            if (!userDefined && std::strcmp(node->name, kUserDefinedMajor) == 0) userDefined = node;
            PushFront(&majors, node);
            major = node;
            minor = nullptr;
        } else if (level == '2') {
            if (!major) return std::free(node), true;
            PushFront(&major->child, node);
            minor = node;
        } else {
            if (!major || !minor) return std::free(node), true;
            PushFront(&minor->child, node);
            // Only a line that made it into the tree lists its entry; one
            // dropped for want of a class would hide the entry everywhere.
            if (node->entry) listed.insert(node->entry);
        }
        return true;
    }

    // Entries no line named go under "User Defined", "Macro".
    void PlaceUnlisted()
    {
        DeviceMenuNode* home = userDefined;
        if (!home) {
            if (!(home = NewNode())) return;
            CopyString(home->name, kUserDefinedMajor);
            PushFront(&majors, home);
        }
        DeviceMenuNode* macro = home->child;
        while (macro && std::strcmp(macro->name, kUserDefinedMinor) != 0) macro = macro->next;
        if (!macro) {
            if (!(macro = NewNode())) return;
            CopyString(macro->name, kUserDefinedMinor);
            PushFront(&home->child, macro);
        }
        if (OpenMacro && OpenMacro->Lib) listed.insert(OpenMacro->Lib);
        for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) {
            const size_t length = std::strlen(e->Name);
            if (listed.count(e) || length == 0 || e->Name[length - 1] == '-') continue;
            DeviceMenuNode* node = NewNode();
            if (!node) return;
            node->entry = e;
            SetNodeName(node, e->Name, e->Name[length - 1] == '~' ? length - 1 : length);
            PushFront(&macro->child, node);
        }
    }
};

// Removes device nodes without an entry, then minors without devices, then
// majors without minors.
void Prune(DeviceMenuNode** majors)
{
    for (DeviceMenuNode** major = majors; *major;) {
        for (DeviceMenuNode** minor = &(*major)->child; *minor;) {
            for (DeviceMenuNode** device = &(*minor)->child; *device;) {
                if ((*device)->entry) {
                    device = &(*device)->next;
                    continue;
                }
                DeviceMenuNode* gone = *device;
                *device = gone->next;
                std::free(gone);
            }
            if ((*minor)->child) {
                minor = &(*minor)->next;
                continue;
            }
            DeviceMenuNode* gone = *minor;
            *minor = gone->next;
            std::free(gone);
        }
        if ((*major)->child) {
            major = &(*major)->next;
            continue;
        }
        DeviceMenuNode* gone = *major;
        *major = gone->next;
        FreeNodeList(gone->child);
        std::free(gone);
    }
}

void SetModeMasks(DeviceMenuNode* majors)
{
    for (DeviceMenuNode* major = majors; major; major = major->next) {
        major->mode = 0;
        for (DeviceMenuNode* minor = major->child; minor; minor = minor->next) {
            minor->mode = 0;
            for (DeviceMenuNode* device = minor->child; device; device = device->next) {
                device->mode = GetDeviceModeMask(device->entry->Flags);
                minor->mode |= device->mode;
            }
            major->mode |= minor->mode;
        }
    }
}

std::string NameWithoutTilde(const char* name)
{
    std::string text = name;
    if (!text.empty() && text.back() == '~') text.pop_back();
    return text;
}

bool WriteTree(int file)
{
    bool ok = true;
    for (const DeviceMenuNode* major = DeviceMenuTree; major; major = major->next) {
        bool majorWritten = false;
        for (const DeviceMenuNode* minor = major->child; minor; minor = minor->next) {
            bool minorWritten = false;
            for (const DeviceMenuNode* device = minor->child; device; device = device->next) {
                if (!device->entry) continue;
                if (!majorWritten) ok = ok && FileWriteLine(file, ("1" + std::string(major->name)).c_str()) == kFileOk;
                if (!minorWritten) ok = ok && FileWriteLine(file, ("2" + std::string(minor->name)).c_str()) == kFileOk;
                majorWritten = minorWritten = true;
                const std::string library = NameWithoutTilde(device->entry->Name);
                const std::string shown = library == device->name ? "" : device->name;
                ok = ok && FileWriteLine(file, ("3" + shown + "|" + library).c_str()) == kFileOk;
            }
        }
    }
    return ok;
}

}  // namespace

uint8_t GetDeviceModeMask(uint32_t flags)
{
    uint8_t mask = 0;
    if (flags & kFlagAnalog) mask |= kModeAnalog;
    if (flags & kFlagDigital) mask |= kModeDigital;
    return mask ? mask : kModeSymbolOnly;
}

DeviceMenuNode* LoadDeviceDatabase(UiHandle owner)
{
    char path[kFolderPathSize];
    DataFilePath(path, sizeof path, kDatabaseName);
    OpenFile file(path, kFileModeText);
    if (!file.IsOpen()) {
        MessageBoxId(owner, IDS_DATA_FILE_OPEN, kUiIconHand, path);
        return nullptr;
    }
    void* previousCursor = Ui.SetCursorShape(kUiCursorWait);
    TreeBuilder builder;
    char line[kLineBufferSize];
    bool complete = true;
    while (complete && ReadLine(file.RefNum(), line)) complete = builder.Take(line);
    file.Close();
    if (!complete) {
        FreeNodeList(builder.majors);
        builder.majors = nullptr;
    }
    if (builder.majors) builder.PlaceUnlisted();
    Prune(&builder.majors);
    SetModeMasks(builder.majors);
    Ui.RestoreCursor(previousCursor);
    return builder.majors;
}

int SaveDeviceDatabase(UiHandle owner)
{
    char path[kFolderPathSize];
    DataFilePath(path, sizeof path, kDatabaseName);
    // A full disk must not cost the user the class tree already on it.
    FileRewrite rewrite;
    if (BeginRewrite(&rewrite, path) != kFileOk || !WriteTree(rewrite.refNum) || FinishRewrite(&rewrite) != kFileOk) {
        AbandonRewrite(&rewrite);
        MessageBoxId(owner, IDS_DATA_FILE_OPEN, kUiIconExclamation, path);
        return 0;
    }
    return 1;
}

void FreeDeviceMenuTree(DeviceMenuNode** root)
{
    if (!root) return;
    FreeNodeList(*root);
    *root = nullptr;
}

ObjLib* GetMenuNodeEntry(const DeviceMenuNode* node)
{
    return node ? node->entry : nullptr;
}

int FindDeviceMenuNodes(const ObjLib* entry, DeviceMenuNode** major, DeviceMenuNode** minor,
                        DeviceMenuNode** device)
{
    for (DeviceMenuNode* a = DeviceMenuTree; a; a = a->next)
        for (DeviceMenuNode* b = a->child; b; b = b->next)
            for (DeviceMenuNode* c = b->child; c; c = c->next)
                if (c->entry == entry) {
                    *major = a, *minor = b, *device = c;
                    return 1;
                }
    return 0;
}

int CheckClassNameUse(const char* name, const char* otherName)
{
    if (otherName && std::strcmp(name, otherName) == 0) return IDS_MACRO_NAME_IN_USE;
    for (const DeviceMenuNode* a = DeviceMenuTree; a; a = a->next)
        for (const DeviceMenuNode* b = a->child; b; b = b->next)
            for (const DeviceMenuNode* c = b->child; c; c = c->next)
                if (c->entry && std::strcmp(c->name, name) == 0 && CompareNames(c->entry->Name, name) != 0)
                    return IDS_MACRO_NAME_IS_ALIAS;
    return 0;
}
