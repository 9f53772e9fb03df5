/*
 * Derives the two names from the circuit path and deletes each file that proves readable; an empty
 * path does nothing.
 */
#include "analog/result_files.h"

#include "model/file_layer.h"
#include "model/path_helpers.h"

void DeleteRawAndErrFiles(const char* circuitPath)
{
    if (!circuitPath || !*circuitPath) return;
    char path[256];
    for (const char* extension : {".RAW", ".ERR"}) {
        ChangeExtension(circuitPath, path, extension);
        if (FileReadable(path)) FileDelete(path);
    }
}
