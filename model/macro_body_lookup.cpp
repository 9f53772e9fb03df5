/*
 * Finds a macro's entry in USER.LIB and leaves the file open just past the entry's symbol, where
 * its body begins. FindMacroBody opens the file or goes on with the one held in UserLibRefNum,
 * checks the header and first tries the offset remembered in the library list. If the entry is not
 * there, it scans from the first entry, following the offsets that lead from one to the next.
 */
#include "model/macro_body_lookup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/device_kinds.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/records.h"

namespace {

// Two library names are one when they differ only by a trailing '~'.
bool NamesMatch(const char* a, const char* b) {
    // Only one '~' is dropped from each name: "AND~" matches "AND", but "AND~~" does not.
    const size_t la = strnlen(a, kNameSize), lb = strnlen(b, kNameSize);
    const size_t na = la && a[la - 1] == '~' ? la - 1 : la;
    const size_t nb = lb && b[lb - 1] == '~' ? lb - 1 : lb;
    return na == nb && std::memcmp(a, b, na) == 0;
}

const char* NotFoundText(char* buffer, size_t size, const char* name, const char* path) {
    // The text lies in the caller's buffer, so the failure pointer lasts no longer than that
    // buffer.
    std::snprintf(buffer, size, "Macro device read error:\rCannot find '%s' in:\r'%s'", name, path);
    return buffer;
}

int SkipSymbol(int refNum, const ObjLib* entry) {
    int32_t count = 0;
    int error = ReadInt32(refNum, &count);
    if (error) return error;
    if (entry->Kind == kKindPicture) {
        if (count < 0) return kFileDamaged;
        return SetFilePos(refNum, kSeekCurrent, count);
    }
    // A primitive takes 48 bytes, so a count of 3 skips 144; the bound is tested before the
    // multiplication.
    if (count < 0 || count > kMaxPrimitives) return kFileDamaged;
    return SetFilePos(refNum, kSeekCurrent, static_cast<long>(count) * 48);
}

}  // namespace

bool FindMacroBody(const FileRecord* userLib, const char* name, char* text, size_t size,
                   const char** failure) {
    const char* path = userLib ? userLib->path : "";
    if (!UserLibHeldOpen) {
        int refNum = 0;
        if (FileOpen(path, &refNum, kFileModeRead) != kFileOk) {
            std::snprintf(text, size, "Could not open:\r'%s'", path);
            *failure = text;
            return false;
        }
        // The file stays open after the return, so the next call skips the open and only rereads
        // the header.
        UserLibHeldOpen = 1;
        UserLibRefNum = refNum;
    }
    const int refNum = UserLibRefNum;
    int32_t version = 0, count = 0;
    if (SetFilePos(refNum, kSeekStart, 0) || ReadInt32(refNum, &version) ||
        ReadInt32(refNum, &count)) {
        *failure = "Invalid USER.LIB file";
        return false;
    }
    if (!CheckLibMagic(refNum, kUserLibMagic)) {
        // The check closed the file.
        UserLibHeldOpen = 0;
        // Both variables are reset together, so the next call opens the file again instead of
        // using a closed number.
        UserLibRefNum = -999;
        *failure = "Invalid USER.LIB file";
        return false;
    }
    UserLibVersion = version;
    // Version, count and the 22 characters of the magic take 30 bytes, so the first entry's next
    // word lies at offset 30.
    long afterHeader = 0;
    GetFilePos(refNum, &afterHeader);
    long known = 0;
    if (ObjLibHead)
        for (const ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
            if (e->Source == kSourceUserMacro || e->Source == kSourceUserSymbol)
                if (NamesMatch(e->Name, name)) {
                    known = e->UserLibPos;
                    break;
                }
    ObjLib* scratch = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    if (!scratch) {
        *failure = "calloc ObjLibPtr";
        return false;
    }
    bool found = false;
    for (int32_t i = 0; i < count && !found; ++i) {
        // A known position that does not hold the entry (or holds nothing
        // readable) leads to a full scan from the first entry.
        const bool atKnown = known > 0;
        long next = afterHeader;
        if (atKnown) {
            if (SetFilePos(refNum, kSeekStart, known)) break;
            known = 0;
            // The loop's ++i turns -1 into 0, so the try at the known offset does not use up one
            // of the count entries. If it misses, next still holds afterHeader and the scan starts
            // there.
            i = -1;
        } else {
            int32_t word = 0;
            if (ReadInt32(refNum, &word)) break;
            next = word;
        }
        long here = 0;
        GetFilePos(refNum, &here);
        const int error = ReadLibRecord(refNum, scratch, 1);
        if (!error && NamesMatch(scratch->Name, name)) {
            found = SkipSymbol(refNum, scratch) == kFileOk;
            break;
        }
        // The scratch entry serves for each record in turn, so what the last one left is cleared
        // first.
        ClearLibEntry(scratch);
        if (error && !atKnown) break;
        // Every entry leads forward: damage cannot loop the scan.
        if (!atKnown && next <= here) break;
        if (SetFilePos(refNum, kSeekStart, next)) break;
    }
    FreeLibEntry(scratch);
    if (!found) *failure = NotFoundText(text, size, name, path);
    return found;
}
