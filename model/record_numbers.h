// Numbers for records (devices, wires) for the length of one task, held in
// the records themselves: each numbered record's CopyLink holds its number
// until Restore gives it its own value back, so finding a record's number
// needs no table of pointers. Nothing may use CopyLink while the numbers
// stand.
#pragma once
#include <cstdint>
#include <vector>

template <typename Record>
struct RecordNumbers {
    std::vector<Record*> records;  // by number, from 0
    std::vector<void*> links;      // their own CopyLinks

    int32_t Add(Record* r)
    {
        records.push_back(r);
        links.push_back(r->CopyLink);
        r->CopyLink = reinterpret_cast<void*>(records.size());
        return static_cast<int32_t>(records.size() - 1);
    }
    // The record's number; -1 when it has none.
    int32_t Find(const Record* r) const
    {
        const size_t i = reinterpret_cast<uintptr_t>(r->CopyLink) - 1;
        return i < records.size() && records[i] == r ? static_cast<int32_t>(i) : -1;
    }
    // The record's number, given it now when it has none.
    int32_t IndexOf(Record* r)
    {
        const int32_t i = Find(r);
        return i >= 0 ? i : Add(r);
    }
    void Restore()
    {
        for (size_t i = 0; i < records.size(); ++i) records[i]->CopyLink = links[i];
        records.clear();
        links.clear();
    }
};
