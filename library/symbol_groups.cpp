#include "library/symbol_groups.h"

#include <cstring>

#include "library/data_files.h"
#include "model/entry_names.h"
#include "model/file_layer.h"
#include "model/model_state.h"

namespace {

constexpr char kSymbolDatabaseName[] = "SYMBOLDB.DAT";

// Cuts white space from both ends of the line in place.
char* Trimmed(char* line)
{
    while (*line == ' ' || *line == '\t' || *line == '\r' || *line == '\n') ++line;
    size_t length = std::strlen(line);
    while (length && std::strchr(" \t\r\n", line[length - 1])) line[--length] = '\0';
    return line;
}

}  // namespace

int SymbolsShareGroup(const char* oldName, const char* newName)
{
    char path[kFolderPathSize];
    DataFilePath(path, sizeof path, kSymbolDatabaseName);
    OpenFile file(path, kFileModeText);
    if (!file.IsOpen()) return 0;
    char buffer[255];
    // Each of the two must be named by a line of the same group: a group
    // that names one of them twice pairs nothing.
    bool oldSeen = false, newSeen = false;
    while (!(oldSeen && newSeen) && FileReadLine(file.RefNum(), buffer, sizeof buffer) == kFileOk) {
        const char* name = Trimmed(buffer);
        if (name[0] == '\0' || name[0] == ';') {
            oldSeen = newSeen = false;
            continue;
        }
        oldSeen = oldSeen || CompareNames(name, oldName) == 0;
        newSeen = newSeen || CompareNames(name, newName) == 0;
    }
    return oldSeen && newSeen;
}
