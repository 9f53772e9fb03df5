// Symbol chains and devices made in code for the drawing tests.
#pragma once
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "model/records.h"

// One primitive record, unlinked.
inline SymbolPrimitive* MakePrimitive(int kind, int colour, std::initializer_list<XY32> points,
                                      int count = 0)
{
    SymbolPrimitive* p = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    p->Kind = kind;
    p->Color = colour;
    int i = 0;
    for (const XY32& pt : points)
        if (i < 4) p->Points[i++] = pt;
    p->Count = count;
    return p;
}

// A control record: flags F, operands A and B, skip S and count N, values
// X and Y.
inline SymbolPrimitive* MakeControl(unsigned flags, int a, int b, int s, int n, int x = 0, int y = 0)
{
    return MakePrimitive(kPrimControl, int(flags), {{a, b}, {s, n}, {x, y}});
}

// Links the records in order and returns the first; the entry that takes it
// frees it.
inline SymbolPrimitive* LinkChain(std::vector<SymbolPrimitive*> records)
{
    for (size_t i = 0; i + 1 < records.size(); ++i) records[i]->Next = records[i + 1];
    return records.empty() ? nullptr : records[0];
}

// Gives a device exactly n state words, all zero.
inline void GiveStateWords(ObjList* device, int n)
{
    std::free(device->State);
    device->State = AllocInts(n);
    device->StateAlloc = n;
    device->StateCount = n;
}
