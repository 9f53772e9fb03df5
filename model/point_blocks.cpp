/*
 * Hands out wire points from shared blocks while a PointBlockHold is alive, and from single
 * allocations otherwise. FreePoint tells the two apart by searching for a block whose address
 * range holds the point. A block goes once it has no live point and is not the open one. The block
 * list, the hold count and the open block are shared without a lock, so one thread at a time may
 * use them.
 */
#include "model/point_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/records.h"

namespace {

struct PointBlock {
    XYPair* points;
    size_t capacity;
    size_t used;
    size_t live;  // points handed out and not yet freed
};

constexpr size_t kFirstBlockPoints = 256;
constexpr size_t kLargestBlockPoints = size_t{1} << 16;

// Ordered by address, so that a freed point finds its block.
std::vector<PointBlock> Blocks;
// The nesting depth of the holds alive.
int Holds = 0;
XYPair* OpenBlock = nullptr;  // the block the read in progress takes from
size_t NextBlockPoints = kFirstBlockPoints;

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The block holding the point, or Blocks.end().
std::vector<PointBlock>::iterator BlockOf(const XYPair* point)
{
    auto after = std::upper_bound(Blocks.begin(), Blocks.end(), Address(point),
                                  [](uintptr_t p, const PointBlock& b) { return p < Address(b.points); });
    // No block starts at or below the address, so the point was allocated alone.
    if (after == Blocks.begin()) return Blocks.end();
    auto at = after - 1;
    return Address(point) < Address(at->points + at->capacity) ? at : Blocks.end();
}

void DropIfEmpty(std::vector<PointBlock>::iterator at)
{
    // The open block stays even without live points, because its unused end can still be handed
    // out.
    if (at->live > 0 || at->points == OpenBlock) return;
    std::free(at->points);
    Blocks.erase(at);
}

PointBlock* MakeBlock()
{
    const size_t capacity = NextBlockPoints;
    XYPair* points = static_cast<XYPair*>(std::malloc(capacity * sizeof(XYPair)));
    if (!points) return nullptr;
    const PointBlock block{points, capacity, 0, 0};
    auto at = std::upper_bound(Blocks.begin(), Blocks.end(), Address(points),
                               [](uintptr_t p, const PointBlock& b) { return p < Address(b.points); });
    try {
        at = Blocks.insert(at, block);
    } catch (const std::bad_alloc&) {
        std::free(points);
        return nullptr;
    }
    // Sizes run 256, 512 and so on up to 65536 points.
    if (NextBlockPoints < kLargestBlockPoints) NextBlockPoints *= 2;
    return &*at;
}

// Closes the block the read took from; it goes now if it handed out nothing.
void CloseOpenBlock()
{
    if (!OpenBlock) return;
    auto at = BlockOf(OpenBlock);
    OpenBlock = nullptr;
    if (at != Blocks.end()) DropIfEmpty(at);
}

XYPair* TakeFromBlock()
{
    auto open = OpenBlock ? BlockOf(OpenBlock) : Blocks.end();
    PointBlock* block = open != Blocks.end() && open->used < open->capacity ? &*open : nullptr;
    if (!block) {
        CloseOpenBlock();
        block = MakeBlock();
        if (!block) return nullptr;
        // The address of the points is kept, not that of the PointBlock, which moves when the
        // vector changes.
        OpenBlock = block->points;
    }
    ++block->live;
    // used only grows, so the slot of a freed point is not handed out again.
    return &block->points[block->used++];
}

}  // namespace

XYPair* NewReadPoint(int x, int y)
{
    XYPair* point = Holds > 0 ? TakeFromBlock() : static_cast<XYPair*>(std::malloc(sizeof(XYPair)));
    if (!point) return nullptr;
    point->X = x;
    point->Y = y;
    point->Next = nullptr;
    return point;
}

void FreePoint(XYPair* point)
{
    if (!point) return;
    auto at = Blocks.empty() ? Blocks.end() : BlockOf(point);
    if (at == Blocks.end()) {
        std::free(point);
        return;
    }
    --at->live;
    DropIfEmpty(at);
}

PointBlockHold::PointBlockHold()
{
    // An inner hold must not reset the growth of the outer one.
    if (Holds++ == 0) NextBlockPoints = kFirstBlockPoints;
}

PointBlockHold::~PointBlockHold()
{
    if (--Holds == 0) CloseOpenBlock();
}

size_t LivePointBlocks() { return Blocks.size(); }
