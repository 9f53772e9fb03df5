#include "analog/model_rewrite.h"

#include <cstring>

#include "analog/analog_state.h"
#include "analog/model_selection.h"
#include "analog/model_text.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

ModelFileFault LastModelFileFault;
std::string LastModelFilePath;

namespace {

constexpr char kModelTempName[] = "MODEL.TMP";

bool OpensSubcircuit(const std::string& line) { return IsKeywordLine(line, ".SUBCKT"); }
bool ClosesSubcircuit(const std::string& line) { return IsKeywordLine(line, ".ENDS"); }

bool IsContinuation(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && IsModelBlank(line[i])) ++i;
    return i < line.size() && line[i] == '+';
}

// The line after the entry that starts at line first: past the matching
// ".ENDS" of a subcircuit, past the '+' lines of a model or parameter line.
size_t EntryEnd(const LibraryText& file, size_t first)
{
    const std::vector<std::string>& lines = file.lines;
    size_t at = first + 1;
    if (!OpensSubcircuit(lines[first])) {
        while (at < lines.size() && IsContinuation(lines[at])) ++at;
        return at;
    }
    for (int depth = 1; at < lines.size(); ++at) {
        if (OpensSubcircuit(lines[at])) ++depth;
        else if (ClosesSubcircuit(lines[at]) && --depth == 0) return at + 1;
    }
    return at;
}

// The line end the file uses: CR LF unless it has only bare line feeds.
std::string FileLineEnd(const std::string& bytes)
{
    const size_t feed = bytes.find('\n');
    if (feed != std::string::npos && (feed == 0 || bytes[feed - 1] != '\r')) return "\n";
    return "\r\n";
}

// The entry text with the file's line ends, its last line ended too.
std::string EntryBytes(const std::string& text, const std::string& lineEnd)
{
    std::string out;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += lineEnd;
        else out += c;
    }
    if (!text.empty() && text.back() != '\n') out += lineEnd;
    return out;
}

// The name on the first entry line of the text, where it starts and its
// length; false without an entry line.
bool TextEntryName(const std::string& text, size_t* start, size_t* length)
{
    for (size_t line = 0; line < text.size();) {
        if (text[line] == '.') {
            size_t i = line;
            while (i < text.size() && !IsModelBlank(text[i]) && text[i] != '\r' && text[i] != '\n') ++i;
            while (i < text.size() && IsModelBlank(text[i])) ++i;
            *start = i;
            while (i < text.size() && !IsModelBlank(text[i]) && text[i] != '~' && text[i] != '\r' && text[i] != '\n')
                ++i;
            *length = i - *start;
            return *length > 0;
        }
        const size_t feed = text.find('\n', line);
        if (feed == std::string::npos) break;
        line = feed + 1;
    }
    return false;
}

// A text whose entry line names the entry with one more leading character
// than the file holds it (the model letter, before a redirected entry) is
// written with the file's name.
std::string DropExtraLetter(std::string text, const std::string& oldName)
{
    size_t start, length;
    if (!TextEntryName(text, &start, &length)) return text;
    const std::string newName = text.substr(start, length);
    if (newName.size() == oldName.size() + 1 && !oldName.empty() && newName[0] != oldName[0] &&
        newName.compare(1, std::string::npos, oldName) == 0)
        text.erase(start, 1);
    return text;
}

// Only a comment line: the text replaces an entry's comment, not the entry.
bool IsCommentOnly(const std::string& text)
{
    if (text.empty() || text[0] != '*') return false;
    const size_t feed = text.find('\n');
    return feed == std::string::npos || text.find_first_not_of("\r\n", feed) == std::string::npos;
}

// Whether a new text is model data for the file a "FILE:" entry sends to:
// a text that is itself a redirection, or only a comment, is about the
// redirecting entry.
bool ReplacesRedirectedData(const std::string& text)
{
    if (IsCommentOnly(text)) return false;
    for (size_t line = 0; line < text.size();) {
        const size_t feed = text.find('\n', line);
        const std::string row = text.substr(line, feed == std::string::npos ? std::string::npos : feed - line);
        if (!row.empty() && row[0] == '.') return FindWord("FILE:", row.c_str()) < 0;
        line = feed == std::string::npos ? text.size() : feed + 1;
    }
    return false;
}

struct ModelFileImage {
    std::string path;
    std::string bytes;
    LibraryText text;
};

// Reads the file whole (nothing stays open); false when it cannot be read.
bool ReadModelFileImage(const std::string& path, ModelFileImage* image)
{
    image->path = path;
    if (LoadWholeFile(path.c_str(), &image->bytes, kFileModeRead) != kFileOk) return false;
    image->text.path = path;
    ReadLibraryText(image->bytes, &image->text);
    return true;
}

// The file a "FILE:" clause of the entry line sends its entry to, beside
// the file; empty without a clause or for a clause naming another folder.
std::string RedirectedPath(const std::string& path, const std::string& entryLine)
{
    const int at = FindWord("FILE:", entryLine.c_str());
    if (at <= 0) return std::string();
    char fileName[kFolderPathSize];
    CopyString(fileName, entryLine.c_str() + at + 5);
    TrimSpaces(fileName);
    if (!IsPlainFileName(fileName)) return std::string();
    char folder[kFolderPathSize];
    DirectoryOf(path.c_str(), folder);
    return std::string(folder) + fileName;
}

// The new bytes of the file: the entry replaced by the text, deleted
// without one, the text appended when the entry is missing.
int ComposeModelFile(const ModelFileImage& image, const std::string& name, const char* text, std::string* out)
{
    const LibraryText& file = image.text;
    const std::string& bytes = image.bytes;
    const std::string lineEnd = FileLineEnd(bytes);
    // The entry the model list shows: a line of that name inside a
    // subcircuit belongs to the subcircuit.
    const size_t entry = TopLevelEntry(file, name);
    if (entry == file.lines.size()) {
        if (!text) return IDS_MODEL_NOT_IN_SELECTED_FILE;
        *out = bytes;
        if (!out->empty() && out->back() != '\n') *out += lineEnd;
        *out += EntryBytes(text, lineEnd);
        return 0;
    }
    const bool commented = entry > 0 && !file.lines[entry - 1].empty() && file.lines[entry - 1][0] == '*';
    const size_t begin = commented ? entry - 1 : entry;
    *out = bytes.substr(0, file.starts[begin]);
    size_t rest = EntryEnd(file, entry);
    if (text) {
        const std::string own = DropExtraLetter(text, name);
        *out += EntryBytes(own, lineEnd);
        if (IsCommentOnly(own)) rest = entry;
    }
    *out += bytes.substr(file.starts[rest]);
    return 0;
}

// A read-only file keeps its contents; the new ones are left in the
// temporary file for the user.
void LeaveTemporaryCopy(const std::string& temp, const std::string& bytes)
{
    FileDelete(temp.c_str());
    if (FileCreate(temp.c_str()) != kFileOk) return;
    OpenFile copy(temp.c_str(), kFileModeReadWrite);
    if (!copy.IsOpen()) return;
    if (FileWrite(copy.RefNum(), bytes.size(), bytes.data()) != kFileOk || copy.Close() != kFileOk)
        FileDelete(temp.c_str());
}

int WriteModelFile(const std::string& target, const std::string& bytes)
{
    char folder[kFolderPathSize];
    DirectoryOf(target.c_str(), folder);
    const std::string temp = std::string(folder) + kModelTempName;
    if (FileReadOnly(target.c_str())) {
        LeaveTemporaryCopy(temp, bytes);
        return IDS_MODEL_FILE_READ_ONLY;
    }
    FileRewrite rewrite;
    if (BeginRewrite(&rewrite, target.c_str(), temp.c_str()) != kFileOk) return IDS_MODEL_LIBRARY_UNOPENED;
    if (FileWrite(rewrite.refNum, bytes.size(), bytes.data()) != kFileOk) return IDS_MODEL_LIBRARY_UNOPENED;
    return FinishRewrite(&rewrite) == kFileOk ? 0 : IDS_MODEL_LIBRARY_UNOPENED;
}

int RewriteModelFile(const std::string& path, const char* name, const char* text, bool follow)
{
    ModelFileImage image;
    if (!ReadModelFileImage(path, &image)) return IDS_MODEL_LIBRARY_UNOPENED;
    if (ModelFileDamaged(image.text)) return IDS_MODEL_FILE_DAMAGED;
    const size_t entry = TopLevelEntry(image.text, name);
    if (follow && text && ReplacesRedirectedData(text) && entry < image.text.lines.size() && name[0]) {
        const std::string redirected = RedirectedPath(path, image.text.lines[entry]);
        if (!redirected.empty()) return RewriteModelFile(redirected, name + 1, text, false);
    }
    std::string bytes;
    const int error = ComposeModelFile(image, name, text, &bytes);
    if (error) return error;
    if (bytes == image.bytes) return 0;
    return WriteModelFile(path, bytes);
}

class WaitCursor {
public:
    WaitCursor() : previous_(Ui.SetCursorShape ? Ui.SetCursorShape(kUiCursorWait) : nullptr) {}
    ~WaitCursor()
    {
        if (Ui.RestoreCursor) Ui.RestoreCursor(previous_);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    void* previous_;
};

}  // namespace

ModelFileFault FindModelFileFault(const LibraryText& text)
{
    const std::vector<std::string>& lines = text.lines;
    const bool cut = text.firstCut < lines.size();
    int depth = 0;
    size_t opened = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (cut && i + 1 == text.firstCut) return {i + 1, IDS_MODEL_FAULT_LONG_LINE};
        if (lines[i].find('\0') != std::string::npos) return {i + 1, IDS_MODEL_FAULT_NUL};
        if (OpensSubcircuit(lines[i])) {
            if (depth == 0) opened = i;
            if (++depth > kMaxSubcircuitDepth) return {i + 1, IDS_MODEL_FAULT_NESTING};
        } else if (ClosesSubcircuit(lines[i]) && depth > 0) {
            --depth;
        }
    }
    if (depth > 0) return {opened + 1, IDS_MODEL_FAULT_NO_ENDS};
    return {};
}

bool ModelFileDamaged(const LibraryText& text)
{
    const ModelFileFault fault = FindModelFileFault(text);
    if (!fault.fault) return false;
    LastModelFileFault = fault;
    LastModelFilePath = text.path;
    return true;
}

int ShowModelFileMessage(UiHandle owner, int id)
{
    if (id != IDS_MODEL_FILE_DAMAGED) return MessageBoxId(owner, id, kUiOk | kUiIconExclamation);
    char fault[kMessageTextSize];
    LoadStringText(LastModelFileFault.fault, fault, sizeof fault);
    const MessageArg args[] = {LastModelFilePath.c_str(), static_cast<long long>(LastModelFileFault.line), fault};
    return MessageBoxIdWith(owner, id, kUiOk | kUiIconExclamation, args, 3);
}

int ReplaceModelInLibrary(UiHandle owner, const char* name, const char* text, char letter, const char* path)
{
    if (!name || !name[0]) return IDS_MODEL_NOT_IN_SELECTED_FILE;
    if (!text && !DefaultModelName.empty() && SameNameNoCase(name + 1, DefaultModelName.c_str()))
        return IDS_DEFAULT_MODEL_KEPT;
    std::string target = path ? path : "";
    if (target.empty()) {
        LibraryCache cache;
        char model[kFolderPathSize];
        const LibraryFile file = OpenSelectedModelFile(cache, owner, letter, model, sizeof model);
        if (!file.IsOpen()) return IDS_MODEL_LIBRARY_UNOPENED;
        target = file.text->path;
    }
    WaitCursor wait;
    return RewriteModelFile(target, name, text, true);
}
