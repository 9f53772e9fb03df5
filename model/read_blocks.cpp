#include "model/read_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "model/records.h"

namespace {

struct Block {
    unsigned char* items;
    size_t capacity;
    size_t used;
    size_t live;  // records handed out and not yet freed
};

// The blocks of one record size, ordered by address so that a freed record
// finds its block.
struct BlockPool {
    size_t itemSize;
    size_t firstItems;
    size_t largestItems;
    std::vector<Block> blocks;
    unsigned char* open = nullptr;  // the block the read in progress takes from
    size_t nextItems = 0;
    // Where the block last looked up stood: records are made and freed in
    // runs from one block, and a check of this one spares most searches.
    size_t lastAt = 0;
};

BlockPool Points{sizeof(XYPair), 256, size_t{1} << 16, {}};
BlockPool Wires{sizeof(WireList), 128, size_t{1} << 14, {}};
int Holds = 0;

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The first block that starts above the address.
std::vector<Block>::iterator BlockAfter(BlockPool& pool, uintptr_t address)
{
    return std::upper_bound(pool.blocks.begin(), pool.blocks.end(), address,
                            [](uintptr_t p, const Block& b) { return p < Address(b.items); });
}

bool InBlock(const BlockPool& pool, const Block& block, const void* record)
{
    return Address(record) >= Address(block.items) &&
           Address(record) < Address(block.items + block.capacity * pool.itemSize);
}

// The block holding the record by a search, or blocks.end().
__attribute__((noinline)) std::vector<Block>::iterator SearchBlockOf(BlockPool& pool, const void* record)
{
    auto after = BlockAfter(pool, Address(record));
    if (after == pool.blocks.begin()) return pool.blocks.end();
    auto at = after - 1;
    if (!InBlock(pool, *at, record)) return pool.blocks.end();
    pool.lastAt = static_cast<size_t>(at - pool.blocks.begin());
    return at;
}

// The block holding the record, or blocks.end().
inline std::vector<Block>::iterator BlockOf(BlockPool& pool, const void* record)
{
    if (pool.lastAt < pool.blocks.size() && InBlock(pool, pool.blocks[pool.lastAt], record))
        return pool.blocks.begin() + static_cast<ptrdiff_t>(pool.lastAt);
    return SearchBlockOf(pool, record);
}

void DropIfEmpty(BlockPool& pool, std::vector<Block>::iterator at)
{
    if (at->live > 0 || at->items == pool.open) return;
    std::free(at->items);
    pool.blocks.erase(at);
}

Block* MakeBlock(BlockPool& pool)
{
    const size_t capacity = pool.nextItems;
    unsigned char* items = static_cast<unsigned char*>(std::malloc(capacity * pool.itemSize));
    if (!items) return nullptr;
    auto at = BlockAfter(pool, Address(items));
    try {
        at = pool.blocks.insert(at, Block{items, capacity, 0, 0});
    } catch (const std::bad_alloc&) {
        std::free(items);
        return nullptr;
    }
    if (pool.nextItems < pool.largestItems) pool.nextItems *= 2;
    return &*at;
}

// Closes the block the read took from; it goes now if it handed out nothing.
void CloseOpenBlock(BlockPool& pool)
{
    if (!pool.open) return;
    auto at = BlockOf(pool, pool.open);
    pool.open = nullptr;
    if (at != pool.blocks.end()) DropIfEmpty(pool, at);
}

void* TakeFromBlock(BlockPool& pool)
{
    auto open = pool.open ? BlockOf(pool, pool.open) : pool.blocks.end();
    Block* block = open != pool.blocks.end() && open->used < open->capacity ? &*open : nullptr;
    if (!block) {
        CloseOpenBlock(pool);
        block = MakeBlock(pool);
        if (!block) return nullptr;
        pool.open = block->items;
    }
    ++block->live;
    return block->items + pool.itemSize * block->used++;
}

void* NewRecord(BlockPool& pool)
{
    return Holds > 0 ? TakeFromBlock(pool) : std::malloc(pool.itemSize);
}

void FreeRecord(BlockPool& pool, void* record)
{
    if (!record) return;
    auto at = pool.blocks.empty() ? pool.blocks.end() : BlockOf(pool, record);
    if (at == pool.blocks.end()) {
        std::free(record);
        return;
    }
    --at->live;
    DropIfEmpty(pool, at);
}

}  // namespace

XYPair* NewReadPoint(int x, int y)
{
    XYPair* point = static_cast<XYPair*>(NewRecord(Points));
    if (!point) return nullptr;
    point->X = x;
    point->Y = y;
    point->Next = nullptr;
    return point;
}

WireList* NewReadWire()
{
    WireList* wire = static_cast<WireList*>(NewRecord(Wires));
    if (wire) std::memset(wire, 0, sizeof *wire);
    return wire;
}

void FreePoint(XYPair* point) { FreeRecord(Points, point); }

void FreeWireRecord(WireList* wire) { FreeRecord(Wires, wire); }

ReadBlockHold::ReadBlockHold()
{
    if (Holds++ > 0) return;
    Points.nextItems = Points.firstItems;
    Wires.nextItems = Wires.firstItems;
}

ReadBlockHold::~ReadBlockHold()
{
    if (--Holds > 0) return;
    CloseOpenBlock(Points);
    CloseOpenBlock(Wires);
}

size_t LivePointBlocks() { return Points.blocks.size(); }

size_t LiveWireBlocks() { return Wires.blocks.size(); }
