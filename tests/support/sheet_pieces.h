// Pieces of a circuit sheet built in code: a wire's points and a wire put
// at the end of the circuit's wire list, freed with the lists.
#pragma once
#include <cstdlib>

#include "model/records.h"

inline XYPair* SheetPoint(int x, int y, XYPair* next = nullptr)
{
    XYPair* p = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    p->X = x;
    p->Y = y;
    p->Next = next;
    return p;
}

// A wire through the points, last in the list (the order a file gives).
inline WireList* AppendSheetWire(XYPair* points)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Points = points;
    WireList* last = WLHead;
    while (last->Next != WLHead) last = last->Next;
    last->Next = w;
    w->Next = WLHead;
    return w;
}
