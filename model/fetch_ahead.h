// Asking for records before their turn. The passes over a large circuit's
// records walk arrays of them and ask for the records some places ahead, so
// that the records arrive while the ones before them are worked on rather
// than one cache miss at a time. A fetch never faults: a wrong guess costs
// only the fetch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"

// How many places ahead an array walk asks.
constexpr size_t kFetchAhead = 16;
inline void FetchAhead(const void* p)
{
    if (p) __builtin_prefetch(p);
}
inline void FetchAheadToWrite(const void* p)
{
    if (p) __builtin_prefetch(p, 1);
}
// A list walk cannot ask for a record before it has the one in front of it.
// Records made one after another mostly lie one after another, though, so
// the records as many steps on as the walk has come since kFetchAhead and
// twice that many records back are guessed at those distances past `here`,
// and the part at `offset` of each is asked for: where a guess is wrong only
// the fetch is wasted.
template <typename Record>
void FetchAlongList(const std::vector<Record*>& walked, const Record* here, size_t offset)
{
    if (walked.size() < 2 * kFetchAhead) return;
    const uintptr_t at = reinterpret_cast<uintptr_t>(here);
    for (size_t back = kFetchAhead; back <= 2 * kFetchAhead; back += kFetchAhead) {
        const uintptr_t step = at - reinterpret_cast<uintptr_t>(walked[walked.size() - back]);
        __builtin_prefetch(reinterpret_cast<const void*>(at + step + offset));
    }
}
// A list walked again mostly holds the records of its last walk in the same
// order, so the record that stood `kFetchAlongLastWalk` places ahead of this
// step last time is asked for: its address is known before the walk gets
// there, which following Next never allows. The address may be stale, even
// of a record freed since: a fetch never faults and decides nothing, and the
// walk still follows Next and reads only what the list holds.
constexpr size_t kFetchAlongLastWalk = 32;
template <typename Record>
void FetchAlongLastWalk(const std::vector<Record*>& last, size_t step, size_t offset)
{
    const size_t at = step + kFetchAlongLastWalk;
    if (at < last.size()) __builtin_prefetch(reinterpret_cast<const char*>(last[at]) + offset);
}
// The two parts of a wire record: its ends, joins and node; its number,
// flags and the next wire.
inline void FetchWire(const WireList* wire)
{
    if (!wire) return;
    __builtin_prefetch(&wire->Pin1, 1);
    __builtin_prefetch(&wire->Next, 1);
}
