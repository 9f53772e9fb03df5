// Reading runs of numbers from a circuit text.
#include "model/circuit_text_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReadIntsTest, ReadsTheRunOrStopsAtTheFirstMissingNumber)
{
    struct Case {
        const char* text;
        int count;
        bool read;
        std::vector<int32_t> values;  // what stands in the buffer afterwards
        int next;                      // the number read after the run, or -99
    } cases[] = {
        {"1 -2\n 3 9", 3, true, {1, -2, 3, 0}, 9},
        {"  7", 0, true, {0, 0, 0, 0}, 7},
        {"4 5", 3, false, {4, 5, 0, 0}, -99},
        {"6 x 8", 3, false, {6, 0, 0, 0}, -99},
        {"-2147483648 2147483647", 2, true, {INT32_MIN, INT32_MAX, 0, 0}, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource source;
        source.text = c.text;
        std::vector<int32_t> out(4, 0);
        EXPECT_EQ(ReadInts(&source, c.count, out.data()), c.read);
        EXPECT_EQ(out, c.values);
        int next = -99;
        if (c.read) ReadInt(&source, &next);
        EXPECT_EQ(next, c.next);
    }
}

}  // namespace
