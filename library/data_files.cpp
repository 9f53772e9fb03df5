#include "library/data_files.h"

#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/text_helpers.h"

char* DataFilePath(char* out, size_t outSize, const char* fileName)
{
    char beside[kFolderPathSize];
    DirectoryOf(UserLibRecord.path, beside);
    AppendString(beside, fileName);
    if (FileReadable(beside)) {
        CopyString(out, outSize, beside);
        return out;
    }
    CopyString(out, outSize, ProgramFolder);
    AppendString(out, outSize, fileName);
    return out;
}
