// Finding a macro's body in the user library: the library is opened once
// per outermost body read and held open (UserLibHeldOpen, UserLibRefNum)
// for every nested macro; the record position each library entry noted when
// the library was loaded finds a body with one seek, and a scan of the
// library is the fallback when that position does not hold the entry.
#pragma once
#include <cstddef>

#include "model/file_layer.h"

// Leaves the held-open user library at the start of the named macro's body
// (past its record and symbol). False with the failure text otherwise, put
// in text (of the given size) when it names the macro or the path.
bool FindMacroBody(const FileRecord* userLib, const char* name, char* text, size_t size,
                   const char** failure);
