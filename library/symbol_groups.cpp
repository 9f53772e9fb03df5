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
    int found = 0;
    while (found < 2 && FileReadLine(file.RefNum(), buffer, sizeof buffer) == kFileOk) {
        const char* name = Trimmed(buffer);
        if (name[0] == '\0' || name[0] == ';') {
            found = 0;
            continue;
        }
        if (CompareNames(name, oldName) == 0 || CompareNames(name, newName) == 0) ++found;
    }
    return found >= 2;
}
