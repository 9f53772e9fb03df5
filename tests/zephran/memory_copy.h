// ngspice's raw file copied by CopyNgspiceRaw from memory into memory, a
// piece of pieceSize bytes a read, so tests can cross every buffer edge.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "zephran/ngspice_raw.h"

inline bool CopyFromMemory(const std::string& bytes, bool binary, std::vector<RangeWatch>* watches, std::string* out,
                           RawCopy* result, size_t pieceSize = size_t{1} << 20)
{
    size_t at = 0;
    const ByteReader read = [&](char* buffer, size_t size) {
        const size_t n = std::min({size, bytes.size() - at, pieceSize});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
    const ByteWriter write = [out](const char* data, size_t size) {
        out->append(data, size);
        return true;
    };
    return CopyNgspiceRaw(read, write, binary, watches, result);
}
