#include "digital/node_states.h"

#include <cstdlib>
#include <cstring>

#include "digital/digital_state.h"

namespace {
// The table the program starts with; constant-initialised so the pointers
// below are valid before any constructor runs.
unsigned char InitialNodeStates[kNodeStateRows][kMinNodeStateColumns];

constexpr int kMaxNodeStateColumns = 1 << 28;
}  // namespace

unsigned char* NodeStates[kNodeStateRows] = {
    InitialNodeStates[0],  InitialNodeStates[1],  InitialNodeStates[2],  InitialNodeStates[3],
    InitialNodeStates[4],  InitialNodeStates[5],  InitialNodeStates[6],  InitialNodeStates[7],
    InitialNodeStates[8],  InitialNodeStates[9],  InitialNodeStates[10], InitialNodeStates[11],
    InitialNodeStates[12], InitialNodeStates[13], InitialNodeStates[14], InitialNodeStates[15],
    InitialNodeStates[16]};
int NodeStateColumns = kMinNodeStateColumns;

bool EnsureNodeStateColumns(int columns)
{
    if (columns <= NodeStateColumns) return true;
    if (columns > kMaxNodeStateColumns) return false;
    // Doubling keeps a numbering that grows the table node by node linear.
    long long wanted = static_cast<long long>(NodeStateColumns) * 2;
    if (wanted < columns) wanted = columns;
    if (wanted > kMaxNodeStateColumns) wanted = kMaxNodeStateColumns;
    const size_t size = static_cast<size_t>(wanted);

    unsigned char* rows[kNodeStateRows] = {};
    for (int r = 0; r < kNodeStateRows; ++r) {
        rows[r] = static_cast<unsigned char*>(std::calloc(size, 1));
        if (!rows[r]) {
            for (int k = 0; k < r; ++k) std::free(rows[k]);
            return false;
        }
    }
    for (int r = 0; r < kNodeStateRows; ++r) {
        std::memcpy(rows[r], NodeStates[r], static_cast<size_t>(NodeStateColumns));
        if (NodeStates[r] != InitialNodeStates[r]) std::free(NodeStates[r]);
        NodeStates[r] = rows[r];
    }
    NodeStateColumns = static_cast<int>(wanted);
    return true;
}

void SetNodeStateAllRows(int node, unsigned char value)
{
    if (node < 0 || node >= NodeStateColumns) return;
    for (int r = 0; r < kNodeStateRows; ++r) NodeStates[r][node] = value;
}
