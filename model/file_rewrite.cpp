// The one rewrite of a file: a temporary file beside the target, written
// completely and closed, then put in place in one step.
#include <string>

#include "model/file_layer.h"

FileRewrite::~FileRewrite()
{
    if (begun) AbandonRewrite(this);
}

int BeginRewrite(FileRewrite* rewrite, const char* targetPath, const char* tempPath)
{
    if (!rewrite || !targetPath) return kFileBadName;
    if (rewrite->begun) AbandonRewrite(rewrite);
    rewrite->target = targetPath;
    rewrite->temp = tempPath ? tempPath : rewrite->target + ".$$$";
    const char* temp = rewrite->temp.c_str();
    // A temporary file left by a crash is no one's work.
    FileDelete(temp);
    int error = FileCreate(temp);
    if (!error) error = FileOpen(temp, &rewrite->refNum, kFileModeReadWrite);
    if (error) {
        rewrite->refNum = -1;
        FileDelete(temp);
        return error;
    }
    rewrite->begun = true;
    return kFileOk;
}

int FinishRewrite(FileRewrite* rewrite)
{
    if (!rewrite || !rewrite->begun) return kFileBadParameter;
    const int closed = FileClose(rewrite->refNum);
    rewrite->refNum = -1;
    rewrite->begun = false;
    const char* temp = rewrite->temp.c_str();
    if (closed) {
        FileDelete(temp);
        return kFileSaveIncomplete;
    }
    const int replaced = ReplaceFileFromTemp(temp, rewrite->target.c_str());
    if (replaced) FileDelete(temp);
    return replaced;
}

void AbandonRewrite(FileRewrite* rewrite)
{
    if (!rewrite || !rewrite->begun) return;
    if (rewrite->refNum >= 0) FileClose(rewrite->refNum);
    rewrite->refNum = -1;
    rewrite->begun = false;
    FileDelete(rewrite->temp.c_str());
}

namespace {

// A whole rewrite whose contents one call of write puts into the
// temporary file's reference number.
template <typename Write>
int RewriteWith(const char* targetPath, Write write)
{
    FileRewrite rewrite;
    const int error = BeginRewrite(&rewrite, targetPath);
    if (error) return error;
    const int written = write(rewrite.refNum);
    if (written) {
        AbandonRewrite(&rewrite);
        return written;
    }
    return FinishRewrite(&rewrite);
}

}  // namespace

int RewriteFile(const char* targetPath, const void* bytes, size_t size)
{
    return RewriteWith(targetPath, [&](int refNum) { return FileWrite(refNum, size, bytes); });
}

int RewriteTextFile(const char* targetPath, const std::string& text)
{
    return RewriteWith(targetPath, [&](int refNum) { return FileWriteTextMode(refNum, text); });
}
