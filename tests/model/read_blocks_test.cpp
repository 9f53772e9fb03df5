// The blocks a circuit read takes its wires and wire points from: a record
// lives on its own, moves or goes alone, and a block goes with its last
// record. Run under
// AddressSanitizer, a block that went too early fails the reads of its
// points, and one that never goes is a leak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/read_blocks.h"
#include "model/records.h"

namespace {

std::vector<XYPair*> TakePoints(int count)
{
    std::vector<XYPair*> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(NewReadPoint(i, -i));
        EXPECT_NE(nullptr, points.back());
    }
    return points;
}

enum class Order { kForward, kBackward, kOddsFirst };

struct BlockCase {
    int points;
    Order order;
    size_t blocks;  // in use once the read ends
};

TEST(ReadBlocks, ABlockGoesWithItsLastPointInAnyOrder)
{
    // Blocks grow from 256 points: 256, 512, 1024, ...
    const BlockCase cases[] = {
        {1, Order::kForward, 1},    {256, Order::kBackward, 1}, {257, Order::kOddsFirst, 2},
        {768, Order::kForward, 2},  {769, Order::kBackward, 3}, {2000, Order::kOddsFirst, 4},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, order " + std::to_string(static_cast<int>(c.order)));
        ASSERT_EQ(0u, LivePointBlocks());
        std::vector<XYPair*> points;
        {
            const ReadBlockHold hold;
            points = TakePoints(c.points);
        }
        EXPECT_EQ(c.blocks, LivePointBlocks());
        if (c.order == Order::kBackward) std::reverse(points.begin(), points.end());
        if (c.order == Order::kOddsFirst)
            std::stable_partition(points.begin(), points.end(), [](const XYPair* p) { return p->X % 2; });
        for (size_t i = 0; i < points.size(); ++i) {
            // Every point not yet freed still reads what it was given.
            for (size_t j = i; j < points.size(); ++j) ASSERT_EQ(-points[j]->X, points[j]->Y);
            FreePoint(points[i]);
        }
        EXPECT_EQ(0u, LivePointBlocks());
    }
}

TEST(ReadBlocks, OutsideAReadAPointIsItsOwnAndTheUnusedEndOfABlockGoesWithTheRead)
{
    XYPair* own = NewReadPoint(3, 4);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0u, LivePointBlocks());
    EXPECT_EQ(3, own->X);
    EXPECT_EQ(nullptr, own->Next);
    FreePoint(own);
    {
        const ReadBlockHold emptyRead;
    }
    EXPECT_EQ(0u, LivePointBlocks());
    {
        // Freed while the read goes on, the block stays for the next point.
        const ReadBlockHold hold;
        std::vector<XYPair*> points = TakePoints(3);
        for (XYPair* p : points) FreePoint(p);
        EXPECT_EQ(1u, LivePointBlocks());
    }
    EXPECT_EQ(0u, LivePointBlocks());
}

TEST(ReadBlocks, NestedReadsShareTheOuterReadsBlock)
{
    std::vector<XYPair*> points;
    {
        const ReadBlockHold outer;
        points = TakePoints(2);
        {
            const ReadBlockHold inner;
            std::vector<XYPair*> more = TakePoints(2);
            points.insert(points.end(), more.begin(), more.end());
        }
        points.push_back(NewReadPoint(9, -9));
    }
    EXPECT_EQ(1u, LivePointBlocks());
    // A chain across the points, freed as one list like a wire's.
    for (size_t i = 0; i + 1 < points.size(); ++i) points[i]->Next = points[i + 1];
    FreeXYPairList(points[0]);
    EXPECT_EQ(0u, LivePointBlocks());
}

TEST(ReadBlocks, WiresComeZeroFilledFromTheirOwnBlocks)
{
    std::vector<WireList*> wires;
    {
        const ReadBlockHold hold;
        // Blocks of wires grow from 128 records: 128, 256, ...
        for (int i = 0; i < 129; ++i) {
            WireList* w = NewReadWire();
            ASSERT_NE(nullptr, w);
            EXPECT_EQ(nullptr, w->Points);
            EXPECT_EQ(0, w->Node);
            EXPECT_EQ(nullptr, w->Next);
            w->Node = i;
            w->Points = NewReadPoint(i, -i);
            wires.push_back(w);
        }
    }
    EXPECT_EQ(2u, LiveWireBlocks());
    EXPECT_EQ(1u, LivePointBlocks());
    for (size_t i = 0; i < wires.size(); ++i) {
        for (size_t j = i; j < wires.size(); ++j) ASSERT_EQ(static_cast<int>(j), wires[j]->Node);
        FreeWire(wires[i]);
    }
    EXPECT_EQ(0u, LiveWireBlocks());
    EXPECT_EQ(0u, LivePointBlocks());
    // Outside a read a wire is its own, and FreeWire takes it as before.
    WireList* own = NewReadWire();
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0u, LiveWireBlocks());
    FreeWire(own);
}

}  // namespace
