/*
 * Turns a binary circuit file into a text file: the quoted path is cut out of the command line,
 * then the circuit is read and saved. Either step returns false on its first failure. The readers
 * and the writer meet in global records, not in arguments.
 */
#include "cvrt/conversion.h"

#include <cstring>

#include "model/circuit_reader.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

// The readers ask for a main window only to know the program runs; the
// converter has none and never shows one.
int NoWindow;

bool LibraryPath(FileRecord* record, const char* folder, const char* name) {
    CopyString(record->path, folder);
    AppendString(record->path, name);
    // The lengths must add up, so a path that came out shorter than its two parts is refused.
    return std::strlen(record->path) == std::strlen(folder) + std::strlen(name);
}

}  // namespace

bool ParseConverterArguments(const char* commandLine, char* path, size_t size) {
    if (!commandLine || size == 0) return false;
    const char* p = commandLine;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '"') return false;
    const char* start = ++p;
    const char* end = std::strchr(start, '"');
    if (!end || end == start) return false;
    for (const char* c = end + 1; *c; ++c)
        if (*c != ' ' && *c != '\t') return false;
    const size_t length = static_cast<size_t>(end - start);
    // The closing zero needs a byte too: with a size of 260 the longest path accepted has 259
    // characters.
    if (length >= size) return false;
    for (const char* c = start; c < end; ++c)
        if (static_cast<unsigned char>(*c) < 0x20) return false;
    std::memcpy(path, start, length);
    path[length] = '\0';
    return true;
}

bool ConvertCircuitFile(const char* programFolder, const char* path) {
    if (!InitCircuitLists()) return false;
    MainWindowUi = &NoWindow;
    if (!LibraryPath(&DeviceLibRecord, programFolder, "DEVICE.LIB") ||
        !LibraryPath(&UserLibRecord, programFolder, "USER.LIB"))
        return false;
    // A true result here means that the libraries failed to load.
    if (ReadLibraries(kLibStoreHeader | kLibReadDevice, &DeviceLibRecord, &UserLibRecord,
                      ObjLibHead))
        return false;
    char textPath[sizeof CircuitFileRecord.path];
    ChangeExtension(path, textPath, ".CKT");
    if (!ReadCircuitFile(nullptr, path, kReadReplace, false)) return false;
    // The record takes the text name only now, after the read and before the save, which is given
    // no name.
    CopyString(CircuitFileRecord.path, textPath);
    return SaveCircuit(nullptr) == nullptr;
}
