// Raw files of two runs of one circuit, made comparable.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/zephran/memory_copy.h"

// ngspice's raw file as ZEPHRAN writes it for the program (binary when
// asked), without what differs between two runs of one deck: the dates,
// and in text the imaginary part of a complex plot's scale, which ngspice
// leaves as it finds it in memory.
inline std::string Comparable(const std::string& raw, bool binary)
{
    std::string copied;
    RawCopy copy;
    EXPECT_TRUE(CopyFromMemory(raw, binary, nullptr, &copied, &copy)) << copy.error;
    std::string out;
    size_t start = 0;
    while (start < copied.size()) {
        size_t end = copied.find('\n', start);
        if (end == std::string::npos) end = copied.size();
        std::string line = copied.substr(start, end - start);
        if (!line.empty() && line[0] == ' ') line = line.substr(0, line.find(','));
        if (line.rfind("Date: ", 0) != 0) out += line + "\n";
        start = end + 1;
    }
    return out;
}
